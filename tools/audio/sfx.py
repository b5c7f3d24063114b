"""The sound effects: each a function giving mono samples, levelled by its entry in SOUNDS."""
from . import score as scores
from . import synth
from .synth import mix, mul, note_freq, samples


def blip(kind, f0, f1, seconds, duty=0.5, hold=0.3, curve=1.0, lp=None):
    """A swept tone that sounds at once and fades out over its length."""
    n = samples(seconds)
    wave = synth.tone(kind, f0, seconds, duty, to_freq=f1, curve=curve)
    if lp:
        wave = synth.lowpass(wave, lp)
    return mul(wave, synth.adsr(n, 0.003, seconds * hold, 0.5, seconds * (1.0 - hold) * 0.8))


def chime(note, seconds, bright=0.25):
    """A bell-ish note: triangle body, a thin pulse an octave up that dies first."""
    f = note_freq(note)
    n = samples(seconds)
    body = mul(synth.tone("triangle", f, seconds), synth.decay_env(n, seconds * 0.35))
    ring = mul(synth.tone("pulse", 2.0 * f, seconds, duty=0.125), synth.decay_env(n, seconds * 0.1))
    return [b + bright * r for b, r in zip(body, ring)]


def thud(seconds, cutoff, to_cutoff, tail, seed):
    """Dark noise through a closing low-pass, over a falling sine: a foot meeting the floor."""
    n = samples(seconds)
    dust = synth.lowpass(synth.noise(seconds, clock=12000.0, seed=seed), cutoff, to_cutoff)
    body = synth.tone("sine", 120.0, seconds, to_freq=55.0, curve=0.5)
    env = synth.decay_env(n, tail, attack=0.003)
    # filtered noise this short drifts off zero; the high-pass takes the offset back out
    return synth.highpass([(3.0 * d + 0.6 * b) * e for d, b, e in zip(dust, body, env)], 40.0)


def click(seconds, cutoff, seed):
    n = samples(seconds)
    return mul(synth.highpass(synth.noise(seconds, seed=seed), cutoff), synth.decay_env(n, seconds * 0.25, 0.0005))


def jump(f0=310.0, f1=720.0, seconds=0.15, duty=0.25):
    return blip("pulse", f0, f1, seconds, duty=duty, curve=0.7, lp=9000.0)


def land():
    return thud(0.09, 900.0, 180.0, 0.025, seed=5)


def land_hard():
    return thud(0.115, 1400.0, 150.0, 0.04, seed=5)


def key():
    notes = [("pulse", "E6", 0.0), ("pulse", "G6", 0.06), ("pulse", "C7", 0.12)]
    parts = []
    for kind, note, at in notes:
        length = 0.33 - at
        n = samples(length)
        tone = synth.tone(kind, note_freq(note), length, duty=0.25)
        parts.append((at, mul(tone, synth.adsr(n, 0.002, 0.03, 0.45, length - 0.07, gate=samples(0.07)))))
    sparkle = mul(synth.tone("triangle", note_freq("C7") * 2, 0.2), synth.decay_env(samples(0.2), 0.05))
    parts.append((0.12, synth.gain(sparkle, 0.3)))
    return mix(*parts)


def door_open():
    # latch: a sharp click and a knock, then the chord rings out over it
    latch = mix((0.0, click(0.02, 2500.0, seed=41)),
                (0.0, mul(synth.tone("square", 160.0, 0.05, to_freq=90.0), synth.decay_env(samples(0.05), 0.012))),
                (0.07, synth.gain(click(0.015, 3500.0, seed=43), 0.7)))
    chord = []
    for i, note in enumerate(("C5", "E5", "G5", "C6")):
        length = 0.6 - 0.03 * i
        n = samples(length)
        wave = synth.tone("triangle" if i % 2 == 0 else "pulse", note_freq(note), length, duty=0.25)
        level = 1.0 if i % 2 == 0 else 0.35
        chord.append((0.04 + 0.03 * i, synth.gain(mul(wave, synth.adsr(n, 0.01, 0.1, 0.55, length * 0.6)), level)))
    return mix((0.0, synth.gain(latch, 1.2)), *chord)


# C major pentatonic upwards; the last door resolves on the tonic with the octave under it.
DOOR_NOTES = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"]


def door_enter(i):
    return chime(DOOR_NOTES[i], 0.25)


def door_enter_last():
    top = chime("C6", 0.28, bright=0.3)
    low = chime("C5", 0.28, bright=0.1)
    fifth = chime("G5", 0.28, bright=0.0)
    return [t + 0.7 * l + 0.4 * f for t, l, f in zip(top, low, fifth)]


