"""Helpers for composing text pixel art: grids of one character per pixel."""
import json


def grid(text):
    """A drawing written as a block of text -> list of rows (leading/trailing blank lines dropped)."""
    rows = [r.strip() for r in text.strip("\n").splitlines()]
    rows = [r for r in rows if r]
    widths = {len(r) for r in rows}
    if len(widths) != 1:
        raise ValueError("uneven rows %s in drawing:\n%s" % (sorted(widths), "\n".join(rows)))
    return rows


def blank(w, h, ch="."):
    return [ch * w for _ in range(h)]


def hflip(rows):
    return [r[::-1] for r in rows]


def vflip(rows):
    return list(reversed(rows))


def overlay(base, top, x=0, y=0, clear="."):
    """Draws `top` onto `base` at (x, y); `clear` pixels of top leave the base visible."""
    out = [list(r) for r in base]
    for j, row in enumerate(top):
        yy = y + j
        if not 0 <= yy < len(out):
            continue
        for i, ch in enumerate(row):
            xx = x + i
            if ch != clear and 0 <= xx < len(out[yy]):
                out[yy][xx] = ch
    return ["".join(r) for r in out]


def sub(rows, mapping):
    """Replaces characters: mapping {'x': 'r', ...}."""
    return ["".join(mapping.get(c, c) for c in r) for r in rows]


def replace_at(rows, x, y, ch):
    r = list(rows[y])
    r[x] = ch
    out = list(rows)
    out[y] = "".join(r)
    return out


def crop(rows, x, y, w, h):
    return [r[x:x + w] for r in rows[y:y + h]]


def outline(rows, ink="k", clear="."):
    """Adds a 1 px outline (4-neighbour) around every non-clear pixel, inside the same size."""
    h, w = len(rows), len(rows[0])
    out = [list(r) for r in rows]
    for j in range(h):
        for i in range(w):
            if rows[j][i] != clear:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                x, y = i + dx, j + dy
                if 0 <= x < w and 0 <= y < h and rows[y][x] != clear:
                    out[j][i] = ink
                    break
    return ["".join(r) for r in out]


def dump_art(path, palettes, sprites, ppu=16, comment=None):
    """Writes a PixelArt JSON file with one row per line, so drawings read as drawings."""
    used = set()
    for s in sprites.values():
        used |= set("".join(s["rows"]))
    for pname, pal in palettes.items():
        missing = used - set(pal)
        if missing:
            raise ValueError("%s: palette %s lacks keys %s" % (path, pname, "".join(sorted(missing))))
    for name, s in sprites.items():
        if len({len(r) for r in s["rows"]}) != 1:
            raise ValueError("%s: %s has uneven rows" % (path, name))
    lines = ["{", '  "type": "PixelArt",', '  "pixelsPerUnit": %d,' % ppu, '  "palettes": {']
    pnames = list(palettes)
    for n, pname in enumerate(pnames):
        pal = palettes[pname]
        keys = sorted(k for k in pal if k in used or k == ".")
        body = ", ".join("%s: %s" % (json.dumps(k), json.dumps(pal[k])) for k in keys)
        lines.append("    %s: {%s}%s" % (json.dumps(pname), body, "," if n < len(pnames) - 1 else ""))
    lines.append("  },")
    lines.append('  "sprites": {')
    snames = list(sprites)
    for n, name in enumerate(snames):
        s = sprites[name]
        pivot = s.get("pivot", [0.5, 0.5])
        lines.append('    %s: {"pivot": [%s, %s], "rows": [' % (json.dumps(name), fmt(pivot[0]), fmt(pivot[1])))
        rows = s["rows"]
        for m, r in enumerate(rows):
            lines.append("      %s%s" % (json.dumps(r), "," if m < len(rows) - 1 else ""))
        lines.append("    ]}%s" % ("," if n < len(snames) - 1 else ""))
    lines.append("  }")
    lines.append("}")
    text = "\n".join(lines) + "\n"
    json.loads(text)  # must be valid JSON
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)


def fmt(v):
    return str(int(v)) if float(v).is_integer() else repr(float(v))
