#!/usr/bin/env python3
"""Bootstraps a Tiled map (.tmj) from a readable ASCII layout and a list of objects.

The .tmj files in content/levels are the levels: once a map exists, a designer edits it in Tiled.
This tool only makes the first version of a new level, so its layout can be written as text.

    python3 tools/levels/make_level.py tools/levels/maps/01-run.txt content/levels/level-01.tmj
    python3 tools/levels/make_level.py --all      # every map in tools/levels/maps, by its number

A source file has three parts:

    name: Two Keys                map property Name: the level's short name, shown to the player
    blocky: true                  map property BlockY (false: the camera follows up and down)
    map:
    ##......##                    '#' ground; '.' or ' ' air; any other character marks a cell
    ##.S..D.##                    that an object below names (the cell itself is air)
    ##########
    objects:
    S SpawnPoint
    D Door
    k Key Key1                    MARK TYPE [NAME] [FIELD=VALUE ...]

Where an object stands in its marked cell: a Door at the cell's floor (its feet), a Barrier (two
tiles high) with its lower half in the cell, everything else at the cell's centre. The mark of an
object without a NAME may stand in many cells (a row of crates, a row of buttons): each cell gets
one, named after its type and id. `dx=` and `dy=`
shift it in tiles (up is positive). `size=WxH` makes it a rectangle W by H tiles whose lower-left
cell is the marked one, and sets the trigger area's BoxCollider2D.size to match. A mark whose type
is `@` only names a place.

Field values: true/false are bools; numbers are floats; `@m` is the place of mark m as "[x, y]"
(a mover's stops); `@y:m` is its height alone; text starting with [ or { is JSON text (action
lists, vectors); anything else is a string.
"""
import argparse
import json
import os
import re
import sys

TILE = 16
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))
from art import object_icons  # noqa: E402
TILESET = os.path.join(ROOT, "content", "levels", "tiles.tsj")
MAPS = os.path.join(HERE, "maps")
LEVELS = os.path.join(ROOT, "content", "levels")


class LevelSourceError(Exception):
    pass


def tile_ids(tileset_path=TILESET):
    """Platform tile name -> global id in a map whose only tileset is this one (first gid 1)."""
    with open(tileset_path, encoding="utf-8") as fh:
        tileset = json.load(fh)
    ids = {}
    for tile in tileset["tiles"]:
        for p in tile.get("properties", []):
            if p["name"] == "name":
                ids[p["value"]] = tile["id"] + 1
    return ids


def _solid(rows, c, r):
    # Beside and below the map counts as ground, so the level's edges draw as the inside of rock;
    # above it is sky.
    if r < 0:
        return False
    if r >= len(rows) or c < 0 or c >= len(rows[r]):
        return True
    return rows[r][c] == "#"


def ground_tile(rows, c, r):
    """The platform tile of a ground cell, from which of its sides and corners are open."""
    def open_(dc, dr):
        return not _solid(rows, c + dc, r + dr)

    top, bottom, left, right = open_(0, -1), open_(0, 1), open_(-1, 0), open_(1, 0)
    if left and right:
        return "PillarTopTile" if top else "PillarDownTile" if bottom else "PillarBodyTile"
    if top and bottom:
        return "SmallTopLeftTile" if left else "SmallTopRightTile" if right else "SmallTopCenterTile"
    if top:
        return "CornerTopLeftTile" if left else "CornerTopRightTile" if right else "GroundTopTile"
    if bottom:
        return "CornerDownLeftTile" if left else "CornerDownRightTile" if right else "GroundDownTile"
    if left:
        return "GroundLeftTile"
    if right:
        return "GroundRightTile"
    up_left, up_right, down_left, down_right = open_(-1, -1), open_(1, -1), open_(-1, 1), open_(1, 1)
    if up_left and up_right:
        return "PillarDotTopCorner"
    if down_left and down_right:
        return "PillarDotDownCorner"
    if up_left:
        return "LeftDotTopCorner"
    if up_right:
        return "RightDotTopCorner"
    if down_left:
        return "LeftDotDownCorner"
    if down_right:
        return "RightDotDownCorner"
    if any(open_(dc, dr) for dr in range(-2, 3) for dc in range(-2, 3)):
        return "BackgroundTile"
    return "DarkBackgroundTile"


HANGING = {"SmallTopLeftTile": "SmallDownLeftTile", "SmallTopCenterTile": "SmallDownCenterTile",
           "SmallTopRightTile": "SmallDownRightTile"}


