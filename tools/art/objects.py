"""Level objects: key, door (closed, open, finished), barrier, white block, floor button, moving platform.

One drawing each; the two palettes give the meadow and the night look.
"""
import math

from .common import grid, blank, overlay, outline, replace_at

# ----------------------------------------------------------------- key (16x16, four shimmer frames)
KEY = grid("""
................
................
................
................
..kkkk..........
.kllyyk.........
klykkyykkkkkkkkk
kyk..kyllllllllk
kYk..kYYYYYYYYYk
kYYkkYYkkkkYYYYk
.kYYYYk...kYkYYk
..kkkk.....k.kk.
................
................
................
................
""")


def key_frames():
    frames = []
    glints = [None, (2, 5), (8, 7), (13, 7)]
    for n, g in enumerate(glints):
        rows = list(KEY)
        if g:
            rows = replace_at(rows, g[0], g[1], "w")
            rows = replace_at(rows, g[0] + 1, g[1], "w") if rows[g[1]][g[0] + 1] in "ly" else rows
        if n == 3:  # a little sparkle over the tip
            rows = overlay(rows, grid("""
            .w.
            www
            .w.
            """), 12, 2)
        if n == 2:
            rows = replace_at(rows, 4, 2, "w")
        frames.append(rows)
    return frames


# ----------------------------------------------------------------- door (24x32, feet at the bottom)
DW, DH = 24, 32


def door_masks():
    """Outer shape (an arch) and the opening inside the frame."""
    cx = (DW - 1) / 2.0

    def inside(x, y, inset):
        r = DW / 2.0 - inset
        top = inset + r  # the arch's centre row
        if x < inset or x > DW - 1 - inset:
            return False
        if y < inset:
            return False
        if y < top:
            return (x - cx) ** 2 + (y + 0.5 - top) ** 2 <= r * r
        return True

    outer = [[inside(x, y, 0) for x in range(DW)] for y in range(DH)]
    inner = [[inside(x, y, 3) for x in range(DW)] for y in range(DH)]
    return outer, inner


