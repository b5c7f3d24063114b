"""Checks of the shipped sound effects and music and of the generator that writes them.

    python3 -m unittest discover -s tools -p 'test_audio.py'
"""
import array
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave
from itertools import repeat
from operator import gt, mul, sub

import audio_build
from audio import files, music, score

SFX = os.path.join(audio_build.OUT, "sfx")
MUSIC = os.path.join(audio_build.OUT, "music")
FULL = 32767

# name -> (shortest, longest) in ms
LENGTHS = {"jump": (120, 200), "land": (60, 120), "land-hard": (80, 120), "key": (250, 400),
           "door-open": (400, 700), "door-enter-last": (200, 300), "finish": (1500, 2500),
           "button-down": (50, 100), "button-up": (50, 100), "barrier": (200, 500),
           "mover": (200, 500), "tap": (50, 100), "pause": (100, 200), "resume": (100, 200),
           "skip": (100, 200)}
LENGTHS.update({"bot-jump-%d" % i: (120, 200) for i in (1, 2, 3)})
LENGTHS.update({"door-enter-%d" % i: (200, 300) for i in range(1, 9)})


def read_wav(path):
    """(channels, rate, sample width, samples of each channel)"""
    with wave.open(path, "rb") as w:
        ch, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return ch, rate, width, [data[c::ch] for c in range(ch)]


def db(level):
    return 20.0 * math.log10(max(level, 1) / FULL)


def pitch(samples, start_ms=5, ms=100):
    """Rough pitch from zero crossings: good enough to order notes a step apart."""
    seg = samples[start_ms * 44:(start_ms + ms) * 44]
    crossings = sum(1 for a, b in zip(seg, seg[1:]) if (a < 0) != (b < 0))
    return crossings * 1000.0 / (2 * ms)


