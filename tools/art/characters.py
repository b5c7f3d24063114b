"""The player and the bots: 16 px wide characters facing right, feet at the bottom row.

Each character is an upper body drawn by hand plus legs drawn from hip and foot points, so the
idle, run and jump clips stay consistent. The renderer flips them for facing left.
"""
from .common import grid, blank, overlay, outline, sub, replace_at

W = 16

# ----------------------------------------------------------------- the player: a hooded wanderer
# h/H/j coat (main, shade, light), s skin, e eyes, f/F scarf, b boots, k outline.
PLAYER_UPPER = grid("""
..kkk.kkkkk.....
.kfffkjjjhhkk...
.kfFfkjhhhhhhk..
..kkkjhhhhhhhhk.
.khhhhhhkkkkkhk.
.khhhhhkssssshk.
.khhhhhksessehk.
.kHhhhhksessehk.
.kHhhhhkSssssHk.
..kHHhhkkkkkHk..
..kfffffffffFk..
.kFfkjhhhhHhhk..
.kkkkjhhhhHssk..
...kjhhhhhhSSk..
...kHHHHHHHHHk..
""")

# Scarf tail positions: the two rows left of the body flutter while running.
SCARF_TAILS = [
    grid("""
    .kFf
    .kk.
    """),
    grid("""
    kFff
    kkk.
    """),
    grid("""
    kfFf
    .kFk
    """),
]


def blink(rows, eye="e", lid="k", skin="s"):
    """Closes the eyes: the upper eye pixel becomes skin, the lower a lid line."""
    out = list(rows)
    for y in range(len(out) - 1):
        for x, ch in enumerate(out[y]):
            if ch == eye and out[y + 1][x] == eye:
                out = replace_at(out, x, y, skin)
                out = replace_at(out, x, y + 1, lid)
    return out


def legs(points, fill="b", height=5, toe=True):
    """Legs drawn from (hip_x, foot_x, foot_y) triples, 2 px thick, outlined.

    Rows: 0 is the hip (hidden under the coat), foot_y the sole row, the outline goes below it.
    """
    g = blank(W, height)
    for hip, foot, fy in points:
        steps = max(fy, 1)
        for y in range(fy + 1):
            x = round(hip + (foot - hip) * y / steps)
            g = overlay(g, [fill * 2], x, y)
        if toe:
            g = overlay(g, [fill], foot + 2, fy)
    return outline(g)


def compose(upper, leg_rows, up=0, total=18, bottom=15, tail=None, tail_at=(0, 11)):
    """Upper body over legs; its last row lands on row `bottom`; `up` lifts it (bob)."""
    base = blank(W, total)
    base = overlay(base, leg_rows, 0, total - len(leg_rows))
    top = bottom + 1 - len(upper) - up
    base = overlay(base, upper, 0, top)
    if tail is not None:
        base = overlay(base, tail, tail_at[0], top + tail_at[1])
    return base


def squash(upper, row):
    """The upper body one pixel shorter: `row` is removed and a blank row put on top."""
    return ["." * W] + upper[:row] + upper[row + 1:]


def hand(upper, where):
    """The front hand reaching forward ("fwd"), at the side ("mid") or behind the coat ("back")."""
    rows = list(upper)
    if where == "fwd":
        rows[12] = ".kkkkjhhhhHhssk."
        rows[13] = "...kjhhhhhhhSSk."
    elif where == "back":
        rows[12] = ".kkkkjhhhhHhhk.."
        rows[13] = "...kjhhhhhhHHk.."
    return rows


def player_frames():
    u = PLAYER_UPPER
    stand = legs([(5, 5, 3), (9, 9, 3)])
    frames = {}
    # idle: breathe (the coat squashes by one pixel) and blink now and then
    frames["player_idle_0"] = compose(u, stand, tail=SCARF_TAILS[0])
    frames["player_idle_1"] = compose(squash(u, 12), stand, tail=SCARF_TAILS[0], tail_at=(0, 12))
    frames["player_idle_2"] = compose(u, stand, tail=SCARF_TAILS[0])
    frames["player_idle_3"] = compose(blink(u), stand, tail=SCARF_TAILS[0])
    # run: six poses of a short stride, body up on the passing poses
    run = [
        (legs([(5, 3, 3), (9, 11, 3)]), 0, 1),
        (legs([(5, 4, 3), (9, 10, 2)]), 1, 2),
        (legs([(5, 6, 2), (9, 8, 3)]), 1, 0),
        (legs([(9, 11, 3), (5, 3, 3)]), 0, 1),
        (legs([(9, 10, 3), (5, 4, 2)]), 1, 2),
        (legs([(9, 8, 2), (5, 6, 3)]), 1, 0),
    ]
    hands = ["fwd", "mid", "mid", "back", "mid", "mid"]
    for n, (lg, up, t) in enumerate(run):
        frames["player_run_%d" % n] = compose(hand(u, hands[n]), lg, up=up, tail=SCARF_TAILS[t])
    # jump: tucked on the way up, legs apart on the way down
    frames["player_jump_0"] = compose(hand(u, "fwd"), legs([(5, 4, 1), (9, 10, 2)]), up=1, tail=SCARF_TAILS[2])
    frames["player_jump_1"] = compose(u, legs([(5, 3, 3), (9, 11, 2)]), up=0, tail=SCARF_TAILS[1])
    return frames


# ----------------------------------------------------------------- the bots
# x/X/z: body colour (main, shade, light), substituted per bot; m/M metal; d screen; l eye glow;
# q screen glint; y antenna light.

BOT_HEAD = grid("""
...kkkkkkkkkk...
..kzzzzxxxxxxk..
..kzxkkkkkkkxk..
..kxxkqddddkxk..
..kxxkddldlkxk..
..kxxkddldlkxk..
..kXxkkkkkkkXk..
...kXXXXXXXXk...
""")