def platform_tile(rows, c, r):
    """The tile of any cell: ground by its sides; the air under a one-high ledge gets the ledge's
    hanging underside (not solid); other air none."""
    if _solid(rows, c, r):
        return ground_tile(rows, c, r)
    if r > 0 and _solid(rows, c, r - 1):
        return HANGING.get(ground_tile(rows, c, r - 1), "")
    return ""


def parse(text, where="level"):
    """A source's text -> (header, rows, objects); the header holds blocky and name, objects are dicts
    mark/type/name/fields."""
    header, rows, objects, part = {"blocky": True, "name": None}, [], [], None
    for number, line in enumerate(text.splitlines(), 1):
        if part != "map" and (not line.strip() or line.lstrip().startswith(";")):
            continue
        if line.strip() in ("map:", "objects:"):
            part = line.strip()[:-1]
            continue
        if part is None:
            key, _, value = line.partition(":")
            key, value = key.strip(), value.strip()
            if key == "blocky" and value in ("true", "false"):
                header["blocky"] = value == "true"
            elif key == "name" and value:
                header["name"] = value
            else:
                raise LevelSourceError(f"{where}:{number}: expected 'name: NAME', 'blocky: true|false', 'map:' or 'objects:'")
        elif part == "map":
            if not line.strip():
                continue
            rows.append(line.rstrip("\n").replace(" ", "."))
        else:
            words = line.split()
            if len(words) < 2 or len(words[0]) != 1:
                raise LevelSourceError(f"{where}:{number}: expected 'MARK TYPE [NAME] [FIELD=VALUE ...]'")
            mark, type_, rest = words[0], words[1], words[2:]
            name = rest.pop(0) if rest and "=" not in rest[0] else None
            fields = {}
            for word in _split_fields(" ".join(rest)):
                key, sep, value = word.partition("=")
                if not sep:
                    raise LevelSourceError(f"{where}:{number}: '{word}' is not FIELD=VALUE")
                fields[key] = value
            objects.append({"mark": mark, "type": type_, "name": name, "fields": fields, "line": number})
    if not rows:
        raise LevelSourceError(f"{where}: no map")
    width = max(len(r) for r in rows)
    rows = [r.ljust(width, ".") for r in rows]
    return header, rows, objects


def _split_fields(text):
    # FIELD=VALUE words; a JSON value may hold spaces inside its brackets.
    words, depth, current = [], 0, ""
    for ch in text:
        if ch.isspace() and depth == 0:
            if current:
                words.append(current)
            current = ""
            continue
        depth += ch in "[{"
        depth -= ch in "]}"
        current += ch
    if current:
        words.append(current)
    return words


def _marks(rows, where):
    """Mark -> the cells it stands in, in reading order."""
    found = {}
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch not in "#.":
                found.setdefault(ch, []).append((c, r))
    return found


def _place(cell, height):
    """Game position (tiles, y up) of a marked cell's centre."""
    c, r = cell
    return c + 0.5, height - r - 0.5


def _property(key, value, places, many, height, where):
    if value in ("true", "false"):
        return {"name": key, "type": "bool", "value": value == "true"}
    if re.fullmatch(r"-?\d+(\.\d+)?", value):
        return {"name": key, "type": "float", "value": float(value)}
    if value.startswith("@y:") or value.startswith("@"):
        mark = value[3:] if value.startswith("@y:") else value[1:]
        if mark in many:
            raise LevelSourceError(f"{where}: field {key} names the mark '{mark}', which stands in more than one cell")
        if mark not in places:
            raise LevelSourceError(f"{where}: field {key} names the mark '{mark}', which the map does not have")
        x, y = places[mark]
        if value.startswith("@y:"):
            return {"name": key, "type": "float", "value": y}
        return {"name": key, "type": "string", "value": json.dumps([x, y])}
    if value[:1] in "[{":
        try:
            json.loads(value)
        except ValueError as e:
            raise LevelSourceError(f"{where}: field {key} is not JSON: {e}") from None
    return {"name": key, "type": "string", "value": value}


