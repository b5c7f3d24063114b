#!/usr/bin/env python3
"""Writes the game's sprite files content/art/*.json from the drawings in tools/art/, and the
level editor's tile sheets content/levels/tiles-<theme>.png.

The drawings are text (one character per pixel) in the modules of tools/art/; this script
composes frames (legs, bobbing, blinking), mirrors and recolours them, and writes each group
as a PixelArt file. Run it after changing a drawing, then tools/art_preview.py to look.

    python3 tools/art_build.py
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import characters, effects, levels_screen, objects, sheets, tiles, ui  # noqa: E402
from art.common import dump_art  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "art")
LEVELS = os.path.join(ROOT, "content", "levels")


def main():
    os.makedirs(OUT, exist_ok=True)
    groups = [("characters", characters), ("effects", effects), ("objects", objects), ("tiles", tiles), ("ui", ui), ("levels", levels_screen)]
    for name, module in groups:
        for fname, palettes, sprites in outputs(name, module):
            dump_art(os.path.join(OUT, fname + ".json"), palettes, sprites)
            print("wrote content/art/%s.json (%d sprites)" % (fname, len(sprites)))
    # The level editor's tile sheets, so Tiled shows the tiles the game draws.
    for path in sheets.write_sheets(tiles.files(), LEVELS):
        print("wrote %s" % os.path.relpath(path, ROOT))


def outputs(name, module):
    """A module gives either one file (PALETTES + sprites()) or several (files())."""
    if hasattr(module, "files"):
        return module.files()
    return [(name, module.PALETTES, module.sprites())]


if __name__ == "__main__":
    main()