class ShippedEffects(unittest.TestCase):
    def setUp(self):
        self.sounds = {n: read_wav(os.path.join(SFX, n + ".wav")) for n in LENGTHS}

    def test_the_files_are_exactly_the_expected_ones(self):
        self.assertEqual(sorted(os.listdir(SFX)), sorted(n + ".wav" for n in LENGTHS))
        self.assertEqual(sorted(os.listdir(MUSIC)), ["meadow.ogg", "menu.ogg", "night.ogg"])

    def test_each_is_mono_16_bit_44100_and_of_its_length(self):
        for name, (lo, hi) in LENGTHS.items():
            ch, rate, width, (s,) = self.sounds[name]
            with self.subTest(name):
                self.assertEqual((ch, rate, width), (1, 44100, 2))
                self.assertTrue(lo <= len(s) * 1000.0 / rate <= hi, len(s) * 1000.0 / rate)

    def test_levels_are_under_full_scale_and_ends_are_silent(self):
        for name, (_, _, _, (s,)) in self.sounds.items():
            with self.subTest(name):
                top = max(map(abs, s))
                self.assertLess(db(top), -2.5)
                self.assertGreater(db(top), -10.0)
                self.assertLessEqual(max(abs(s[0]), abs(s[-1])), FULL // 200)

    def test_bots_sit_under_the_player_and_a_hard_landing_over_a_soft_one(self):
        def peak_db(name):
            return db(max(map(abs, self.sounds[name][3][0])))
        for i in (1, 2, 3):
            self.assertLess(peak_db("bot-jump-%d" % i), peak_db("jump") - 4.0)
        self.assertGreater(peak_db("land-hard"), peak_db("land"))

    def test_jumps_rise_in_pitch(self):
        for name in ("jump", "bot-jump-1", "bot-jump-2", "bot-jump-3"):
            s = self.sounds[name][3][0]
            with self.subTest(name):
                self.assertGreater(pitch(s, 60, 40), 1.3 * pitch(s, 5, 40))

    def test_door_chimes_climb_a_step_at_a_time(self):
        pitches = [pitch(self.sounds["door-enter-%d" % i][3][0]) for i in range(1, 9)]
        for low, high in zip(pitches, pitches[1:]):
            self.assertTrue(1.05 < high / low < 1.3, pitches)


@unittest.skipUnless(shutil.which("oggdec"), "oggdec (vorbis-tools) is needed to read the music")
class ShippedMusic(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.tunes = {}
        for name, text in music.TUNES:
            out = os.path.join(cls.tmp.name, name + ".wav")
            subprocess.run(["oggdec", "-Q", "-o", out, os.path.join(MUSIC, name + ".ogg")], check=True)
            cls.tunes[name] = (score.parse(text), read_wav(out))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_each_tune_is_stereo_and_one_loop_of_whole_bars(self):
        for name, (song, (ch, rate, _, chans)) in self.tunes.items():
            with self.subTest(name):
                self.assertEqual((ch, rate), (2, 44100))
                self.assertTrue(100 <= song.tempo <= 130)
                bar = song.beats * 60 * rate / song.tempo
                frames = len(chans[0])
                self.assertEqual(frames, song.loop_samples())
                self.assertAlmostEqual(frames / bar, round(frames / bar), places=6)
                self.assertTrue(30.0 <= frames / rate <= 60.0)

    def test_music_sits_near_minus_18_dbfs_rms_without_clipping(self):
        for name, (_, (_, _, _, chans)) in self.tunes.items():
            both = chans[0] + chans[1]
            level = (sum(map(mul, both, both)) / len(both)) ** 0.5
            with self.subTest(name):
                self.assertLess(abs(db(level) + 18.0), 1.0)
                self.assertLess(db(max(map(abs, both))), -1.0)

    def test_the_loop_joins_without_a_click(self):
        # The step from the last sample round to the first is no bigger than all but the
        # largest 1% of steps inside the loop.
        for name, (_, (_, _, _, chans)) in self.tunes.items():
            for c, s in enumerate(chans):
                seam = abs(s[0] - s[-1])
                steps = map(abs, map(sub, s[1:], s[:-1]))
                larger = sum(map(gt, steps, repeat(seam)))
                with self.subTest(name, channel=c):
                    self.assertGreater(larger, len(s) // 100, seam)


TINY = """
tempo 120
steps 4
beats 4
instrument lead triangle r=0.3 vol=0.5 echo=0.5 echosteps=3
instrument kit drums vol=0.5
pattern A
lead | C5 - - . E5 - - . G5 - - . C6 - - - |
kit  | k . . . s . . . k . . . s . . o |
song A
"""


class Scores(unittest.TestCase):
    def test_a_looped_song_is_what_it_sounds_like_played_on(self):
        # Rendered round the loop, the song must equal its second time through when played
        # twice in a row: the last notes' tails and echoes land on the start.
        looped = score.render(score.parse(TINY))
        twice = score.render_once(score.parse(TINY.replace("song A", "song A A")), tail=0.0)
        n = len(looped[0])
        for c in (0, 1):
            worst = max(abs(a - b) for a, b in zip(looped[c], twice[c][n:2 * n]))
            self.assertLess(worst, 1e-9)
        self.assertGreater(max(map(abs, looped[0][:100])), 0.01)

    def test_faulty_scores_are_refused_with_the_reason(self):
        cases = [
            ("C5 - - . E5", "C5 - . E5", "a bar of 15 steps"),
            ("G5 - - .", "H5 - - .", "bad note 'H5'"),
            ("k . . . s", "k . . . x", "unknown drum 'x'"),
            ("C5 - - . E5", ". - - . E5", "holds nothing"),
            ("song A", "song A B", "unknown pattern 'B'"),
            ("tempo 120", "tempo 113", "pick a tempo"),
            ("kit  | k . . . s . . . k . . . s . . o |",
             "kit  | k . . . s . . . k . . . s . . o | k . . . . . . . . . . . . . . . |",
             "voices differ in length"),
            ("vol=0.5 echo", "volume=0.5 echo", "unknown setting"),
        ]
        for old, new, message in cases:
            self.assertIn(old, TINY)
            with self.subTest(message):
                with self.assertRaisesRegex(score.ScoreError, message):
                    score.parse(TINY.replace(old, new, 1)).loop_samples()


class Rebuild(unittest.TestCase):
    def test_rebuilding_writes_the_same_bytes(self):
        can_encode = files.have_oggenc()
        with tempfile.TemporaryDirectory() as tmp:
            written = audio_build.build(tmp, tunes=["meadow"] if can_encode else [], log=lambda _: None)
            for path in written:
                shipped = os.path.join(audio_build.OUT, os.path.relpath(path, tmp))
                with open(path, "rb") as a, open(shipped, "rb") as b:
                    self.assertTrue(a.read() == b.read(), "%s differs from a fresh build" % shipped)
        self.assertEqual(len(written), len(LENGTHS) + can_encode)
        if not can_encode:
            self.skipTest("oggenc missing (apt-get install -y vorbis-tools): checked the effects only")


if __name__ == "__main__":
    unittest.main()