def build(text, where="level", ids=None):
    """A source's text -> the Tiled map as a dict."""
    ids = ids or tile_ids()
    header, rows, objects = parse(text, where)
    height, width = len(rows), len(rows[0])
    cells = _marks(rows, where)
    named = {o["mark"] for o in objects}
    for mark in cells:
        if mark not in named:
            raise LevelSourceError(f"{where}: mark '{mark}' in the map has no object")

    at, places = {}, {}
    for o in objects:
        mark = o["mark"]
        if mark not in cells:
            raise LevelSourceError(f"{where}:{o['line']}: mark '{mark}' is not in the map")
        if len(cells[mark]) > 1 and (o["name"] or o["type"] in ("SpawnPoint", "Door", "@")):
            raise LevelSourceError(f"{where}: mark '{mark}' is used twice in the map")
        dx, dy = float(o["fields"].get("dx", 0)), float(o["fields"].get("dy", 0))
        at[mark] = [(x + dx, y + dy) for x, y in (_place(cell, height) for cell in cells[mark])]
        if len(at[mark]) == 1:
            places[mark] = at[mark][0]

    data = []
    for r in range(height):
        for c in range(width):
            name = platform_tile(rows, c, r)
            data.append(ids[name] if name else 0)

    many = {mark for mark, spots in at.items() if len(spots) > 1}
    map_objects, next_id = [], 1
    for o, (x, y) in ((o, spot) for o in objects for spot in at[o["mark"]]):
        if o["type"] == "@":
            continue
        fields = dict(o["fields"])
        fields.pop("dx", None)
        fields.pop("dy", None)
        size = fields.pop("size", None)
        entry = {"id": next_id, "name": o["name"] or (o["type"] if o["type"] in ("SpawnPoint", "Door") else f"{o['type']}{next_id}"),
                 "type": o["type"], "x": 0, "y": 0, "width": 0, "height": 0, "rotation": 0, "visible": True}
        props = []
        if size:
            m = re.fullmatch(r"(\d+(?:\.\d+)?)x(\d+(?:\.\d+)?)", size)
            if not m:
                raise LevelSourceError(f"{where}:{o['line']}: size '{size}' is not WxH")
            w, h = float(m.group(1)), float(m.group(2))
            left, bottom = x - 0.5, y - 0.5
            entry.update(x=left * TILE, y=(height - bottom - h) * TILE, width=w * TILE, height=h * TILE)
            props.append({"name": "BoxCollider2D.size", "type": "string", "value": json.dumps([w, h])})
        else:
            if o["type"] == "Door":
                y -= 0.5
            elif o["type"] == "Barrier":
                y += 0.5
            entry.update(point=True, x=x * TILE, y=(height - y) * TILE)
        for key, value in fields.items():
            props.append(_property(key, value, places, many, height, f"{where}:{o['line']}"))
        if props:
            entry["properties"] = props
        map_objects.append(entry)
        next_id += 1

    # The objects the game draws as tile objects of their icons, so Tiled shows them as they look.
    with open(TILESET, encoding="utf-8") as fh:
        icons_gid = json.load(fh)["tilecount"] + 1
    table = object_icons.sizes()
    map_objects = [object_icons.as_tile_object(o, icons_gid, table) for o in map_objects]
    return {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": False, "width": width, "height": height,
        "tilewidth": TILE, "tileheight": TILE, "nextlayerid": 3, "nextobjectid": next_id,
        "compressionlevel": -1,
        "properties": [{"name": "BlockY", "type": "bool", "value": header["blocky"]}] +
                      ([{"name": "Name", "type": "string", "value": header["name"]}] if header["name"] else []),
        "tilesets": [{"firstgid": 1, "source": "tiles.tsj"}, {"firstgid": icons_gid, "source": "object-icons.tsj"}],
        "layers": [
            {"id": 1, "name": "Ground", "type": "tilelayer", "width": width, "height": height, "x": 0, "y": 0,
             "opacity": 1, "visible": True, "data": data},
            {"id": 2, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
             "opacity": 1, "visible": True, "objects": map_objects},
        ],
    }


def write(source, target, ids=None):
    with open(source, encoding="utf-8") as fh:
        level = build(fh.read(), os.path.relpath(source, ROOT), ids)
    with open(target, "w", encoding="utf-8") as fh:
        json.dump(level, fh, indent=1)
        fh.write("\n")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source", nargs="?")
    parser.add_argument("target", nargs="?")
    parser.add_argument("--all", action="store_true", help="write content/levels/level-NN.tmj for every map")
    args = parser.parse_args(argv)
    try:
        if args.all:
            ids = tile_ids()
            for name in sorted(os.listdir(MAPS)):
                number = re.match(r"(\d+)-.*\.txt$", name)
                if number:
                    write(os.path.join(MAPS, name), os.path.join(LEVELS, f"level-{number.group(1)}.tmj"), ids)
        elif args.source and args.target:
            write(args.source, args.target)
        else:
            parser.error("give SOURCE and TARGET, or --all")
    except LevelSourceError as e:
        print(e, file=sys.stderr)
        return 3
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
