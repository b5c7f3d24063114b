"""Packs drawings made of colours into a PixelArt file's one-character keys.

The big pictures (backdrops, the title, the pre-level badges) use far more colours than a hand-kept
key table stays readable with, and reuse the characters' colours. They are drawn with readable local
keys and local palettes, turned into one colour per pixel and theme, and packed here: every distinct
set of colours (one per theme) gets one key of the file, so two themes can even give one pixel
different drawings. A file's loader takes only ASCII keys, which bounds a file to KEY_POOL's size.
"""

# Printable ASCII without '.', which stays transparent in every theme, and without the characters
# that JSON strings escape, so rows still read as drawings.
KEY_POOL = ("kwabcdefghijlmnopqrstuvxyz" "ABCDEFGHIJKLMNOPQRSTUVWXYZ" "0123456789"
            "#$%&*+-=@^~!?:;<>()[]{}|/_',`")


def resolve(rows, palette):
    """A drawing in local keys -> rows of colours (None for transparent) in one theme."""
    out = []
    for y, row in enumerate(rows):
        line = []
        for x, ch in enumerate(row):
            if ch == ".":
                line.append(None)
                continue
            if ch not in palette:
                raise ValueError("key %r at (%d, %d) is not in the palette" % (ch, x, y))
            line.append(palette[ch])
        out.append(line)
    return out


class KeyPacker:
    """Collects sprites given as {theme: rows of colours} and hands out one key per colour set."""

    def __init__(self, themes, preset=None):
        """preset: a hand-kept palette per theme whose keys stay as they are and are reused."""
        self.themes = list(themes)
        self._keys = {}        # (colour per theme) -> key
        self._taken = {"."}
        self.sprites = {}
        if preset:
            for key in preset[self.themes[0]]:
                self._taken.add(key)
                colours = tuple(norm(preset[t][key]) for t in self.themes)
                if key != "." and colours not in self._keys:
                    self._keys[colours] = key
            self._preset = {t: dict(preset[t]) for t in self.themes}
        else:
            self._preset = {t: {} for t in self.themes}
        self._free = [k for k in KEY_POOL if k not in self._taken]

    def add(self, name, per_theme, pivot=(0.5, 0.5)):
        grids = [per_theme[t] for t in self.themes]
        h, w = len(grids[0]), len(grids[0][0])
        for t, g in zip(self.themes, grids):
            if len(g) != h or any(len(r) != w for r in g):
                raise ValueError("%s: the %s drawing is not %dx%d" % (name, t, w, h))
        rows = []
        for y in range(h):
            row = ""
            for x in range(w):
                colours = tuple(norm(g[y][x]) for g in grids)
                row += self._key(colours, name)
            rows.append(row)
        self.sprites[name] = {"pivot": list(pivot), "rows": rows}

    def add_drawing(self, name, rows, palettes, pivot=(0.5, 0.5)):
        """One drawing in local keys with a local palette per theme."""
        self.add(name, {t: resolve(rows, palettes[t]) for t in self.themes}, pivot)

    def _key(self, colours, name):
        if all(c is None for c in colours):
            return "."
        if colours not in self._keys:
            if not self._free:
                raise ValueError("%s: more than %d colour sets in one file" % (name, len(KEY_POOL)))
            self._keys[colours] = self._free.pop(0)
        return self._keys[colours]

    def keys_used(self):
        return len(self._keys)

    def palettes(self):
        out = {t: {".": None, **self._preset[t]} for t in self.themes}
        for colours, key in self._keys.items():
            for t, c in zip(self.themes, colours):
                out[t][key] = c
        return out


def norm(colour):
    if colour is None:
        return None
    c = colour.lower()
    if len(c) == 9 and c.endswith("ff"):
        c = c[:7]
    if len(c) == 9 and c.endswith("00"):
        return None
    return c


def mix(a, b, t):
    """Colour a moved the share t towards colour b (both #rrggbb)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))