def door_base():
    """The stone frame with an empty opening ('.' there)."""
    outer, inner = door_masks()
    rows = []
    for y in range(DH):
        row = ""
        for x in range(DW):
            if not outer[y][x] or inner[y][x]:
                row += "."
                continue
            # stones: courses of 4 rows on the sides, a lit inner edge, a shaded outer edge
            near_in = any(inner[yy][xx] for yy in range(max(0, y - 1), min(DH, y + 2))
                          for xx in range(max(0, x - 1), min(DW, x + 2)))
            if y % 5 == 4 and y > 10:
                c = "F"
            elif near_in:
                c = "q"
            elif (x + (y // 5)) % 7 == 0 and y > 10:
                c = "F"
            else:
                c = "f"
            row += c
        rows.append(row)
    rows = outline(rows)
    # keep the outline also along the opening's edge
    out = []
    for y in range(DH):
        r = list(rows[y])
        for x in range(DW):
            if inner[y][x]:
                ring = any(0 <= yy < DH and 0 <= xx < DW and outer[yy][xx] and not inner[yy][xx]
                           for yy, xx in ((y - 1, x), (y, x - 1), (y, x + 1)))
                r[x] = "k" if ring else "."
        out.append("".join(r))
    # the bottom row is the sill, drawn in outline
    out[DH - 1] = "".join("k" if outer[DH - 1][x] else "." for x in range(DW))
    return out, inner


def door_panel(rows, inner, style, leaf=None):
    """Fills the opening: planks (closed), the lit inside (open) or planks with a star (finished).

    "opening" is the leaf on its way in: `leaf` pixels of it still seen from the left jamb, its
    planks pressed together as it turns, the lit inside beyond its edge.
    """
    out = [list(r) for r in rows]
    xs = [x for x in range(DW) if inner[DH - 2][x]]
    x0, x1 = min(xs), max(xs)
    for y in range(DH - 1):
        for x in range(DW):
            if not inner[y][x] or out[y][x] == "k":
                continue
            if style == "opening":
                u = x - x0
                if u < leaf:
                    # the planks of the whole leaf, squeezed into what is still seen of it
                    v = 1 + u * (x1 - x0) // leaf
                    c = "A" if v % 5 == 4 else ("i" if v % 5 == 0 else "a")
                    if y in (13, 24):
                        c = "F"
                    if y in (12, 23):
                        c = "k"
                elif u == leaf:
                    c = "k"
                else:
                    depth = min(u - leaf - 1, x1 - x, y - 3)
                    c = "O" if depth >= 3 else "o"
                    if y >= DH - 3:
                        c = "o"
            elif style == "open":
                # the leaf swung in against the left jamb, the inside lit beyond it
                if x <= x0 + 2:
                    c = "A" if x == x0 + 2 else "a"
                    if x == x0 + 3:
                        c = "k"
                elif x == x0 + 3:
                    c = "k"
                else:
                    depth = min(x - x0 - 3, x1 - x, y - 3)
                    c = "O" if depth >= 3 else "o"
                    if y >= DH - 3:
                        c = "o"
            else:
                u = x - x0
                if u % 5 == 4:
                    c = "A"
                elif u % 5 == 0:
                    c = "i"
                else:
                    c = "a"
                if y in (13, 24):
                    c = "F" if style == "closed" else "F"
                if y in (12, 23):
                    c = "k"
            out[y][x] = c
    rows = ["".join(r) for r in out]
    if style == "closed":
        lock = grid("""
        kkkk
        kggk
        kgek
        kGek
        kGGk
        kkkk
        """)
        rows = overlay(rows, lock, x1 - 5, 16)
    if style == "finished":
        star = grid("""
        .....k.....
        ....kyk....
        ....kyk....
        kkkkyyykkkk
        kyyyylyyyyk
        .kyyyyyyYk.
        ..kyyyyYk..
        .kyyYkYYyk.
        .kyYk.kYYk.
        kYYk...kYYk
        kkk.....kkk
        """)
        rows = overlay(rows, star, 7, 9)
    if style == "open":
        # light spilling onto the sill
        pass
    return rows


# How much of the leaf is still seen in each frame of the door's opening, from closed towards open.
DOOR_OPENING_LEAF = [13, 9, 5]


def door_frames():
    base, inner = door_base()
    frames = {
        "door_closed": door_panel(base, inner, "closed"),
        "door_open": door_panel(base, inner, "open"),
        "door_finished": door_panel(base, inner, "finished"),
    }
    for n, leaf in enumerate(DOOR_OPENING_LEAF):
        frames["door_opening_%d" % n] = door_panel(base, inner, "opening", leaf)
    return frames


# ----------------------------------------------------------------- barrier (16x32)
def barrier():
    rows = blank(16, 32)
    cap = grid("""
    .kkkkkkkkkkkkkk.
    kqqqqqqqqqqqqqqk
    kfffffffffffffFk
    kFFFFFFFFFFFFFFk
    .kkkkkkkkkkkkkk.
    """)
    rows = overlay(rows, cap, 0, 0)
    rows = overlay(rows, cap, 0, 27)
    for y in range(5, 27):
        line = list(rows[y])
        line[2] = "k"
        line[13] = "k"
        for x in range(3, 13):
            stripe = ((x + y) // 4) % 2
            c = "h" if stripe else "d"
            if x == 3:
                c = "j" if stripe else "d"
            if x == 12:
                c = "H" if stripe else "D"
            line[x] = c
        rows[y] = "".join(line)
    return rows


WHITE_BLOCK = grid("""
.kkkkkkkkkkkkkk.
kvvvvvvvvvvvvvvk
kvwwwwwwwwwwwwWk
kvwwwwwwwwwwwwWk
kvwwvwwwwwwwwwWk
kvwwwwwwwwwwwwWk
kvwwwwwwwwwwwwWk
kvwwwwwwwwwwwwWk
kvwwwwwwwwwwwwWk
kvwwwwwwwwwwwwWk
kvwwwwwwwwwwwwWk
kvwwwwwwwwwwWwWk
kvwwwwwwwwwwwwWk
kvwwwwwwwwwwwwWk
kWWWWWWWWWWWWWWk
.kkkkkkkkkkkkkk.
""")

BUTTON_UP = grid("""
................
.....kkkkkk.....
....krrrrrrk....
...krjrrrrrRk...
...kRRRRRRRRk...
.kkkkkkkkkkkkkk.
kqqqqqqqqqqqqqqk
kkkkkkkkkkkkkkkk
""")

BUTTON_DOWN = grid("""
................
................
................
................
...kkkkkkkkkk...
.kknzznnnnnnNkk.
kqqqqqqqqqqqqqqk
kkkkkkkkkkkkkkkk
""")

PLATFORM = {
    "platform_left": grid("""
    .kkkkkkkkkkkkkkk
    kiiiiiiiiiiiiiii
    kiapaaaaaaaaaaaa
    kaaaaaaaaaaaaaaa
    kAAAAAAAAAAAAAAA
    .kkkkkkkkkkkkkkk
    ..kFk...........
    ...k............
    """),
    "platform_middle": grid("""
    kkkkkkkkkkkkkkkk
    iiiiiiiiiiiiiiii
    aaaaaaaAaaaaaaaa
    aaaaaaaAaaaaaaaa
    AAAAAAAAAAAAAAAA
    kkkkkkkkkkkkkkkk
    ................
    ................
    """),
    "platform_right": grid("""
    kkkkkkkkkkkkkkk.
    iiiiiiiiiiiiiiik
    aaaaaaaaaaaapaak
    aaaaaaaaaaaaaaak
    AAAAAAAAAAAAAAAk
    kkkkkkkkkkkkkkk.
    ...........kFk..
    ............k...
    """),
    "platform_single": grid("""
    .kkkkkkkkkkkkkk.
    kiiiiiiiiiiiiiik
    kiapaaaaaaaapaak
    kaaaaaaaaaaaaaak
    kAAAAAAAAAAAAAAk
    .kkkkkkkkkkkkkk.
    ..kFk......kFk..
    ...k........k...
    """),
}

PALETTES = {
    "default": {
        ".": None, "k": "#3b2a2a", "w": "#ffffff",
        # key: gold
        "y": "#ffce3d", "Y": "#d98b1f", "l": "#fff0a0",
        # door: stone frame, wooden door, lit inside
        "f": "#b7b2a8", "F": "#8b857f", "q": "#dedad0",
        "a": "#b86e3c", "A": "#8a4b2c", "i": "#d58e55",
        "o": "#ffd66b", "O": "#fff6c8",
        "g": "#ffce3d", "G": "#d98b1f", "e": "#3b2a2a",
        # barrier: red and white stripes
        "h": "#e5473f", "H": "#a62f3c", "j": "#ff8a7a", "d": "#f4efe6", "D": "#c9c1b5",
        # white block
        "v": "#ffffff", "W": "#c9cfdc",
        # floor button: red cap, pressed lights up green
        "r": "#e5473f", "R": "#a62f3c", "n": "#6fcb4b", "N": "#3f9a45", "z": "#b4ec6a",
        # moving platform bolts
        "p": "#dedad0",
    },
    "first": {
        ".": None, "k": "#0b0818", "w": "#ffffff",
        "y": "#fff06a", "Y": "#e0a72e", "l": "#fffbd0",
        "f": "#5b579c", "F": "#3b3874", "q": "#8d89d4",
        "a": "#2c2450", "A": "#1c1638", "i": "#3ff2ee",
        "o": "#3ff2ee", "O": "#e9fffd",
        "g": "#ff4fc8", "G": "#a8308c", "e": "#0b0818",
        "h": "#ff4fc8", "H": "#a8308c", "j": "#ff9be4", "d": "#2a2050", "D": "#1c1638",
        "v": "#ffffff", "W": "#b9b6e6",
        "r": "#ff4fc8", "R": "#a8308c", "n": "#3ff2ee", "N": "#1d8fa6", "z": "#e9fffd",
        "p": "#3ff2ee",
    },
}
# the white block's face in each look
PALETTES["default"]["w"] = "#f4f6fb"
PALETTES["first"]["w"] = "#e6e4ff"


def sprites():
    out = {}
    for n, rows in enumerate(key_frames()):
        out["key_idle_%d" % n] = {"pivot": [0.5, 0.5], "rows": rows}
    for name, rows in door_frames().items():
        out[name] = {"pivot": [0.5, 0], "rows": rows}
    out["barrier"] = {"pivot": [0.5, 0.5], "rows": barrier()}
    out["white_block"] = {"pivot": [0.5, 0.5], "rows": WHITE_BLOCK}
    out["button_up"] = {"pivot": [0.5, 0], "rows": BUTTON_UP}
    out["button_down"] = {"pivot": [0.5, 0], "rows": BUTTON_DOWN}
    for name, rows in PLATFORM.items():
        out[name] = {"pivot": [0.5, 0.5], "rows": rows}
    return out
