#!/usr/bin/env python3
"""Cuts the game's font content/fonts/NotoSansCJKsc-Bold-subset.otf out of Debian's Noto Sans CJK
(apt-get install fonts-noto-cjk python3-fonttools), keeping the characters of the strings tables
content/strings/*.json and printable ASCII (numbers, times, level names and key names are made of it).

    /usr/bin/python3 tools/font_build.py        # after a text or a language is added

The same tables and the same source font give the same bytes, so the committed file changes only
when a table gains a character.
"""
import glob
import json
import os
import sys

from fontTools import subset

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
FACE = 2  # Noto Sans CJK SC Bold: Simplified Chinese forms
OUT = os.path.join(ROOT, "content", "fonts", "NotoSansCJKsc-Bold-subset.otf")
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))


def table_characters(folder):
    chars = set()
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        with open(path, encoding="utf-8") as f:
            for text in json.load(f).values():
                chars.update(text)
    return chars


def build(out=OUT, strings=os.path.join(ROOT, "content", "strings")):
    chars = table_characters(strings) | set(ASCII)
    options = subset.Options()
    options.font_number = FACE
    options.name_IDs = ["*"]          # keep the copyright and licence records
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.layout_features = ["kern", "liga", "locl", "vert", "palt"]
    options.hinting = False
    font = subset.load_font(SOURCE, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    font.save(out)
    font.close()
    return len(chars)


if __name__ == "__main__":
    n = build(*sys.argv[1:2])
    print("%s: %d characters, %d bytes" % (os.path.relpath(OUT, ROOT), n, os.path.getsize(OUT)))
