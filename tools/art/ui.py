"""User interface: buttons, on-screen controls, panels, loading bar, key counter, and the screens'
pictures of screens.py (title, pre-level badges, finish banner).

Buttons are a rounded face over a darker lip; the pressed variant sinks the face onto the lip.
Icons are drawn once in white and get a one-pixel shadow below.
"""
import math

from .colour_keys import KeyPacker
from .common import grid, blank, overlay, sub
from .objects import KEY

ICONS = {
    "play": grid("""
    ww.......
    wwww.....
    wwwwww...
    wwwwwwww.
    wwwwwwwww
    wwwwwwww.
    wwwwww...
    wwww.....
    ww.......
    """),
    "pause": grid("""
    www..www
    www..www
    www..www
    www..www
    www..www
    www..www
    www..www
    www..www
    www..www
    """),
    "restart": grid("""
    ...wwww.w.
    .wwwwwwww.
    .ww....ww.
    ww....www.
    ww........
    ww......ww
    .ww....ww.
    .wwwwwwww.
    ...wwww...
    """),
    "skip": grid("""
    w....w....ww
    ww...ww...ww
    www..www..ww
    wwww.wwww.ww
    wwwwwwwwwwww
    wwww.wwww.ww
    www..www..ww
    ww...ww...ww
    w....w....ww
    """),
    "menu": grid("""
    ....ww....
    ...wwww...
    ..wwwwww..
    .wwwwwwww.
    wwwwwwwwww
    .ww....ww.
    .ww.ww.ww.
    .ww.ww.ww.
    .wwwwwwww.
    """),
    "close": grid("""
    ww.....ww
    www...www
    .www.www.
    ..wwwww..
    ...www...
    ..wwwww..
    .www.www.
    www...www
    ww.....ww
    """),
    "left": grid("""
    ......w.......
    .....ww.......
    ....www.......
    ...wwww.......
    ..wwwwwwwwwwww
    .wwwwwwwwwwwww
    wwwwwwwwwwwwww
    .wwwwwwwwwwwww
    ..wwwwwwwwwwww
    ...wwww.......
    ....www.......
    .....ww.......
    ......w.......
    """),
    "jump": grid("""
    ......w......
    .....www.....
    ....wwwww....
    ...wwwwwww...
    ..wwwwwwwww..
    .wwwwwwwwwww.
    wwwwwwwwwwwww
    ....wwwww....
    ....wwwww....
    ....wwwww....
    ....wwwww....
    ....wwwww....
    """),
    "back": grid("""
    ....w......
    ...ww......
    ..wwwwwwwww
    .wwwwwwwwww
    wwwwwwwwwww
    .wwwwwwwwww
    ..wwwwwwwww
    ...ww......
    ....w......
    """),
    "sun": grid("""
    .....w.....
    .w...w...w.
    ..w.....w..
    ....www....
    ...wwwww...
    ww.wwwww.ww
    ...wwwww...
    ....www....
    ..w.....w..
    .w...w...w.
    .....w.....
    """),
    "moon": grid("""
    ...wwww...
    .wwww.....
    .www......
    www.......
    www.......
    www.......
    wwww....w.
    .wwwwwwww.
    ...wwww...
    """),
    "online": grid("""
    ....www....
    ..ww.w.ww..
    .w..w.w..w.
    .w..w.w..w.
    wwwwwwwwwww
    .w..w.w..w.
    .w..w.w..w.
    ..ww.w.ww..
    ....www....
    """),
}
ICONS["right"] = [r[::-1] for r in ICONS["left"]]
LINE_ICONS = [ICONS["online"]]


def rounded(w, h, r):
    """Mask of a rounded rectangle."""
    def inside(x, y):
        for cx, cy in ((r - 0.5, r - 0.5), (w - r - 0.5, r - 0.5), (r - 0.5, h - r - 0.5), (w - r - 0.5, h - r - 0.5)):
            if (x < r if cx < w / 2 else x > w - 1 - r) and (y < r if cy < h / 2 else y > h - 1 - r):
                return (x - cx) ** 2 + (y - cy) ** 2 <= (r + 0.2) ** 2
        return True
    return [[inside(x, y) for x in range(w)] for y in range(h)]


def button(w, h, r, face, lip, light, icon=None, pressed=False, lip_h=3, icon_dy=0):
    """A round-cornered button: outline 'k', face, lit top rim, darker lip below."""
    sink = lip_h - 1 if pressed else 0
    body_h = h - lip_h + (0 if not pressed else 0)
    rows = blank(w, h)
    lip_mask = rounded(w, h - sink, r)
    face_mask = rounded(w, body_h - sink + (sink and 0), r)
    out = [list(row) for row in rows]
    # the lip: the whole shape, shifted down by the sink
    for y in range(h - sink):
        for x in range(w):
            if lip_mask[y][x]:
                out[y + sink][x] = lip
    # the face on top
    fh = body_h
    fm = rounded(w, fh, r)
    for y in range(fh):
        for x in range(w):
            if fm[y][x]:
                out[y + sink][x] = face
    # rim light along the face's top edge
    for y in range(fh):
        for x in range(w):
            if fm[y][x] and (y == 1 or (y > 1 and not fm[y - 2][x])) and 2 <= x < w - 2:
                out[y + sink][x] = light
    rows = ["".join(row) for row in out]
    rows = outline_mask(rows)
    if icon:
        ic = with_shadow(icon)
        ix = (w - len(ic[0])) // 2
        iy = sink + (fh - len(ic)) // 2 + icon_dy
        rows = overlay(rows, ic, ix, iy)
    return rows


