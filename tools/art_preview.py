#!/usr/bin/env python3
"""Contact sheets of the game's pixel art.

Reads every PixelArt file of content/art/, checks it, and writes one PNG per theme
(palette name) with every sprite drawn in that theme's colours, labelled, on the
theme's background colour, plus a small sample scene built from the platform tiles.

    python3 tools/art_preview.py                      # docs/art-preview-<theme>.png
    python3 tools/art_preview.py --scale 6 --out /tmp  # bigger, elsewhere
    python3 tools/art_preview.py --check               # validate only

Pure Python: PNGs are written with zlib and struct, scaled with nearest neighbour.
"""
import argparse
import json
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART_DIR = os.path.join(ROOT, "content", "art")

# Camera background colour of each theme (the same values as in docs/art.md).
BACKGROUNDS = {
    "default": (0x9C, 0xDB, 0xF2),
    "first": (0x15, 0x10, 0x2E),
}

# ---------------------------------------------------------------- loading and checks


def parse_colour(value):
    """#rrggbb / #rrggbbaa / None / "transparent" -> (r, g, b, a) or None."""
    if value is None or value == "transparent":
        return None
    if (not isinstance(value, str) or not value.startswith("#") or len(value) not in (7, 9)
            or any(c not in "0123456789abcdefABCDEF" for c in value[1:])):
        raise ValueError("bad colour %r" % (value,))
    r, g, b = int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16)
    a = int(value[7:9], 16) if len(value) == 9 else 255
    return (r, g, b, a)


def check_art(path, data):
    """Returns a list of problems of one PixelArt file (empty when it is sound)."""
    problems = []
    name = os.path.relpath(path, ROOT)
    if data.get("type") != "PixelArt":
        problems.append("%s: type is not PixelArt" % name)
    ppu = data.get("pixelsPerUnit")
    if not isinstance(ppu, (int, float)) or ppu <= 0:
        problems.append("%s: pixelsPerUnit must be a positive number" % name)
    palettes = data.get("palettes")
    sprites = data.get("sprites")
    if not isinstance(palettes, dict) or not palettes:
        return problems + ["%s: no palettes" % name]
    if not isinstance(sprites, dict) or not sprites:
        return problems + ["%s: no sprites" % name]
    for pname, pal in palettes.items():
        for key, value in pal.items():
            if len(key) != 1:
                problems.append("%s: palette %s key %r is not one character" % (name, pname, key))
            try:
                parse_colour(value)
            except ValueError as err:
                problems.append("%s: palette %s key %r: %s" % (name, pname, key, err))
    for sname, sprite in sprites.items():
        rows = sprite.get("rows")
        if not isinstance(rows, list) or not rows:
            problems.append("%s: %s has no rows" % (name, sname))
            continue
        widths = {len(r) for r in rows}
        if len(widths) != 1:
            problems.append("%s: %s rows differ in length %s" % (name, sname, sorted(widths)))
        pivot = sprite.get("pivot", [0.5, 0.5])
        if (not isinstance(pivot, list) or len(pivot) != 2
                or not all(isinstance(v, (int, float)) for v in pivot)):
            problems.append("%s: %s pivot must be two numbers" % (name, sname))
        used = set("".join(rows))
        for pname, pal in palettes.items():
            missing = sorted(used - set(pal))
            if missing:
                problems.append("%s: %s uses keys %s missing from palette %s"
                                % (name, sname, "".join(missing), pname))
    return problems


def load_all(art_dir):
    files = {}
    problems = []
    for fname in sorted(os.listdir(art_dir)):
        if not fname.endswith(".json"):
            continue
        path = os.path.join(art_dir, fname)
        try:
            with open(path, encoding="utf-8") as fh:
                data = json.load(fh)
        except (OSError, ValueError) as err:
            problems.append("%s: %s" % (fname, err))
            continue
        problems += check_art(path, data)
        files[fname[:-5]] = data
    return files, problems


# ---------------------------------------------------------------- canvas and PNG


class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = [list(bg) * w for _ in range(h)]

    def put(self, x, y, rgba):
        if rgba is None or not (0 <= x < self.w and 0 <= y < self.h):
            return
        r, g, b, a = rgba
        row = self.px[y]
        i = 3 * x
        if a == 255:
            row[i:i + 3] = [r, g, b]
        elif a:
            for c, v in enumerate((r, g, b)):
                row[i + c] = (v * a + row[i + c] * (255 - a)) // 255

    def fill(self, x, y, w, h, rgba):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, rgba)

    def sprite(self, x, y, rows, palette, flip=False):
        for j, row in enumerate(rows):
            if flip:
                row = row[::-1]
            for i, ch in enumerate(row):
                self.put(x + i, y + j, parse_colour(palette.get(ch)))

    def save_png(self, path, scale):
        raw = bytearray()
        for row in self.px:
            line = bytearray([0])
            for i in range(0, len(row), 3):
                line += bytes(row[i:i + 3]) * scale
            raw += bytes(line) * scale
        w, h = self.w * scale, self.h * scale

        def chunk(tag, body):
            c = struct.pack(">I", len(body)) + tag + body
            return c + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as fh:
            fh.write(png)