BOT_BODY = grid("""
....kzxxxxXk....
....kxmmmMXk....
....kkkkkkkk....
""")

# Head tops, drawn above the head (rows end where the head's top outline starts).
BOT_TOPS = {
    "antenna": grid("""
    ........kk......
    .......kyyk.....
    ........kk......
    ........kM......
    """),
    "fin": grid("""
    ................
    .....kkkkk......
    ....kzxxxXk.....
    ....kxxxxXk.....
    """),
    "ears": grid("""
    ..kk.......kk...
    .kyyk.....kyyk..
    ..kkMk...kMkk...
    ....kMk.kMk.....
    """),
}


def bot_head(kind):
    if kind == "visor":
        # a helmet with one wide visor slit
        return grid("""
        ...kkkkkkkkkk...
        ..kzzzxxxxxxxk..
        ..kzxxxxxxxxxk..
        ..kxkkkkkkkkkk..
        ..kxkqdllllllk..
        ..kXkkkkkkkkkk..
        ..kXXxxxxxxxXk..
        ...kXXXXXXXXk...
        """)
    if kind == "round":
        # a round head with one big lens
        return grid("""
        .....kkkkkk.....
        ...kkzzxxxxxkk..
        ..kzzxxxkkkxxk..
        ..kzxxxkdddkxk..
        ..kxxxxkdllkxk..
        ..kXxxxkdddkxk..
        ..kXXxxxkkkxXk..
        ...kkXXXXXXkk...
        """)
    return BOT_HEAD


def bot_upper(head_kind, top):
    h = bot_head(head_kind)
    t = BOT_TOPS[top]
    rows = t + h + BOT_BODY
    return rows


def bot_frames(name, key_map, head_kind, top):
    u = sub(bot_upper(head_kind, top), key_map)
    fill = "M"
    stand = legs([(5, 5, 2), (8, 8, 2)], fill=fill, height=4)
    frames = {}
    frames[name + "_idle_0"] = compose(u, stand, total=18, bottom=14)
    frames[name + "_idle_1"] = compose(squash(u, len(u) - 2), stand, total=18, bottom=14)
    frames[name + "_idle_2"] = compose(u, stand, total=18, bottom=14)
    closed = blink(u, eye="l", lid="l", skin="d")
    if closed == u:  # a single row of light: dim it
        closed = sub(u, {"l": "q"})
    frames[name + "_idle_3"] = compose(closed, stand, total=18, bottom=14)
    run = [
        (legs([(5, 3, 2), (8, 10, 2)], fill=fill, height=4), 0),
        (legs([(5, 5, 2), (8, 9, 1)], fill=fill, height=4), 1),
        (legs([(8, 10, 2), (5, 3, 2)], fill=fill, height=4), 0),
        (legs([(8, 8, 2), (5, 6, 1)], fill=fill, height=4), 1),
    ]
    for n, (lg, up) in enumerate(run):
        frames["%s_run_%d" % (name, n)] = compose(u, lg, up=up, total=18, bottom=14)
    frames[name + "_jump_0"] = compose(u, legs([(5, 4, 1), (8, 9, 1)], fill=fill, height=4), up=1, total=18, bottom=14)
    frames[name + "_jump_1"] = compose(u, legs([(5, 3, 2), (8, 10, 2)], fill=fill, height=4), up=0, total=18, bottom=14)
    return frames


BOTS = [
    ("bot1", {"x": "r", "X": "R", "z": "o"}, "eyes", "antenna"),
    ("bot2", {"x": "g", "X": "G", "z": "n"}, "visor", "fin"),
    ("bot3", {"x": "u", "X": "U", "z": "c"}, "round", "ears"),
]

PALETTES = {
    "default": {
        ".": None, "k": "#2b1d33", "w": "#ffffff", "e": "#2b1d33",
        "h": "#f4b63a", "H": "#c9772f", "j": "#ffe188",
        "s": "#ffd9b8", "S": "#eeaa86",
        "f": "#e5473f", "F": "#a62f3c",
        "b": "#5b3b33",
        "r": "#ef6b4a", "R": "#b4413d", "o": "#ffa47c",
        "g": "#56c98a", "G": "#2d8b6b", "n": "#a7f0b8",
        "u": "#5d8ff0", "U": "#3b55b4", "c": "#a3c4ff",
        "m": "#dfe3ec", "M": "#8a90a8",
        "d": "#27304b", "l": "#7ff4ff", "q": "#56678f", "y": "#ffe35c",
    },
    "first": {
        ".": None, "k": "#0d0a1c", "w": "#ffffff", "e": "#0d0a1c",
        "h": "#ff5aa8", "H": "#b3307c", "j": "#ffa3d4",
        "s": "#f4cde0", "S": "#c795b8",
        "f": "#41f0e0", "F": "#1b98a8",
        "b": "#6a4fb8",
        "r": "#ff8a3d", "R": "#b84a26", "o": "#ffc27a",
        "g": "#9cff5e", "G": "#3fa342", "n": "#dcffb8",
        "u": "#52b2ff", "U": "#2a5ed6", "c": "#b1e2ff",
        "m": "#a9a7dc", "M": "#6d69a8",
        "d": "#0a0a22", "l": "#ff5cf2", "q": "#2c2c66", "y": "#fff36a",
    },
}


def sprites():
    out = {}
    frames = player_frames()
    for name, rows in frames.items():
        out[name] = {"pivot": [0.5, 0], "rows": rows}
    for name, keys, head, top in BOTS:
        for fname, rows in bot_frames(name, keys, head, top).items():
            out[fname] = {"pivot": [0.5, 0], "rows": rows}
    return out