def outline_mask(rows):
    """Turns the outermost ring of a filled shape into outline pixels."""
    h, w = len(rows), len(rows[0])
    out = [list(r) for r in rows]
    for y in range(h):
        for x in range(w):
            if rows[y][x] == ".":
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                xx, yy = x + dx, y + dy
                if not (0 <= xx < w and 0 <= yy < h) or rows[yy][xx] == ".":
                    out[y][x] = "k"
                    break
    return ["".join(r) for r in out]


def with_shadow(icon):
    """The icon over its shadow one pixel lower. Line drawings (a globe) keep their inner gaps open:
    only the pixel under the lowest stroke of each column is shaded there."""
    h, w = len(icon), len(icon[0])
    g = blank(w, h + 1)
    shadow = ["".join("x" if c == "w" else "." for c in r) for r in icon]
    if icon in LINE_ICONS:
        lowest = [max((y for y in range(h) if icon[y][x] == "w"), default=-1) for x in range(w)]
        shadow = ["".join("x" if lowest[x] == y else "." for x in range(w)) for y in range(h)]
    g = overlay(g, shadow, 0, 1)
    g = overlay(g, icon, 0, 0)
    return g


# colour families: face, lip, rim light
FAMILIES = {
    "play": ("g", "G", "h"),
    "pause": ("b", "B", "c"),
    "resume": ("b", "B", "c"),
    "restart": ("o", "O", "p"),
    "skip": ("y", "Y", "z"),
    "menu": ("v", "V", "u"),
    "close": ("r", "R", "s"),
    "back": ("v", "V", "u"),
    "online": ("b", "B", "c"),
    "sun": ("y", "Y", "z"),
    "moon": ("i", "I", "j"),
}


def panel():
    """24x24 panel with 8 px corners: outline, a two-pixel rim, a soft inner edge, the face."""
    size, r = 24, 6
    m = rounded(size, size, r)
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            if not m[y][x]:
                row += "."
                continue
            # distance to the shape's edge (small, corners included)
            d = min(x, y, size - 1 - x, size - 1 - y)
            for cx, cy in ((r, r), (size - 1 - r, r), (r, size - 1 - r), (size - 1 - r, size - 1 - r)):
                if (x < r if cx == r else x > size - 1 - r) and (y < r if cy == r else y > size - 1 - r):
                    d = min(d, int(r + 0.2 - math.hypot(x - cx, y - cy)))
            if d <= 0:
                c = "k"
            elif d <= 2:
                c = "P" if y < size - 3 else "Q"
            elif d == 3:
                c = "q"
            else:
                c = "p"
            row += c
        rows.append(row)
    return outline_mask(rows)


def loading_frame():
    w, h = 64, 12
    m = rounded(w, h, 4)
    rows = []
    for y in range(h):
        row = ""
        for x in range(w):
            if not m[y][x]:
                row += "."
            elif 3 <= x <= w - 4 and 3 <= y <= h - 4:
                row += "t"  # the empty track behind the fill
            elif x in (2, w - 3) and 2 <= y <= h - 3 or y in (2, h - 3) and 2 <= x <= w - 3:
                row += "k"
            else:
                row += "P" if y < h - 2 else "Q"
        rows.append(row)
    return outline_mask(rows)


def loading_fill():
    w, h = 58, 6
    rows = []
    for y in range(h):
        row = ""
        for x in range(w):
            if y == 0:
                c = "e"
            elif y == h - 1:
                c = "F"
            else:
                c = "f" if (x + y) % 8 not in (0, 1) else "e"
            row += c
        rows.append(row)
    return rows


def key_counter():
    """40x16 see-through pill behind the key icon and its count; stretches between 7 px ends."""
    w, h = 40, 16
    m = rounded(w, h, 7)
    inner = rounded(w - 2, h - 2, 6)
    rows = []
    for y in range(h):
        row = ""
        for x in range(w):
            if not m[y][x]:
                row += "."
            elif 1 <= x < w - 1 and 1 <= y < h - 1 and inner[y - 1][x - 1] and not (
                    x in (1, w - 2) or y in (1, h - 2) or not inner[y - 2][x - 1] or not inner[y][x - 1]
                    or not inner[y - 1][x - 2] or not inner[y - 1][x]):
                row += "M" if y < h - 3 else "m"
            else:
                row += "P"   # the rim, in the panels' colour, so the pill shows on any level
        rows.append(row)
    return outline_mask(rows)


