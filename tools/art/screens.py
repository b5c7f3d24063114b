"""Pictures of the start, menu and game screens: the title, the pre-level badges, the finish banner
and the two full-screen backdrops.

They reuse the characters' and the key's own drawings and colours, so they are drawn in local keys
and packed into the files' keys by colour_keys. The title, badges and banner join ui.json; each
backdrop has its own colours and would not fit a shared key table, so they make backdrops.json.
"""
import math
import random

from . import characters, objects
from .colour_keys import KeyPacker, mix, resolve
from .common import blank, grid, overlay

THEMES = ("default", "first")

# ----------------------------------------------------------------- the title: "Tagalong"
# Glyphs with a two-pixel stroke on a 14-row line: caps from row 0, x-height from row 3, the
# baseline under row 10, descenders to row 13. The word is drawn at twice this size.
GLYPHS = {
    "T": (0, grid("""
    ########
    ########
    ...##...
    ...##...
    ...##...
    ...##...
    ...##...
    ...##...
    ...##...
    ...##...
    ...##...
    """)),
    "a": (3, grid("""
    .#####.
    .######
    .....##
    .######
    ##...##
    ##...##
    #######
    .######
    """)),
    "g": (3, grid("""
    .######
    #######
    ##...##
    ##...##
    ##...##
    #######
    .######
    .....##
    .....##
    ######.
    #####..
    """)),
    "l": (0, grid("""
    ##.
    ##.
    ##.
    ##.
    ##.
    ##.
    ##.
    ##.
    ##.
    ###
    .##
    """)),
    "o": (3, grid("""
    .#####.
    #######
    ##...##
    ##...##
    ##...##
    ##...##
    #######
    .#####.
    """)),
    "n": (3, grid("""
    ######.
    #######
    ##...##
    ##...##
    ##...##
    ##...##
    ##...##
    ##...##
    """)),
}
BASELINE = 11   # first row under the baseline, in glyph rows

TITLE_COLOURS = {
    # o outline, 1 rim light, 2 upper, 3 main, 4 lower, 5 bottom edge, s the block's side below
    "default": {"o": "#3b2a2a", "1": "#fffbe0", "2": "#ffe066", "3": "#ffc93c", "4": "#f49a3a",
                "5": "#c0602a", "s": "#8a4b2c", "g": "#2b1d3340"},
    "first": {"o": "#0b0818", "1": "#ffe6f6", "2": "#ff8fd0", "3": "#ff5aa8", "4": "#d13aa0",
              "5": "#8f2a8c", "s": "#1d8fa6", "g": "#00000060"},
}


def word_mask(text):
    """The word at glyph size: a list of rows of booleans."""
    width = sum(len(GLYPHS[c][1][0]) for c in text) + len(text) - 1
    mask = [[False] * width for _ in range(14)]
    x = 0
    for c in text:
        top, rows = GLYPHS[c]
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch == "#":
                    mask[top + j][x + i] = True
        x += len(rows[0]) + 1
    return mask


