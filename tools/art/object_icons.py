"""The level editor's pictures of the game's objects, drawn from the sprites the game draws them with.

Each object type whose object file draws something (a key, the door, the movers' platforms, ...)
gets one PNG: every SpriteRenderer of the file (its root and its children, at their positions),
in the Default theme's colours, on a transparent canvas whose centre is where the object stands.
The spawn point is drawn as the player standing there. content/levels/object-icons.tsj lists
them as a collection tileset aligned by the centre, so a tile object of one stands exactly where
the object's point would, and Tiled shows it as the game does.

Pure Python; tools/tiled_project.py writes the files, tools/levels/make_level.py places them.
"""
import json
import math
import os

from . import sheets

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")
OBJECTS = os.path.join(CONTENT, "templates", "objects")
TILESET = os.path.join(CONTENT, "levels", "object-icons.tsj")
IMAGES = "object-icons"          # beside the tileset
PALETTE = "default"
PIXELS_PER_UNIT = 16
SPAWN_POINT = "SpawnPoint"
# The player's sprite as it stands at the spawn point (templates/characters/player.json: the
# Sprite child half a unit below the body's centre, its animator starting idle).
SPAWN_LOOK = [("art/characters.json#player_idle_0", (0.0, -0.5))]


def _sprites_of(node, at=(0.0, 0.0)):
    """(sprite, position) of every SpriteRenderer that names a sprite, in the file's order."""
    found = []
    for c in node.get("components", []):
        if c.get("type") == "SpriteRenderer" and c.get("sprite"):
            found.append((c.get("sortingOrder", 0), c["sprite"], at))
    for child in node.get("children", []):
        x, y = (child.get("position") or [0, 0])[:2]
        found.extend(_sprites_of(child, (at[0] + x, at[1] + y)))
    return found


def looks():
    """{type: [(sprite, (x, y))]} of every object type that draws something, by name."""
    out = {SPAWN_POINT: SPAWN_LOOK}
    for name in sorted(os.listdir(OBJECTS)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(OBJECTS, name), encoding="utf-8") as fh:
            found = _sprites_of(json.load(fh))
        if found:
            found.sort(key=lambda f: f[0])   # stable: the file's order within one sorting order
            out[name[:-5]] = [(sprite, at) for _, sprite, at in found]
    return dict(sorted(out.items()))


_art = {}


def _sprite(reference):
    path, name = reference.split("#", 1)
    if path not in _art:
        with open(os.path.join(CONTENT, path), encoding="utf-8") as fh:
            _art[path] = json.load(fh)
    art = _art[path]
    return art["sprites"][name], art["palettes"][PALETTE]


def icon_pixels(look):
    """The picture of one object type: rows of RGBA, the object's place at the exact centre."""
    placed = []
    for reference, (ux, uy) in look:
        sprite, palette = _sprite(reference)
        rows = sprite["rows"]
        w, h = len(rows[0]), len(rows)
        px, py = sprite.get("pivot", [0.5, 0.5])
        left = ux * PIXELS_PER_UNIT - px * w
        bottom = uy * PIXELS_PER_UNIT - py * h
        placed.append((rows, palette, left, bottom + h))
    half_w = max(max(-left, left + len(rows[0])) for rows, _, left, _ in placed)
    half_h = max(max(top, len(rows) - top) for rows, _, _, top in placed)
    width, height = 2 * math.ceil(half_w), 2 * math.ceil(half_h)
    pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for rows, palette, left, top in placed:
        x0, y0 = round(width / 2 + left), round(height / 2 - top)
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                colour = sheets.parse_colour(palette[ch])
                if colour[3]:
                    pixels[y0 + y][x0 + x] = colour
    return pixels


def tile_ids(names, kept):
    """A tile id for each type: the one it has in the tileset already (maps name their objects' tiles
    by id, so an id never moves to another type), the next free ones for new types, by name."""
    ids = {name: kept[name] for name in names if name in kept}
    following = max(kept.values(), default=-1) + 1
    for name in names:
        if name not in ids:
            ids[name] = following
            following += 1
    return ids


def _kept_ids():
    if not os.path.exists(TILESET):
        return {}
    with open(TILESET, encoding="utf-8") as fh:
        return {t["type"]: t["id"] for t in json.load(fh).get("tiles", [])}


def icons():
    """[(tile id, type, image file relative to the tileset, PNG bytes, width, height)], by tile id."""
    drawn = looks()
    ids = tile_ids(list(drawn), _kept_ids())
    out = []
    for name, look in drawn.items():
        pixels = icon_pixels(look)
        out.append((ids[name], name, IMAGES + "/" + name + ".png", sheets.png_bytes(pixels), len(pixels[0]), len(pixels)))
    return sorted(out)


def tileset(made):
    """The collection tileset of the icons, as Tiled 1.8 saves it."""
    return {
        "columns": 0,
        "grid": {"height": 1, "orientation": "orthogonal", "width": 1},
        "margin": 0,
        "name": "object-icons",
        "objectalignment": "center",
        "spacing": 0,
        "tilecount": len(made),
        "tiledversion": "1.8.2",
        "tileheight": max(h for *_, h in made),
        "tiles": [{"id": i, "image": image, "imageheight": h, "imagewidth": w, "type": name}
                  for i, name, image, _, w, h in made],
        "tilewidth": max(w for *_, w, _ in made),
        "type": "tileset",
        "version": "1.8",
    }


def sizes():
    """{type: (local tile id, width, height)} of the icon tileset's tiles."""
    return {name: (i, w, h) for i, name, _, _, w, h in icons()}


def as_tile_object(entry, first_gid, table):
    """A point object of a type with an icon, as a tile object of that icon at the same place; a tile
    object of an icon takes the icon's present size (its place, the centre, stays)."""
    if "gid" in entry:
        local = (entry["gid"] & 0x0FFFFFFF) - first_gid
        for _, (i, w, h) in table.items():
            if i == local and (entry.get("width"), entry.get("height")) != (w, h):
                return dict(entry, width=w, height=h)
        return entry
    if not entry.get("point") or entry.get("type") not in table:
        return entry
    local, w, h = table[entry["type"]]
    out = {k: v for k, v in entry.items() if k != "point"}
    out.update(gid=first_gid + local, width=w, height=h)
    return out
