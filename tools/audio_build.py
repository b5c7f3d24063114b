#!/usr/bin/env python3
"""Writes the game's sound effects content/audio/sfx/*.wav and music content/audio/music/*.ogg,
all synthesised by tools/audio/ (nothing recorded or sampled).

    python3 tools/audio_build.py            # into content/audio/
    python3 tools/audio_build.py OUT        # into OUT/sfx and OUT/music instead

Effects are mono 16-bit 44100 Hz WAV; music is stereo Ogg Vorbis, encoded by oggenc
(apt-get install -y vorbis-tools) with a fixed serial and quality, so a rebuild writes the same
bytes. Each tune is exactly one loop of whole bars.

To add an effect, write a function returning samples in tools/audio/sfx.py (the helpers there
and in synth.py make tones, noise, envelopes and filters) and list it with its peak level in
sounds(). To add a tune, write a text score in tools/audio/music.py (the format is in
score.py) and list it in TUNES. Then run this script and python3 -m unittest discover -s tools
-p 'test_audio.py'; add the new file's length range to tools/test_audio.py.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from audio import files, music, score, sfx  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "audio")


def build(out, tunes=None, log=print):
    """Writes the effects and the named tunes (all by default) under out; returns their paths."""
    written = []
    os.makedirs(os.path.join(out, "sfx"), exist_ok=True)
    for name, data, _ in sfx.sounds():
        path = os.path.join(out, "sfx", name + ".wav")
        files.write_wav(path, [data])
        written.append(path)
        log("wrote %s (%.0f ms)" % (path, 1000.0 * len(data) / files.RATE))
    os.makedirs(os.path.join(out, "music"), exist_ok=True)
    for name, text in music.TUNES:
        if tunes is not None and name not in tunes:
            continue
        song = score.parse(text)
        path = os.path.join(out, "music", name + ".ogg")
        files.write_ogg(path, score.master(score.render(song)))
        written.append(path)
        log("wrote %s (%d bars, %d samples a loop)" % (path, song.bars, song.loop_samples()))
    return written


def main():
    out = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else OUT
    build(out, log=lambda msg: print(msg.replace(ROOT + os.sep, "")))


if __name__ == "__main__":
    main()
