"""PNG tile sheets for the level editor: the platform tiles of each theme in one picture.

Tiled shows a tileset through its sheet; content/levels/tiles.tsj uses tiles-default.png, whose
tiles stand in the order of the tile file (left to right, top to bottom, SHEET_COLUMNS a row).
Pure Python: the PNG is written with zlib and struct.
"""
import os
import struct
import zlib

SHEET_COLUMNS = 5
TILE = 16


def parse_colour(value):
    if value is None:
        return (0, 0, 0, 0)
    v = value.lstrip("#")
    if len(v) == 6:
        v += "ff"
    return tuple(int(v[i:i + 2], 16) for i in (0, 2, 4, 6))


def sheet_pixels(sprites, palette):
    """The tiles' pixels as rows of RGBA tuples, SHEET_COLUMNS tiles a row."""
    names = list(sprites)
    rows_of_tiles = (len(names) + SHEET_COLUMNS - 1) // SHEET_COLUMNS
    width, height = SHEET_COLUMNS * TILE, rows_of_tiles * TILE
    pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for i, name in enumerate(names):
        x0, y0 = (i % SHEET_COLUMNS) * TILE, (i // SHEET_COLUMNS) * TILE
        for y, row in enumerate(sprites[name]["rows"]):
            for x, ch in enumerate(row):
                pixels[y0 + y][x0 + x] = parse_colour(palette[ch])
    return pixels


def png_bytes(pixels):
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for rgba in row:
            raw.extend(rgba)

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def write_sheets(tile_files, out_dir):
    """tile_files: (file name, palettes, sprites) of each theme's tiles; writes tiles-<theme>.png."""
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for fname, palettes, sprites in tile_files:
        theme = fname[len("tiles_"):]
        palette = next(iter(palettes.values()))
        path = os.path.join(out_dir, "tiles-%s.png" % theme)
        with open(path, "wb") as f:
            f.write(png_bytes(sheet_pixels(sprites, palette)))
        written.append(path)
    return written