FANFARE = """
tempo 160
steps 4
beats 3
instrument lead  pulse duty=0.25 a=0.004 d=0.08 s=0.65 r=0.12 vol=0.5 vib=0.12 vibdelay=0.25 lp=8000
instrument harm  pulse duty=0.5 a=0.004 d=0.1 s=0.5 r=0.12 vol=0.2 lp=6000
instrument third triangle a=0.004 d=0.1 s=0.7 r=0.12 vol=0.35
instrument bass  triangle a=0.004 d=0.05 s=0.9 r=0.1 vol=0.6
instrument kit   drums vol=0.35
pattern A
lead  | G4 . C5 . E5 . G5 - - . E5 G5 | C6 - - - - - - - - - - . |
harm  | . . E4 . G4 . C5 - - . G4 C5 | G5 - - - - - - - - - - . |
third | . . . . . . . . . . . . | E5 - - - - - - - - - - . |
bass  | C3 - . . C3 - . . G2 - . G2 | C3 - - - - - - - - - - . |
kit   | k . s . k . s . k . s s | k . . . o . . . . . . . |
song A
"""


def finish():
    left, right = scores.render_once(scores.parse(FANFARE), tail=0.15)
    return [l + r for l, r in zip(left, right)]


def button_down():
    knock = mul(synth.tone("square", 220.0, 0.07, to_freq=130.0), synth.decay_env(samples(0.07), 0.015))
    return mix((0.0, click(0.012, 3000.0, seed=51)), (0.002, synth.lowpass(knock, 2500.0)))


def button_up():
    knock = mul(synth.tone("square", 300.0, 0.055, to_freq=460.0), synth.decay_env(samples(0.055), 0.012))
    return mix((0.0, synth.gain(click(0.01, 4500.0, seed=53), 0.7)), (0.001, synth.lowpass(knock, 3500.0)))


def barrier():
    length = 0.36
    n = samples(length)
    air = synth.lowpass(synth.noise(length, seed=61), 300.0, 5000.0)
    air = synth.highpass(air, 200.0)
    slide = synth.lowpass(synth.tone("saw", 260.0, length, to_freq=70.0), 1500.0)
    env = synth.adsr(n, 0.12, 0.08, 0.7, 0.14)
    return [(2.2 * a + 0.25 * s) * e for a, s, e in zip(air, slide, env)]


def mover():
    length = 0.34
    n = samples(length)
    grind = synth.lowpass(synth.noise(length, clock=3000.0, short=True, seed=71), 900.0)
    hum = synth.tone("triangle", 98.0, length, to_freq=124.0)
    rattle = synth.tone("sine", 28.0, length)
    env = synth.adsr(n, 0.04, 0.06, 0.75, 0.12)
    return [(0.5 * g * (0.75 + 0.25 * r) + 0.6 * h) * e for g, h, r, e in zip(grind, hum, rattle, env)]


def tap():
    n = samples(0.06)
    body = mul(synth.tone("triangle", 1050.0, 0.06, to_freq=900.0), synth.decay_env(n, 0.012))
    return mix((0.0, body), (0.0, synth.gain(click(0.008, 5000.0, seed=81), 0.2)))


def two_note(first, second, step=0.065, length=0.16):
    parts = []
    for at, note in ((0.0, first), (step, second)):
        seconds = length - at
        n = samples(seconds)
        wave = synth.tone("square", note_freq(note), seconds)
        parts.append((at, mul(wave, synth.adsr(n, 0.002, 0.03, 0.6, seconds - step, gate=samples(step) - 40))))
    return synth.lowpass(mix(*parts), 7000.0)


def skip():
    n = samples(0.14)
    zip_up = synth.tone("pulse", 990.0, 0.14, duty=0.25, to_freq=1980.0, curve=0.3)
    under = synth.tone("triangle", 990.0, 0.14)
    env = synth.adsr(n, 0.002, 0.04, 0.5, 0.08)
    return [(z + 0.5 * u) * e for z, u, e in zip(zip_up, under, env)]


# (file name, samples, peak in dBFS). The bots sit under the player; landings are soft.
def sounds():
    out = [("jump", jump(), -3.0)]
    bots = [(240.0, 540.0, 0.16, 0.5), (215.0, 490.0, 0.15, 0.35), (265.0, 580.0, 0.14, 0.4)]
    for i, (f0, f1, seconds, duty) in enumerate(bots, 1):
        out.append(("bot-jump-%d" % i, jump(f0, f1, seconds, duty), -8.0))
    out += [("land", land(), -6.0), ("land-hard", land_hard(), -3.0), ("key", key(), -3.0),
            ("door-open", door_open(), -3.0)]
    out += [("door-enter-%d" % (i + 1), door_enter(i), -3.0) for i in range(len(DOOR_NOTES))]
    out += [("door-enter-last", door_enter_last(), -3.0), ("finish", finish(), -3.0),
            ("button-down", button_down(), -3.0), ("button-up", button_up(), -4.0),
            ("barrier", barrier(), -3.0), ("mover", mover(), -5.0), ("tap", tap(), -6.0),
            ("pause", two_note("G5", "C5"), -6.0), ("resume", two_note("C5", "G5"), -6.0),
            ("skip", skip(), -4.0)]
    return [(name, synth.normalise(synth.fade(data), db), db) for name, data, db in out]
