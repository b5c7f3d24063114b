"""A small chip synthesiser working on lists of floats in -1..1 at RATE samples a second.

Everything is computed from the arguments alone (noise comes from a fixed LFSR), so a sound
renders to the same samples every time.
"""
import math
import operator

RATE = 44100
TAU = 2.0 * math.pi

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_freq(name):
    """'A4' -> 440.0; accepts sharps and flats ('C#5', 'Eb4')."""
    letter, rest = name[0].upper(), name[1:]
    if letter not in NOTE_INDEX or not rest:
        raise ValueError("bad note %r" % name)
    semis = NOTE_INDEX[letter]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise ValueError("bad note %r" % name) from None
    midi = 12 * (octave + 1) + semis
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def samples(seconds):
    return max(1, int(round(seconds * RATE)))


# --- oscillators -------------------------------------------------------------------------
# Each takes a list of phases in cycles (any real number) and gives the wave at those phases.
# Pulses are shifted to average zero over a cycle so narrow duties add no DC offset.

def _pulse(duty):
    hi, lo = 2.0 * (1.0 - duty), -2.0 * duty
    return lambda ph: [hi if p - math.floor(p) < duty else lo for p in ph]


def _triangle(ph):
    out = []
    for p in ph:
        f = p - math.floor(p)
        out.append(4.0 * f - 1.0 if f < 0.5 else 3.0 - 4.0 * f)
    return out


def _saw(ph):
    return [2.0 * (p - math.floor(p)) - 1.0 for p in ph]


def _sine(ph):
    return [math.sin(TAU * p) for p in ph]


def wave_fn(kind, duty=0.5):
    if kind == "square":
        return _pulse(0.5)
    if kind == "pulse":
        return _pulse(duty)
    if kind == "triangle":
        return _triangle
    if kind == "saw":
        return _saw
    if kind == "sine":
        return _sine
    raise ValueError("unknown wave %r" % kind)


def phases(n, freq, to_freq=None, curve=1.0, vibrato=0.0, vib_rate=5.5, vib_delay=0.0):
    """Phase in cycles for n samples of a tone gliding from freq to to_freq.

    The glide is exponential in pitch (so it sounds even); curve > 1 makes it move late,
    < 1 early. Vibrato is a depth in semitones, faded in after vib_delay seconds.
    """
    if to_freq is None and not vibrato:
        step = freq / RATE
        return [i * step for i in range(n)]
    ratio = math.log(to_freq / freq) if to_freq else 0.0
    out = []
    ph = 0.0
    last = max(1, n - 1)
    delay = vib_delay * RATE
    for i in range(n):
        f = freq * math.exp(ratio * (i / last) ** curve)
        if vibrato and i > delay:
            depth = vibrato * min(1.0, (i - delay) / (0.15 * RATE))
            f *= 2.0 ** (depth * math.sin(TAU * vib_rate * i / RATE) / 12.0)
        out.append(ph)
        ph += f / RATE
    return out


def tone(kind, freq, seconds, duty=0.5, **glide):
    n = samples(seconds)
    return wave_fn(kind, duty)(phases(n, freq, **glide))


def noise(seconds, clock=RATE, short=False, seed=1):
    """Noise from a 15-bit LFSR stepped at `clock` Hz; `short` taps the 7-bit loop (a buzzy hiss).

    A lower clock gives darker, rougher noise, as the old sound chips did.
    """
    n = samples(seconds)
    reg = seed & 0x7FFF or 1
    out = []
    acc = 0.0
    step = clock / RATE
    val = 1.0
    for _ in range(n):
        acc += step
        while acc >= 1.0:
            acc -= 1.0
            bit = (reg ^ (reg >> 1)) & 1
            reg = (reg >> 1) | (bit << 14)
            if short:
                reg = (reg & ~0x40) | (bit << 6)
            val = 1.0 if reg & 1 else -1.0
        out.append(val)
    return out


# --- shaping -----------------------------------------------------------------------------

def adsr(n, attack=0.004, decay=0.05, sustain=0.7, release=0.05, gate=None):
    """Envelope over n samples: the gate (default: all but the release) holds, then it lets go.

    Attack and release never go under 2 ms, so a note cannot click in or out.
    """
    a = max(samples(attack), samples(0.002))
    d = samples(decay)
    r = max(samples(release), samples(0.002))
    g = n - r if gate is None else min(n, gate)
    env = []
    level = held = 0.0
    tail = max(1, n - g)
    for i in range(n):
        if i < g:
            if i < a:
                level = (i + 1) / a
            elif i < a + d:
                level = 1.0 - (1.0 - sustain) * (i - a) / d
            else:
                level = sustain
            held = level
        else:
            # exponential-looking fall that still reaches zero at the end
            t = (i - g + 1) / tail
            level = held * (1.0 - t) ** 2
        env.append(level)
    return env


def decay_env(n, seconds, attack=0.002):
    """A struck envelope: a short attack then an exponential fall with time constant `seconds`."""
    a = samples(attack)
    k = 1.0 / (seconds * RATE)
    return [(i + 1) / a if i < a else math.exp(-(i - a) * k) for i in range(n)]


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def gain(a, g):
    return [x * g for x in a]


def lowpass(x, cutoff, to_cutoff=None):
    """One-pole low-pass; the cutoff may glide (exponentially) to to_cutoff."""
    out = []
    y = 0.0
    n = len(x)
    if to_cutoff is None:
        k = 1.0 - math.exp(-TAU * cutoff / RATE)
        for v in x:
            y += k * (v - y)
            out.append(y)
        return out
    ratio = math.log(to_cutoff / cutoff)
    last = max(1, n - 1)
    for i, v in enumerate(x):
        fc = cutoff * math.exp(ratio * i / last)
        y += (1.0 - math.exp(-TAU * fc / RATE)) * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, lp)]


def mix(*parts):
    """Sums (offset_seconds, samples) pairs into one list long enough for all of them."""
    placed = [(samples(off) if off else 0, s) for off, s in parts]
    n = max(o + len(s) for o, s in placed)
    out = [0.0] * n
    for o, s in placed:
        for i, v in enumerate(s):
            out[o + i] += v
    return out


def fade(x, fade_in=0.003, fade_out=0.005):
    """Ramps the ends so every sound starts and stops at silence."""
    out = list(x)
    a, b = min(len(out), samples(fade_in)), min(len(out), samples(fade_out))
    for i in range(a):
        out[i] *= i / a
    for i in range(b):
        out[-1 - i] *= i / b
    return out


def peak(x):
    return max(map(abs, x), default=0.0)


def normalise(x, dbfs):
    """Scales so the loudest sample sits at dbfs (e.g. -3.0)."""
    p = peak(x)
    if p == 0.0:
        return list(x)
    return gain(x, 10.0 ** (dbfs / 20.0) / p)


def rms(x):
    return math.sqrt(math.fsum(map(operator.mul, x, x)) / len(x)) if x else 0.0
