"""Small touches drawn over the level: dust at a character's feet, the burst of a claimed key and
the glow behind an open door.

One drawing each; the two palettes give the meadow and the night look. Dust and sparkles carry no
outline, so they read as light and air rather than as objects.
"""
from .common import grid

# ----------------------------------------------------------------- dust (feet at the bottom row)
# u light, U shade. A landing throws two puffs out beside the feet, which rise, thin and go. Drawn
# as the left half; the right one is its mirror image.
DUST_LAND_LEFT = [grid("""
............
............
............
............
............
.....uuu....
....uuuUU...
...uUUUUU...
"""), grid("""
............
............
............
...uuu......
..uuuuU.....
..uuUUU.....
.uUUUU......
............
"""), grid("""
............
............
.uu.........
uuuU........
uUUU........
.UU.........
............
............
"""), grid("""
............
.u..........
uuU.........
.U..........
............
............
............
............
""")]
DUST_LAND = [[row + row[::-1] for row in half] for half in DUST_LAND_LEFT]

# A skid: drawn for a character that ran right and turns left, so the dust sprays on to the right
# of the feet (column 4). Mirrored for the other way.
DUST_TURN = [grid("""
................
................
................
................
................
.....uu.........
...uuUUu.u......
..uUUUUUUUu.....
"""), grid("""
................
................
................
.......uuu......
.....uuuuUu.....
....uuUUUUU.u...
.....UUUU.......
................
"""), grid("""
................
................
.........uu.....
.......uuuuU....
........UUU..u..
................
................
................
""")]


# ----------------------------------------------------------------- key burst (24x24, centred)
def plus(size):
    """A four-pointed star: a white heart, arms of `size` pixels in the star colours."""
    if size == 0:
        return ["s"]
    n = 2 * size + 1
    rows = [["."] * n for _ in range(n)]
    for i in range(n):
        d = abs(i - size)
        c = "w" if d == 0 else ("s" if d < size else "S")
        rows[size][i] = c
        rows[i][size] = c
    if size >= 2:
        for dx, dy in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
            rows[size + dy][size + dx] = "s"
    return ["".join(r) for r in rows]


def burst_frame(stars):
    """stars: (dx, dy, size) from the centre of a 24x24 frame."""
    rows = [["."] * 24 for _ in range(24)]
    for dx, dy, size in stars:
        star = plus(size)
        half = len(star) // 2
        for j, line in enumerate(star):
            for i, ch in enumerate(line):
                x, y = 12 + dx + i - half, 12 + dy + j - half
                if ch != "." and 0 <= x < 24 and 0 <= y < 24:
                    rows[y][x] = ch
    return ["".join(r) for r in rows]


def ring(radius, size, diagonal=False):
    d = int(round(radius * 0.7))
    points = ((d, d), (d, -d), (-d, d), (-d, -d)) if diagonal else ((radius, 0), (-radius, 0), (0, radius), (0, -radius))
    return [(x, y, size) for x, y in points]


def key_burst():
    """A flash at the key, then stars flying out on the four sides and dots between them."""
    return [
        burst_frame([(0, 0, 4)]),
        burst_frame(ring(5, 2) + ring(5, 0, diagonal=True) + [(0, 0, 1)]),
        burst_frame(ring(8, 2) + ring(7, 1, diagonal=True)),
        burst_frame(ring(10, 1) + ring(9, 1, diagonal=True)),
        burst_frame(ring(11, 0) + ring(10, 0, diagonal=True)),
    ]


# ----------------------------------------------------------------- door glow (40x40, floor at the bottom)
def door_glow(door_outer):
    """A halo around the door's arch, in three rings that thin out, dithered where they meet.

    `door_outer` is the door's silhouette (24x32, rows from the top); the halo is 8 px wider on
    each side and 8 px higher, and fills the door's own place too, which the door covers.
    """
    pad, w = 8, len(door_outer[0]) + 16
    h = len(door_outer) + pad
    inside = [(x + pad, y + pad) for y, row in enumerate(door_outer) for x, v in enumerate(row) if v]
    rows = []
    for y in range(h):
        line = ""
        for x in range(w):
            d = min(((x - ix) ** 2 + (y - iy) ** 2) ** 0.5 for ix, iy in inside)
            checker = (x + y) % 2 == 0
            if d <= 2.5 or (d <= 3.5 and checker):
                c = "g"
            elif d <= 5 or (d <= 6 and checker):
                c = "G"
            elif d <= 7.5 and checker:
                c = "h"
            else:
                c = "."
            line += c
        rows.append(line)
    return rows


PALETTES = {
    "default": {
        ".": None,
        # dust: dry earth
        "u": "#fbf3dc", "U": "#dcc8a0",
        # key burst: gold with a white heart
        "w": "#ffffff", "s": "#fff0a0", "S": "#f4b41b",
        # door glow: warm lamplight
        "g": "#ffe9a0b8", "G": "#ffe9a070", "h": "#ffe9a038",
    },
    "first": {
        ".": None,
        "u": "#d2cef8", "U": "#918dd8",
        "w": "#ffffff", "s": "#3ff2ee", "S": "#ff4fc8",
        "g": "#3ff2ee90", "G": "#3ff2ee50", "h": "#3ff2ee28",
    },
}


def sprites():
    from .objects import door_masks  # the halo follows the door's own outline
    out = {}
    for n, rows in enumerate(DUST_LAND):
        out["dust_land_%d" % n] = {"pivot": [0.5, 0], "rows": rows}
    for n, rows in enumerate(DUST_TURN):
        out["dust_turn_%d" % n] = {"pivot": [0.25, 0], "rows": rows}
    for n, rows in enumerate(key_burst()):
        out["sparkle_burst_%d" % n] = {"pivot": [0.5, 0.5], "rows": rows}
    outer, _ = door_masks()
    out["door_glow"] = {"pivot": [0.5, 0], "rows": door_glow(outer)}
    return out
