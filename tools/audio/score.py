"""A tracker-style text score and its renderer.

    tempo 120
    steps 4
    beats 4
    instrument lead pulse duty=0.25 a=0.005 d=0.08 s=0.6 r=0.06 vol=0.3 pan=-0.2
    instrument kit drums vol=0.5
    pattern A
    lead | E5 . G5 . C6 - - - B5 . G5 . E5 - - - |
    kit  | k . h . s . h . k . h . s . h h |
    song A A

Tempo is beats a minute, steps are steps a beat (4: each a sixteenth), beats are beats a bar.
Instruments take a wave (square, pulse, triangle, saw, sine or drums) and settings: duty,
a d s r (seconds, level), vol, pan (-1..1), vib (semitones), vibrate, vibdelay, lp (low-pass Hz),
echo (level of two echo taps, alternating sides) and echosteps, octave (shift).

A note name starts a note, '-' holds it a step longer, '.' is a step of silence. Drum voices
take k (kick), s (snare), h (closed hat), o (open hat) instead of notes. '|' marks bars, and
every bar must be full. A voice may take several lines in a pattern; a voice missing from a
pattern rests through it. Lines starting with '#' are comments ('#' elsewhere is a sharp).

The song renders into a buffer exactly one loop long; whatever rings past the end (releases,
echoes) wraps onto the start, so the loop repeats without a seam.
"""
import math
from itertools import repeat
from operator import add, mul

from . import synth
from .synth import RATE

WAVES = ("square", "pulse", "triangle", "saw", "sine", "drums")
PARAMS = {"duty": 0.5, "a": 0.004, "d": 0.06, "s": 0.7, "r": 0.05, "vol": 0.3, "pan": 0.0,
          "vib": 0.0, "vibrate": 5.5, "vibdelay": 0.2, "lp": 0.0, "echo": 0.0, "echosteps": 3,
          "octave": 0}


class ScoreError(ValueError):
    pass


class Score:
    def __init__(self, tempo, steps, beats, instruments, patterns, song):
        self.tempo, self.steps, self.beats = tempo, steps, beats
        self.instruments, self.patterns, self.song = instruments, patterns, song

    @property
    def step_samples(self):
        return 60.0 * RATE / (self.tempo * self.steps)

    def total_steps(self):
        return sum(pattern_length(self.patterns[name]) for name in self.song)

    @property
    def bars(self):
        return self.total_steps() // (self.steps * self.beats)

    def loop_samples(self):
        exact = self.total_steps() * self.step_samples
        if abs(exact - round(exact)) > 1e-6:
            raise ScoreError("the loop is %.3f samples: pick a tempo that makes it whole" % exact)
        return int(round(exact))

    def step_start(self, i):
        return int(round(i * self.step_samples))


def pattern_length(pattern):
    return max(len(tokens) for tokens in pattern.values())


def parse(text):
    tempo, steps, beats = None, 4, 4
    instruments, patterns, song = {}, {}, []
    current = None
    for lineno, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        words = line.split()
        head = words[0]

        def fail(msg):
            raise ScoreError("line %d: %s: %s" % (lineno, msg, raw.strip()))

        if head in ("tempo", "steps", "beats"):
            if len(words) != 2 or not words[1].isdigit() or int(words[1]) <= 0:
                fail("%s takes one whole number" % head)
            value = int(words[1])
            if head == "tempo":
                tempo = value
            elif head == "steps":
                steps = value
            else:
                beats = value
        elif head == "instrument":
            if len(words) < 3 or words[2] not in WAVES:
                fail("instrument NAME WAVE [key=value ...], WAVE one of %s" % ", ".join(WAVES))
            inst = dict(PARAMS, wave=words[2])
            for kv in words[3:]:
                key, _, value = kv.partition("=")
                if key not in PARAMS or not value:
                    fail("unknown setting %r" % kv)
                try:
                    inst[key] = type(PARAMS[key])(value)
                except ValueError:
                    fail("bad value in %r" % kv)
            instruments[words[1]] = inst
        elif head == "pattern":
            if len(words) != 2 or words[1] in patterns:
                fail("pattern takes one new name")
            current = patterns[words[1]] = {}
        elif head == "song":
            song.extend(words[1:])
        else:
            if current is None:
                fail("voice line outside a pattern")
            if head not in instruments:
                fail("no instrument %r" % head)
            bars = " ".join(words[1:]).split("|")
            tokens = current.setdefault(head, [])
            for bar in bars:
                bar = bar.split()
                if not bar:
                    continue
                if len(bar) != steps * beats:
                    fail("a bar of %d steps, not %d" % (len(bar), steps * beats))
                for tok in bar:
                    check_token(tok, instruments[head]["wave"] == "drums", fail)
                tokens.extend(bar)
    if tempo is None:
        raise ScoreError("no tempo")
    if not song:
        raise ScoreError("no song line")
    for name in song:
        if name not in patterns:
            raise ScoreError("song names unknown pattern %r" % name)
    for name, pattern in patterns.items():
        if len({len(t) for t in pattern.values()}) > 1:
            raise ScoreError("pattern %s: voices differ in length" % name)
    parsed = Score(tempo, steps, beats, instruments, patterns, song)
    for voice in instruments:
        voice_events(parsed, voice)
    return parsed


