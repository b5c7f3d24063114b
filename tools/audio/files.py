"""Writing samples out: 16-bit PCM WAV through the wave module, and Ogg Vorbis through oggenc."""
import array
import os
import shutil
import subprocess
import sys
import tempfile
import wave
from itertools import repeat
from operator import mul

from .synth import RATE

# Fixed so that the same music encodes to the same bytes on every run.
OGG_SERIAL = 20240601
OGG_QUALITY = 3


def to_pcm16(channels):
    """Interleaves float channels (-1..1) into little-endian 16-bit samples; refuses to clip."""
    n = len(channels[0])
    if any(len(c) != n for c in channels):
        raise ValueError("channels differ in length")
    pcm = array.array("h", bytes(2 * n * len(channels)))
    for c, data in enumerate(channels):
        worst = max(map(abs, data), default=0.0)
        if worst > 1.0:
            raise ValueError("channel %d reaches %.3f, past full scale" % (c, worst))
        pcm[c::len(channels)] = array.array("h", map(round, map(mul, data, repeat(32767.0))))
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm.tobytes()


def write_wav(path, channels):
    # wave writes no dates or other varying fields, so the bytes depend on the samples only.
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(to_pcm16(channels))


def have_oggenc():
    return shutil.which("oggenc") is not None


def write_ogg(path, channels):
    """Encodes via a temporary WAV: fixed serial and quality, no tags besides oggenc's own."""
    if not have_oggenc():
        raise RuntimeError("oggenc not found; install it with: apt-get install -y vorbis-tools")
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "music.wav")
        write_wav(src, channels)
        subprocess.run(["oggenc", "-Q", "-q", str(OGG_QUALITY), "-s", str(OGG_SERIAL),
                        "-o", path, src], check=True)