def key_icon():
    rows = KEY[3:13]
    rows = [r for r in rows]
    g = blank(16, 16)
    return overlay(g, KEY, 0, 0)


PALETTES = {
    "default": {
        ".": None, "k": "#3b2a2a", "w": "#ffffff", "x": "#3b2a2a",
        "g": "#6fcb4b", "G": "#3f9a45", "h": "#b4ec6a",
        "b": "#4fa3e8", "B": "#2f6cb4", "c": "#a6dcff",
        "o": "#f49a3a", "O": "#c0602a", "p": "#ffd08a",
        "y": "#ffc93c", "Y": "#d98b1f", "z": "#fff0a0",
        "v": "#a77be0", "V": "#6f4ea8", "u": "#d7bdff",
        "r": "#e5473f", "R": "#a62f3c", "s": "#ff9a8a",
        # on-screen controls: see-through white
        "m": "#2b1d3380", "M": "#2b1d33c0", "n": "#ffffffd0",
        # panels: cream paper in a wooden rim
        "P": "#b86e3c", "Q": "#8a4b2c", "q": "#fff3d6", "p": "#fbe6bd",
        # loading bar
        "t": "#5b3b33", "f": "#6fcb4b", "F": "#3f9a45", "e": "#b4ec6a",
        # key icon
        "l": "#fff0a0", "Y2": None,
        # the theme button at night's colours: dusk blue
        "i": "#4a4f9c", "I": "#2f3270", "j": "#9aa0e8",
    },
    "first": {
        ".": None, "k": "#0b0818", "w": "#ffffff", "x": "#0b0818",
        "g": "#3ff2ee", "G": "#1d8fa6", "h": "#c8fffb",
        "b": "#7b6bff", "B": "#4a3bb8", "c": "#c6bfff",
        "o": "#ff8a3d", "O": "#b84a26", "p": "#ffc27a",
        "y": "#fff06a", "Y": "#e0a72e", "z": "#fffbd0",
        "v": "#ff4fc8", "V": "#a8308c", "u": "#ffb0ea",
        "r": "#ff4f6a", "R": "#a82a48", "s": "#ffa0b0",
        "m": "#7b6bff60", "M": "#0b0818c0", "n": "#3ff2eed0",
        "P": "#5b579c", "Q": "#3b3874", "q": "#3ff2ee", "p": "#241c48",
        "t": "#120c26", "f": "#ff4fc8", "F": "#a8308c", "e": "#ffb0ea",
        "l": "#fffbd0",
        "i": "#3b3874", "I": "#241c48", "j": "#8d89d4",
    },
}
del PALETTES["default"]["Y2"]


def sprites():
    out = {}
    for name, (face, lip, light) in FAMILIES.items():
        icon = ICONS["play" if name == "resume" else name]
        dy = 0
        for pressed in (False, True):
            rows = button(24, 24, 7, face, lip, light, icon, pressed=pressed)
            out["button_%s%s" % (name, "_pressed" if pressed else "")] = {"pivot": [0.5, 0.5], "rows": rows}
    # a blank button face for text (9-slice)
    out["button_blank"] = {"pivot": [0.5, 0.5], "rows": button(24, 16, 5, "g", "G", "h")}
    out["button_blank_pressed"] = {"pivot": [0.5, 0.5], "rows": button(24, 16, 5, "g", "G", "h", pressed=True)}
    for name in ("left", "right", "jump"):
        for pressed in (False, True):
            face = "n" if pressed else "m"
            rows = button(32, 32, 10, face, "M", face, None, pressed=pressed, lip_h=3)
            icon = sub(with_shadow(ICONS[name]), {"x": "M", "w": "x" if pressed else "w"})
            sink = 2 if pressed else 0
            ix = (32 - len(icon[0])) // 2
            iy = sink + (29 - len(icon)) // 2
            rows = overlay(rows, icon, ix, iy)
            out["control_%s%s" % (name, "_pressed" if pressed else "")] = {"pivot": [0.5, 0.5], "rows": rows}
    out["panel"] = {"pivot": [0.5, 0.5], "rows": panel()}
    out["loading_frame"] = {"pivot": [0.5, 0.5], "rows": loading_frame()}
    out["loading_fill"] = {"pivot": [0, 0.5], "rows": loading_fill()}
    out["key_icon"] = {"pivot": [0.5, 0.5], "rows": key_icon()}
    out["key_counter"] = {"pivot": [0.5, 0.5], "rows": key_counter()}
    return out


def files():
    """ui.json: the hand-keyed drawings above, then the screens' pictures packed into free keys."""
    from . import screens
    packer = KeyPacker(list(PALETTES), preset=PALETTES)
    out = sprites()
    screens.add_to_ui(packer)
    out.update(packer.sprites)
    return [("ui", packer.palettes(), out), screens.backdrop_file()]
