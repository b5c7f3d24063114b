"""The level screen's pieces: the menu's button that opens it, the page arrows, a lock for levels
not yet open, the star of a finished level and the frame round the chosen cell.

The buttons are the menu's own round-cornered buttons (ui.button) with icons of their own; the
cells themselves are ui.json's panel, and each level's picture is drawn by the game from its map.
"""
from .common import grid
from .ui import PALETTES as UI_PALETTES
from .ui import button

ICONS = {
    # four little level cells
    "levels": grid("""
    wwww..wwww
    wwww..wwww
    wwww..wwww
    wwww..wwww
    ..........
    ..........
    wwww..wwww
    wwww..wwww
    wwww..wwww
    wwww..wwww
    """),
    "previous": grid("""
    ....ww
    ...www
    ..www.
    .www..
    www...
    .www..
    ..www.
    ...www
    ....ww
    """),
}
ICONS["next"] = [r[::-1] for r in ICONS["previous"]]

# face, lip and rim light, keyed as in ui.py
FAMILIES = {
    "levels": ("y", "Y", "z"),
    "previous": ("b", "B", "c"),
    "next": ("b", "B", "c"),
}

LOCK = grid("""
...kkkk...
..kxxxxk..
.kxk..kxk.
.kxk..kxk.
.kxk..kxk.
kkkkkkkkkk
kLLLLLLLLk
kLLLkkLLLk
kLLLkkLLLk
kLLLkkLLLk
kLLLLLLLLk
kllllllllk
kkkkkkkkkk
""")

STAR = grid("""
.....kk.....
....kSSk....
....kSSk....
...kSSSSk...
kkkkSSSSkkkk
kSSSSSSSSSSk
.kSSSSSSSSk.
..kSSSSSSk..
..kSSSSSSk..
.kSSSkkSSSk.
.kSSk..kSSk.
.kkk....kkk.
""")


def highlight():
    """A 16x16 frame, open in the middle, for 9-slicing round a cell: bright ring, dark edges."""
    size = 16
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            d = min(x, y, size - 1 - x, size - 1 - y)
            corner = min(x, size - 1 - x) + min(y, size - 1 - y) < 2
            row += "." if corner or d > 3 else ("H" if 1 <= d <= 2 else "k")
        rows.append(row)
    return rows


PALETTES = {
    theme: dict({k: UI_PALETTES[theme][k] for k in ".kwxyYzbBc"},
                L=colours[0], l=colours[1], S=colours[2], H=colours[3])
    for theme, colours in {
        # lock body and its shade, the star, the highlight ring
        "default": ("#c9a36b", "#8a6a3c", "#ffd23c", "#ffe066"),
        "first": ("#8d89d4", "#5b579c", "#fff06a", "#3ff2ee"),
    }.items()
}


def sprites():
    out = {}
    for name, (face, lip, light) in FAMILIES.items():
        for pressed in (False, True):
            rows = button(24, 24, 7, face, lip, light, ICONS[name], pressed=pressed)
            out["button_%s%s" % (name, "_pressed" if pressed else "")] = {"pivot": [0.5, 0.5], "rows": rows}
    out["lock"] = {"pivot": [0.5, 0.5], "rows": LOCK}
    out["star"] = {"pivot": [0.5, 0.5], "rows": STAR}
    out["highlight"] = {"pivot": [0.5, 0.5], "rows": highlight()}
    return out