# A 3x5 font for labels.
FONT = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011",
    "D": "110101101101110", "E": "111100110100111", "F": "111100110100100",
    "G": "011100101101011", "H": "101101111101101", "I": "111010010010111",
    "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010",
    "P": "110101110100100", "Q": "010101101110011", "R": "110101110101101",
    "S": "011100010001110", "T": "111010010010010", "U": "101101101101111",
    "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111",
    "1": "010110010010111", "2": "110001010100111", "3": "110001010001110",
    "4": "101101111001001", "5": "111100110001110", "6": "011100111101111",
    "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
    "_": "000000000000111", "-": "000000111000000", " ": "000000000000000",
    ".": "000000000000010", ":": "000010000010000", "#": "101111101111101",
}


def text_width(s):
    return 4 * len(s) - 1 if s else 0


def draw_text(cv, x, y, s, rgba):
    for n, ch in enumerate(s.upper()):
        glyph = FONT.get(ch, FONT[" "])
        for k, bit in enumerate(glyph):
            if bit == "1":
                cv.put(x + 4 * n + k % 3, y + k // 3, rgba)


# ---------------------------------------------------------------- sheet layout

# Order of the sections and a short title each; files not listed come last.
SECTION_ORDER = ["characters", "objects", "tiles", "ui"]

# Sample scene: '#' ground, 'J' dark fill inside ground, '~' earth hanging under a ledge.
# The tile of each cell is chosen from its neighbours by pick_tile (the rules of docs/art.md).
SAMPLE = [
    "........................",
    "...............#........",
    "..###.....###..#.###....",
    "..........~~~..#.~~~....",
    "...............#........",
    "######.........#.....###",
    "######..####...#....####",
    "##JJ##..~~~~...#....#JJ#",
    "##JJ#################JJ#",
    "########################",
    "########################",
    ".....##############.....",
    ".........#####..........",
    "...........#............",
    "...........#............",
]


def pick_tile(mask, x, y):
    """The platform tile identifier for cell (x, y) of a solid mask, or None."""
    def solid(i, j):
        return 0 <= j < len(mask) and 0 <= i < len(mask[j]) and mask[j][i] in "#J"

    c = mask[y][x]
    if c == "~":
        left = x > 0 and mask[y][x - 1] == "~"
        right = x + 1 < len(mask[y]) and mask[y][x + 1] == "~"
        return "SmallDownCenterTile" if left and right else (
            "SmallDownLeftTile" if right else "SmallDownRightTile")
    if c not in "#J":
        return None
    T, B = not solid(x, y - 1), not solid(x, y + 1)
    L, R = not solid(x - 1, y), not solid(x + 1, y)
    if L and R:
        return "PillarTopTile" if T else "PillarDownTile" if B else "PillarBodyTile"
    if T and B:
        return "SmallTopLeftTile" if L else "SmallTopRightTile" if R else "SmallTopCenterTile"
    for cond, name in ((T and L, "CornerTopLeftTile"), (T and R, "CornerTopRightTile"),
                       (B and L, "CornerDownLeftTile"), (B and R, "CornerDownRightTile"),
                       (T, "GroundTopTile"), (B, "GroundDownTile"),
                       (L, "GroundLeftTile"), (R, "GroundRightTile")):
        if cond:
            return name
    tl, tr = not solid(x - 1, y - 1), not solid(x + 1, y - 1)
    bl, br = not solid(x - 1, y + 1), not solid(x + 1, y + 1)
    for cond, name in ((tl and tr, "PillarDotTopCorner"), (bl and br, "PillarDotDownCorner"),
                       (tl, "LeftDotTopCorner"), (tr, "RightDotTopCorner"),
                       (bl, "LeftDotDownCorner"), (br, "RightDotDownCorner")):
        if cond:
            return name
    return "DarkBackgroundTile" if c == "J" else "BackgroundTile"


TILE_NAMES = [
    "GroundLeftTile", "GroundRightTile", "GroundTopTile", "GroundDownTile",
    "CornerTopLeftTile", "CornerTopRightTile", "CornerDownLeftTile", "CornerDownRightTile",
    "BackgroundTile", "DarkBackgroundTile", "SmallTopLeftTile", "SmallTopCenterTile",
    "SmallTopRightTile", "SmallDownLeftTile", "SmallDownCenterTile", "SmallDownRightTile",
    "LeftDotDownCorner", "RightDotDownCorner", "LeftDotTopCorner", "RightDotTopCorner",
    "PillarBodyTile", "PillarTopTile", "PillarDownTile", "PillarDotTopCorner", "PillarDotDownCorner",
]


# 9-slice insets in pixels (left, top, right, bottom), as documented in docs/art.md.
NINE_SLICE = {
    "panel": (8, 8, 8, 8),
    "button_blank": (6, 7, 6, 8),
    "button_blank_pressed": (6, 7, 6, 8),
    "loading_frame": (5, 0, 5, 0),
}


def nine_slice(rows, insets, w, h):
    """Stretches a sprite to w x h keeping its borders (nearest neighbour in the middle)."""
    l, t, r, b = insets
    sw, sh = len(rows[0]), len(rows)

    def src(i, size, lo, hi, n):
        if i < lo:
            return i
        if i >= size - hi:
            return n - (size - i)
        mid = n - lo - hi
        return lo + (i - lo) * mid // max(1, size - lo - hi) if mid > 0 else lo
    return ["".join(rows[src(y, h, t, b, sh)][src(x, w, l, r, sw)] for x in range(w)) for y in range(h)]


def is_anim_frame(name):
    parts = name.rsplit("_", 2)
    return len(parts) == 3 and parts[1] in ("idle", "run", "jump") and parts[2].isdigit()


def layout_cells(names, sprites, width, label=True):
    """Places sprites in rows; returns [(name, x, y)] and the height used."""
    cells, x, y, row_h = [], 0, 0, 0
    for name in names:
        rows = sprites[name]["rows"]
        w, h = len(rows[0]), len(rows)
        lw = text_width(name) if label else 0
        cw = max(w, lw) + 6
        ch = h + (9 if label else 3)
        if x and x + cw > width:
            x, y, row_h = 0, y + row_h, 0
        cells.append((name, x, y, cw))
        x += cw
        row_h = max(row_h, ch)
    return cells, y + row_h


def group_by_character(names):
    """Splits animation frames into one line per character, the rest after."""
    groups, rest = {}, []
    for n in names:
        if is_anim_frame(n):
            groups.setdefault(n.rsplit("_", 2)[0], []).append(n)
        else:
            rest.append(n)
    return list(groups.values()), rest


def sheet_for_theme(theme, files, width=420):
    bg = BACKGROUNDS.get(theme, (40, 40, 40))
    ink = (20, 20, 28, 255) if sum(bg) > 380 else (235, 235, 245, 255)
    faint = ink[:3] + (110,)
    blocks = []  # (kind, payload, height)

    def order(fname):
        base = fname.split("_")[0]
        return (SECTION_ORDER.index(base) if base in SECTION_ORDER else 99, fname)

    for fname in sorted(files, key=order):
        data = files[fname]
        if theme not in data["palettes"]:
            continue
        pal = data["palettes"][theme]
        sprites = data["sprites"]
        names = list(sprites)
        lines, rest = group_by_character(names)
        parts = []
        for line in lines:
            cells, h = layout_cells(line, sprites, width, label=False)
            parts.append(("line", line[0].rsplit("_", 2)[0], cells, h + 7))
        if rest:
            cells, h = layout_cells(rest, sprites, width)
            parts.append(("cells", None, cells, h))
        blocks.append(("title", "%s  (%s)" % (fname, theme), 10))
        for p in parts:
            blocks.append(("sprites", (p, sprites, pal), p[3]))
        if any(n in sprites for n in NINE_SLICE):
            blocks.append(("title", "9-slice stretched", 10))
            blocks.append(("nine", (sprites, pal), 52))
        if all(v in sprites for v in TILE_NAMES):
            blocks.append(("title", "sample scene", 10))
            blocks.append(("sample", (sprites, pal, files), 16 * len(SAMPLE) + 4))
        blocks.append(("gap", None, 6))

    height = 8 + sum(b[2] for b in blocks) + 8
    cv = Canvas(width + 16, height, bg)
    y = 8
    for kind, payload, h in blocks:
        if kind == "title":
            draw_text(cv, 8, y, payload, ink)
            cv.fill(8, y + 6, width, 1, faint)
        elif kind == "sprites":
            (pkind, label, cells, _), sprites, pal = payload
            oy = y
            if pkind == "line":
                draw_text(cv, 8, y, label, faint)
                oy = y + 7
            for name, x, cy, cw in cells:
                rows = sprites[name]["rows"]
                w = len(rows[0])
                cv.sprite(8 + x + (cw - 6 - w) // 2, oy + cy, rows, pal)
                if pkind == "cells":
                    draw_text(cv, 8 + x, oy + cy + len(rows) + 2, name, faint)
        elif kind == "nine":
            sprites, pal = payload
            x = 8
            for name, (w, h) in (("panel", (90, 48)), ("button_blank", (60, 20)),
                                 ("button_blank_pressed", (60, 20)), ("loading_frame", (120, 12))):
                if name in sprites:
                    cv.sprite(x, y, nine_slice(sprites[name]["rows"], NINE_SLICE[name], w, h), pal)
                    if name == "loading_frame" and "loading_fill" in sprites:
                        fill = nine_slice(sprites["loading_fill"]["rows"], (2, 0, 2, 0), 70, 6)
                        cv.sprite(x + 3, y + 3, fill, pal)
                    x += w + 8
        elif kind == "sample":
            draw_sample(cv, 8, y, payload[0], payload[1], payload[2], theme)
        y += h
    return cv


def draw_sample(cv, x0, y0, tiles, pal, files, theme):
    for j, line in enumerate(SAMPLE):
        for i in range(len(line)):
            name = pick_tile(SAMPLE, i, j)
            if name:
                cv.sprite(x0 + 16 * i, y0 + 16 * j, tiles[name]["rows"], pal)
    # A few objects and characters standing in the scene, when present:
    # (file, sprite, x in tiles of the pivot, y in tiles of the pivot from the top).
    props = [
        ("objects", "door_open", 22, 5), ("objects", "key_idle_0", 18.5, 1.5),
        ("objects", "button_up", 12, 8), ("objects", "barrier", 17.5, 7),
        ("objects", "white_block", 2.5, 4.5), ("objects", "platform_left", 5, 3.6),
        ("objects", "platform_middle", 6, 3.6), ("objects", "platform_right", 7, 3.6),
        ("characters", "player_run_1", 9.5, 8), ("characters", "bot1_run_0", 8.4, 8),
        ("characters", "bot2_idle_0", 7.3, 8), ("characters", "bot3_jump_0", 6.2, 7.4),
        ("objects", "key_idle_2", 3.5, 1.5),
    ]
    for fname, sname, tx, ty in props:
        data = files.get(fname)
        if not data or theme not in data["palettes"] or sname not in data["sprites"]:
            continue
        s = data["sprites"][sname]
        rows = s["rows"]
        w, h = len(rows[0]), len(rows)
        px, py = s.get("pivot", [0.5, 0.5])
        sx = int(round(x0 + tx * 16 - px * w))
        sy = int(round(y0 + ty * 16 - (1 - py) * h))
        cv.sprite(sx, sy, rows, data["palettes"][theme])


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--art", default=ART_DIR)
    ap.add_argument("--out", default=os.path.join(ROOT, "docs"))
    ap.add_argument("--scale", type=int, default=3)
    ap.add_argument("--check", action="store_true", help="validate only")
    ap.add_argument("--only", help="draw only this file, or the sprites whose name contains this text")
    ap.add_argument("--crop", help="x,y,w,h: write only this part of each sheet (before scaling)")
    ap.add_argument("--width", type=int, default=420, help="sheet width in pixels before scaling")
    args = ap.parse_args(argv)
    files, problems = load_all(args.art)
    for p in problems:
        print("problem:", p, file=sys.stderr)
    if problems:
        return 1
    if args.check:
        print("%d files, %d sprites: fine" % (len(files), sum(len(f["sprites"]) for f in files.values())))
        return 0
    themes = []
    for data in files.values():
        for t in data["palettes"]:
            if t not in themes:
                themes.append(t)
    if args.only:
        for fname, data in files.items():
            if fname != args.only:
                data["sprites"] = {k: v for k, v in data["sprites"].items() if args.only in k}
        files = {k: v for k, v in files.items() if v["sprites"]}
    for theme in themes:
        cv = sheet_for_theme(theme, files, args.width)
        if args.crop:
            x, y, w, h = (int(v) for v in args.crop.split(","))
            part = Canvas(w, h, (0, 0, 0))
            part.px = [row[3 * x:3 * (x + w)] for row in cv.px[y:y + h]]
            cv = part
        path = os.path.join(args.out, "art-preview-%s.png" % theme)
        cv.save_png(path, args.scale)
        print("wrote", os.path.relpath(path, ROOT) if path.startswith(ROOT) else path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