def check_token(tok, drums, fail):
    if tok in (".", "-"):
        return
    if drums:
        if tok not in DRUMS:
            fail("unknown drum %r" % tok)
        return
    try:
        synth.note_freq(tok)
    except ValueError:
        fail("bad note %r" % tok)


def voice_events(score, voice):
    """(first step, steps held, token) for each note the voice plays over the whole song."""
    seq = []
    for name in score.song:
        pattern = score.patterns[name]
        seq.extend(pattern.get(voice, ["."] * pattern_length(pattern)))
    events = []
    for i, tok in enumerate(seq):
        if tok == "-":
            if not events or events[-1][0] + events[-1][1] != i:
                raise ScoreError("%s: '-' at step %d holds nothing" % (voice, i))
            start, length, note = events[-1]
            events[-1] = (start, length + 1, note)
        elif tok != ".":
            events.append((i, 1, tok))
    return events


# --- drums -------------------------------------------------------------------------------

def _kick():
    n = synth.samples(0.16)
    body = synth.tone("sine", 140.0, 0.16, to_freq=42.0, curve=0.4)
    click = synth.lowpass(synth.noise(0.16, seed=11), 2500.0)
    return [b * e + 0.25 * c * e2 for b, c, e, e2 in
            zip(body, click, synth.decay_env(n, 0.06), synth.decay_env(n, 0.006))]


def _snare():
    n = synth.samples(0.14)
    rattle = synth.highpass(synth.noise(0.14, seed=23), 1200.0)
    body = synth.tone("triangle", 190.0, 0.14, to_freq=150.0)
    return [0.8 * r * e + 0.5 * b * e2 for r, b, e, e2 in
            zip(rattle, body, synth.decay_env(n, 0.045), synth.decay_env(n, 0.03))]


def _hat(seconds, length):
    n = synth.samples(length)
    hiss = synth.highpass(synth.noise(length, seed=37), 7000.0)
    return [0.6 * h * e for h, e in zip(hiss, synth.decay_env(n, seconds))]


DRUMS = {"k": _kick, "s": _snare, "h": lambda: _hat(0.018, 0.07), "o": lambda: _hat(0.09, 0.3)}


# --- rendering ---------------------------------------------------------------------------

def render_note(inst, token, gate):
    if inst["wave"] == "drums":
        return synth.fade(DRUMS[token](), 0.0005, 0.003)
    freq = synth.note_freq(token) * 2.0 ** inst["octave"]
    release = synth.samples(inst["r"])
    n = gate + release
    ph = synth.phases(n, freq, vibrato=inst["vib"], vib_rate=inst["vibrate"],
                      vib_delay=inst["vibdelay"])
    wave = synth.wave_fn(inst["wave"], inst["duty"])(ph)
    if inst["lp"]:
        wave = synth.lowpass(wave, inst["lp"])
    env = synth.adsr(n, inst["a"], inst["d"], inst["s"], inst["r"], gate=gate)
    return synth.mul(wave, env)


def add_wrapped(buf, at, data):
    """Adds data into the circular buffer from index `at`, wrapping past the end."""
    size = len(buf)
    pos, i = at % size, 0
    while i < len(data):
        take = min(size - pos, len(data) - i)
        buf[pos:pos + take] = map(add, buf[pos:pos + take], data[i:i + take])
        i += take
        pos = 0


def pan_gains(pan):
    angle = (pan + 1.0) * math.pi / 4.0
    return math.cos(angle), math.sin(angle)


def render(score):
    """The song as [left, right] float lists, one loop long, before any level is set."""
    return _render(score, score.loop_samples())


def render_once(score, tail):
    """The song played once, not looped, with `tail` seconds after it for the last notes to ring."""
    return _render(score, score.loop_samples() + synth.samples(tail))


def _render(score, size):
    left, right = [0.0] * size, [0.0] * size
    notes, scaled = {}, {}
    for voice, inst in score.instruments.items():
        gl, gr = pan_gains(inst["pan"])
        vol, echo = inst["vol"], inst["echo"]
        taps = [(0, left, vol * gl), (0, right, vol * gr)]
        if echo:
            # two echoes, alternating sides, placed round the loop like the notes themselves
            delay = score.step_start(inst["echosteps"])
            taps += [(delay, right, vol * echo * gl), (2 * delay, left, vol * echo * echo * gr)]
        for start, length, token in voice_events(score, voice):
            a = score.step_start(start)
            key = (voice, token, score.step_start(start + length) - a)
            if key not in notes:
                notes[key] = render_note(inst, token, key[2])
            for offset, buf, g in taps:
                if (key, g) not in scaled:
                    scaled[(key, g)] = list(map(mul, notes[key], repeat(g)))
                add_wrapped(buf, a + offset, scaled[(key, g)])
    return [left, right]


def master(channels, rms_dbfs=-18.0, ceiling_dbfs=-1.0):
    """Sets the mix to rms_dbfs; refuses a mix whose peaks would then pass ceiling_dbfs."""
    both = channels[0] + channels[1]
    g = 10.0 ** (rms_dbfs / 20.0) / synth.rms(both)
    p = synth.peak(both) * g
    if p > 10.0 ** (ceiling_dbfs / 20.0):
        raise ScoreError("peaks reach %.1f dBFS at %.0f dBFS RMS: the mix is too spiky"
                         % (20.0 * math.log10(p), rms_dbfs))
    return [synth.gain(c, g) for c in channels]