def title_word(text="Tagalong"):
    """The word twice the glyph size, shaded top to bottom, outlined, on a block side."""
    small = word_mask(text)
    h, w = 2 * len(small), 2 * len(small[0])
    m = [[small[y // 2][x // 2] for x in range(w)] for y in range(h)]

    def at(x, y):
        return 0 <= y < h and 0 <= x < w and m[y][x]

    # round the outer corners: a pixel open on two touching sides and their diagonal
    cut = [(x, y) for y in range(h) for x in range(w) if m[y][x] and any(
        not at(x + dx, y) and not at(x, y + dy) and not at(x + dx, y + dy)
        for dx in (-1, 1) for dy in (-1, 1))]
    for x, y in cut:
        m[y][x] = False
    base = 2 * BASELINE
    pad, side = 1, 3
    W, H = w + 2 * pad, h + 2 * pad + side
    rows = [["."] * W for _ in range(H)]
    for y in range(h):
        for x in range(w):
            if not m[y][x]:
                continue
            if not at(x, y - 1):
                c = "1"
            elif not at(x, y + 1):
                c = "5"
            elif y < 10:
                c = "2"
            elif y < base - 6:
                c = "3"
            else:
                c = "4"
            rows[y + pad][x + pad] = c
    filled = [[rows[y][x] != "." for x in range(W)] for y in range(H)]
    # outline on all eight sides, then the block's side hanging below the outline
    for y in range(H):
        for x in range(W):
            if filled[y][x]:
                continue
            if any(0 <= y + dy < H and 0 <= x + dx < W and filled[y + dy][x + dx]
                   for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                rows[y][x] = "o"
    shape = [[rows[y][x] != "." for x in range(W)] for y in range(H)]
    for y in range(H):
        for x in range(W):
            if rows[y][x] == "." and any(0 <= y - d and shape[y - d][x] for d in range(1, side + 1)):
                below_open = y + 1 >= H or not any(0 <= y + 1 - d and shape[y + 1 - d][x] for d in range(1, side + 1))
                rows[y][x] = "o" if below_open else "s"
    return ["".join(r) for r in rows]


def title_follow_row(width):
    """The player leading the three bots to the right, as they walk in the game."""
    cast = [("bot3", "bot3_run_1", 0), ("bot2", "bot2_run_3", 0), ("bot1", "bot1_jump_0", -3),
            ("player", "player_run_1", 0)]
    frames = {}
    frames.update(characters.player_frames())
    for name, keys, head, top in characters.BOTS:
        frames.update(characters.bot_frames(name, keys, head, top))
    gap, cw, ch = 6, 16, 18
    span = len(cast) * cw + (len(cast) - 1) * gap
    x0 = (width - span) // 2
    layers = []   # (rows, x, y, palette key space)
    for n, (_, frame, lift) in enumerate(cast):
        layers.append((frames[frame], x0 + n * (cw + gap), 3 + lift))
    return layers, ch + 4


def title():
    """One sprite per theme: the word over the walking row."""
    word = title_word()
    w = len(word[0])
    row_layers, row_h = title_follow_row(w)
    H = len(word) + 1 + row_h
    per_theme = {}
    for t in THEMES:
        tc = TITLE_COLOURS[t]
        g = [[None] * w for _ in range(H)]
        for y, row in enumerate(word):
            for x, c in enumerate(row):
                if c != ".":
                    g[y][x] = tc[c]
        top = len(word) + 1
        # soft shadows on the ground line under each walker
        for rows, x, y in row_layers:
            for dx in range(3, 13):
                g[top + row_h - 2][x + dx] = tc["g"]
        pal = characters.PALETTES[t]
        for rows, x, y in row_layers:
            for j, r in enumerate(rows):
                for i, c in enumerate(r):
                    if c != "." and pal[c]:
                        g[top + y + j][x + i] = pal[c]
        per_theme[t] = g
    return per_theme


# ----------------------------------------------------------------- pre-level badges (24x24)
BADGE = 24
BADGE_COLOURS = {
    # rim light, rim shade, outline per theme; a disk colour per badge
    "default": {"k": "#3b2a2a", "rim": "#fff3d6", "rimD": "#d9b98a"},
    "first": {"k": "#0b0818", "rim": "#3ff2ee", "rimD": "#1d8fa6"},
}
BADGE_DISKS = {
    "player": ("#a6dcff", "#3b3874"),
    "bot1": ("#c9f2d0", "#4a2a6e"),
    "bot2": ("#fff0a0", "#2c3a6e"),
    "bot3": ("#ffd0b0", "#5b4b9a"),
    "key": ("#d7bdff", "#3b3874"),
    "star": ("#b4ec6a", "#5a2a6e"),
}

STAR = grid("""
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


def badge(name, drawing, palettes, at):
    """A round badge: outline, a two-pixel rim lit from above, a disk, and the drawing on top."""
    per_theme = {}
    c = (BADGE - 1) / 2.0
    for t in THEMES:
        bc = BADGE_COLOURS[t]
        disk = BADGE_DISKS[name][THEMES.index(t)]
        disk_low = mix(disk, bc["k"], 0.12)
        g = [[None] * BADGE for _ in range(BADGE)]
        for y in range(BADGE):
            for x in range(BADGE):
                d = math.hypot(x - c, y - c)
                if d > 11.9:
                    continue
                if d > 10.9:
                    g[y][x] = bc["k"]
                elif d > 9.0:
                    g[y][x] = bc["rim"] if y < c + 3 else bc["rimD"]
                elif d > 8.1:
                    g[y][x] = bc["k"]
                else:
                    g[y][x] = disk if y < c + 4 else disk_low
        pal = palettes[t]
        for j, row in enumerate(drawing):
            for i, ch in enumerate(row):
                x, y = at[0] + i, at[1] + j
                if ch == "." or not pal.get(ch) or not 0 <= x < BADGE or not 0 <= y < BADGE:
                    continue
                if math.hypot(x - c, y - c) <= 10.9:   # over the rim: the figure stands out of its badge
                    g[y][x] = pal[ch]
        per_theme[t] = g
    return per_theme


def badges():
    frames = characters.player_frames()
    for n, keys, head, top in characters.BOTS:
        frames.update(characters.bot_frames(n, keys, head, top))
    cp, op = characters.PALETTES, objects.PALETTES
    return [
        ("prelevel_player", badge("player", frames["player_idle_0"], cp, (4, 3))),
        ("prelevel_bot1", badge("bot1", frames["bot1_idle_0"], cp, (4, 4))),
        ("prelevel_bot2", badge("bot2", frames["bot2_idle_0"], cp, (4, 4))),
        ("prelevel_bot3", badge("bot3", frames["bot3_idle_0"], cp, (4, 4))),
        ("prelevel_key", badge("key", objects.KEY, op, (4, 4))),
        ("prelevel_star", badge("star", STAR, op, (6, 6))),
    ]


# ----------------------------------------------------------------- finish banner (96x24)
BANNER_COLOURS = {
    "default": {"k": "#3b2a2a", "f": "#e5473f", "l": "#ff9a8a", "d": "#a62f3c", "t": "#c43a3a",
                "T": "#8a2a36", "D": "#6e2030", "w": "#fff3d6"},
    "first": {"k": "#0b0818", "f": "#a8308c", "l": "#3ff2ee", "d": "#6a1f66", "t": "#7b6bff",
              "T": "#4a3bb8", "D": "#2a2050", "w": "#fffbd0"},
}


def banner():
    """A ribbon: a band with a lit top and a shaded bottom, tails folded behind both ends."""
    W, H = 96, 24
    rows = [["."] * W for _ in range(H)]
    band_top, band_bot = 4, 19          # rows of the band, both included: centred, for the text
    tail_top, tail_bot = 9, 23
    for y in range(tail_top, tail_bot + 1):
        notch = 4 - abs(y - (tail_top + tail_bot) / 2.0) * 4 / ((tail_bot - tail_top) / 2.0)
        for x in range(0, 14):
            if x >= notch:
                rows[y][x] = "t" if y < tail_bot - 1 else "T"
                rows[y][W - 1 - x] = rows[y][x]
    for y in range(band_bot + 1, tail_bot + 1):   # the fold, in shadow
        for x in range(9, 14):
            if x - 9 <= y - band_bot:
                rows[y][x] = "D"
                rows[y][W - 1 - x] = "D"
    for y in range(band_top, band_bot + 1):
        for x in range(9, W - 9):
            c = "f"
            if y == band_top + 1:
                c = "l"
            elif y >= band_bot - 1:
                c = "d"
            rows[y][x] = c
    # stitching along the band, two sparkles at its ends
    for x in range(12, W - 12):
        if x % 3 == 0:
            rows[band_top + 3][x] = "l"
            rows[band_bot - 3][x] = "d"
    for sx in (14, W - 15):
        for dx, dy in ((0, 0), (-1, 0), (1, 0), (0, -1), (0, 1)):
            rows[(band_top + band_bot) // 2 + dy][sx + dx] = "w"
    text = ["".join(r) for r in rows]
    from .ui import outline_mask
    text = outline_mask(text)
    # keep the line between band and tails
    text = [list(r) for r in text]
    for y in range(tail_top, tail_bot + 1):
        for x in (9, W - 10):
            if band_top <= y <= band_bot:
                text[y][x] = "k"
    return ["".join(r) for r in text]


# ----------------------------------------------------------------- backdrops (full screen)
# 336 x 135 pixels, drawn at 8 canvas units a pixel: 2688 x 1080, so a screen 1080 high is covered
# from 4:3 (the middle 180 pixels show) to wider than 20:9 (300 pixels). Keep what matters in the
# middle 180 columns.
BW, BH = 336, 135


def bands(colours, top, bottom):
    """The sky: horizontal bands from `top` to `bottom`, dithered where two meet."""
    n = len(colours)

    def colour(x, y):
        f = (y - top) / float(bottom - top) * (n - 1)
        i = max(0, min(n - 1, int(f)))
        frac = f - i
        if i + 1 < n and frac > 0.75 and (x + y) % 2 == 0:
            return colours[i + 1]
        if i + 1 < n and frac > 0.88:
            return colours[i + 1]
        return colours[i]
    return colour


def hill_line(x, base, parts):
    return base + sum(a * math.sin(x / p + ph) for a, p, ph in parts)


def meadow():
    rnd = random.Random(7)
    sky = bands(["#4aa3de", "#62b4e6", "#7cc6ee", "#9cdbf2", "#b6e7f6", "#d2f2fa"], 0, 100)
    g = [[sky(x, y) for x in range(BW)] for y in range(BH)]
    # the sun, left of the middle, with a halo
    sx, sy = 108, 24
    for y in range(BH):
        for x in range(BW):
            d = math.hypot(x - sx, y - sy)
            if d <= 7.5:
                g[y][x] = "#fff6c8" if d <= 5.5 else "#ffe066"
            elif d <= 10.5 and (x + y) % 2 == 0:
                g[y][x] = "#e8f8ff"
            elif d <= 9.5:
                g[y][x] = "#e8f8ff"
    # clouds: heaps of circles, flat below, shaded underneath
    for cx, cy, cw in ((26, 30, 40), (166, 16, 30), (236, 40, 46), (306, 22, 32), (70, 56, 22),
                       (196, 66, 20)):
        blobs = [(cx + (i - 2) * cw / 5.0, cy - rnd.uniform(0, cw / 6.0), rnd.uniform(cw / 6.0, cw / 4.0))
                 for i in range(5)]
        for y in range(cy - cw, cy + 3):
            for x in range(cx - cw, cx + cw):
                if not (0 <= x < BW and 0 <= y < BH):
                    continue
                inside = any(math.hypot(x - bx, (y - by) * 1.3) <= br for bx, by, br in blobs)
                if inside and y <= cy + 2:
                    g[y][x] = "#dceaf6" if y >= cy else "#ffffff"
    far = [(5, 23, 0.3), (3, 9, 1.1), (2, 41, 2.0)]
    near = [(7, 31, 2.0), (3, 13, 0.5), (2, 57, 1.0)]
    for x in range(BW):
        top_far = int(hill_line(x, 86, far))
        top_near = int(hill_line(x, 104, near))
        for y in range(top_far, BH):
            g[y][x] = "#a8dcc0" if y == top_far else "#8fcfae"
        for y in range(top_near, BH):
            if y <= top_near + 1:
                c = "#b4ec6a"
            elif y < 118 or (y < 121 and (x + y) % 2):
                c = "#6fcb4b"
            else:
                c = "#56b545"
            g[y][x] = c
    # trees on the far hills
    for tx in range(12, BW, 37):
        tx += rnd.randint(-6, 6)
        base = int(hill_line(tx, 86, far)) + 3
        for y in range(base - 12, base + 1):
            for x in range(tx - 5, tx + 6):
                if not 0 <= x < BW:
                    continue
                d = math.hypot(x - tx, (y - (base - 8)) * 1.1)
                if d <= 4.6:
                    g[y][x] = "#56b545" if x - tx < 1 or d < 2 else "#3f9a45"
                    if x - tx <= -2 and y <= base - 10 + 1:
                        g[y][x] = "#8fdc5c"
                elif abs(x - tx) <= 0 and y > base - 5:
                    g[y][x] = "#8a4b2c"
    # flowers and tufts on the near hills
    for x in range(2, BW - 2, 3):
        y = int(hill_line(x, 104, near)) + rnd.randint(4, 24)
        if y < BH - 1 and rnd.random() < 0.5:
            g[y][x] = rnd.choice(["#ffffff", "#ffc93c", "#e5473f", "#d7bdff"])
            g[y + 1][x] = "#3f9a45"
        elif y < BH:
            g[y][x] = "#b4ec6a"
    # earth along the bottom, as the level's ground
    for x in range(BW):
        for y in range(BH - 6, BH):
            if y == BH - 6:
                g[y][x] = "#3f9a45"
            elif y == BH - 5:
                g[y][x] = "#5b3b33" if x % 16 in (3, 11) else "#b86e3c"
            else:
                g[y][x] = "#8a4b2c" if (x // 4 + y) % 5 == 0 else "#b86e3c"
    return {"default": g, "first": [[mix(c, "#15102e", 0.62) for c in row] for row in g]}


def city():
    rnd = random.Random(11)
    sky = bands(["#0f0b24", "#15102e", "#1f1540", "#2d1a52", "#40205f", "#5a2a6e"], 0, 104)
    g = [[sky(x, y) for x in range(BW)] for y in range(BH)]
    for _ in range(150):
        x, y = rnd.randrange(BW), rnd.randrange(0, 80)
        g[y][x] = "#c6bfff" if rnd.random() < 0.7 else "#ffffff"
    for _ in range(10):
        x, y = rnd.randrange(2, BW - 2), rnd.randrange(2, 60)
        for dx, dy in ((0, 0), (-1, 0), (1, 0), (0, -1), (0, 1)):
            g[y + dy][x + dx] = "#fffbd0" if (dx, dy) == (0, 0) else "#8d89d4"
    # a crescent moon where the meadow has its sun, with a faint ring
    mx, my = 108, 24
    for y in range(BH):
        for x in range(BW):
            d = math.hypot(x - mx, y - my)
            dark = math.hypot(x - mx - 3.5, y - my + 2.5)
            if d <= 7.5 and dark > 6.0:
                g[y][x] = "#fff6d8" if d <= 6 else "#ffe6a0"
            elif 9.5 <= d <= 10.5 and (x + y) % 2 == 0:
                g[y][x] = "#40306e"
    # far skyline: flat dark towers, a few with aerials and a red light
    x = -4
    while x < BW:
        w = rnd.randint(8, 18)
        top = rnd.randint(60, 90)
        for yy in range(top, BH):
            for xx in range(max(0, x), min(BW, x + w)):
                g[yy][xx] = "#3a2c70"
                if yy > top + 2 and (xx - x) % 4 == 2 and (yy - top) % 5 == 2 and rnd.random() < 0.25:
                    g[yy][xx] = "#6a58b0"
        if rnd.random() < 0.35 and 0 <= x + w // 2 < BW:
            ax = x + w // 2
            for yy in range(top - 7, top):
                g[yy][ax] = "#3a2c70"
            g[top - 8][ax] = "#ff4f6a"
        x += w + rnd.randint(-2, 2)
    # near buildings: rows of windows, neon edges on the roofs
    x = -6
    while x < BW:
        w = rnd.randint(14, 28)
        top = rnd.randint(88, 110)
        edge = rnd.choice(["#3ff2ee", "#ff4fc8", None])
        for yy in range(top, BH):
            for xx in range(max(0, x), min(BW, x + w)):
                c = "#1a1338"
                if xx in (x, x + w - 1):
                    c = "#120c26"
                elif yy == top and edge:
                    c = edge
                elif (xx - x) % 4 in (2, 3) and (yy - top) % 5 in (3, 4) and yy < BH - 7:
                    r = rnd.random()
                    c = "#fff06a" if r < 0.28 else "#ffb0ea" if r < 0.36 else "#3ff2ee" if r < 0.42 else "#2a2050"
                g[yy][xx] = c
        x += w + rnd.randint(1, 4)
    # the street
    for xx in range(BW):
        for yy in range(BH - 6, BH):
            if yy == BH - 6:
                g[yy][xx] = "#ff4fc8"
            elif yy == BH - 3 and xx % 10 < 5:
                g[yy][xx] = "#5b579c"
            else:
                g[yy][xx] = "#120c26"
    return {"first": g, "default": [[mix(c, "#9cdbf2", 0.55) for c in row] for row in g]}


def add_to_ui(packer):
    """The title, badges and banner, packed into ui.json's keys."""
    packer.add("title", title())
    for name, per_theme in badges():
        packer.add(name, per_theme)
    packer.add_drawing("finish_banner", banner(), BANNER_COLOURS)


def backdrop_file():
    packer = KeyPacker(THEMES)
    packer.add("backdrop_meadow", meadow())
    packer.add("backdrop_city", city())
    return ("backdrops", packer.palettes(), packer.sprites)
