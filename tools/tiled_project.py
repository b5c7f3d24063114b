#!/usr/bin/env python3
"""Writes what Tiled needs to know of the game, from the game's own object files.

    python3 tools/tiled_project.py            # writes the files below
    python3 tools/tiled_project.py --check    # says which of them are out of step, exit 1
    python3 tools/tiled_project.py --icons content/levels/level-07.tmj   # shows a map's objects as icons

- content/tagalong.tiled-project: the project a designer opens. Its custom types: the enum
  ObjectClass of every object type, one class per type (used as an object class from Tiled 1.9)
  with the fields a designer sets and their defaults, and the classes Action and ActionList of a
  relay's calls. content/objecttypes.json holds the same object types for Tiled 1.8, which fills
  its Type box from that file.
- content/levels/tiles.tsj: its terrain set "Ground", so that ground painted with Tiled's terrain
  brush takes the edge tiles the game's own rule picks (tools/levels/make_level.py).
- content/levels/object-icons.tsj and its pictures: each object type that the game draws, drawn
  from its own sprites (tools/art/object_icons.py), so a level shows in Tiled as it plays.

The object types are the files of content/templates/objects/ and SpawnPoint. A field shows in Tiled
as a designer sets it: a stop (a field named ...Position) as an object to pick, a point a mover
goes to; a number, flag or word as itself; an action list as up to ACTION_SLOTS calls, each a target
picked with the object picker and an operation. What an object looks like, sounds like and how
big its body is stays in its file.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(HERE, "levels"))
sys.path.insert(0, HERE)
import make_level  # noqa: E402
from art import object_icons  # noqa: E402

CONTENT = os.path.join(ROOT, "content")
OBJECTS = os.path.join(CONTENT, "templates", "objects")
PROJECT = os.path.join(CONTENT, "tagalong.tiled-project")
OBJECT_TYPES = os.path.join(CONTENT, "objecttypes.json")
TILESET = os.path.join(CONTENT, "levels", "tiles.tsj")

SPAWN_POINT = "SpawnPoint"
ACTION_SLOTS = 4
# Components that give an object its looks, sounds and body rather than what it does.
LOOKS = {"BoxCollider2D", "Rigidbody2D", "SpriteRenderer", "SpriteThemeSetter", "ButtonLook",
         "ButtonLookThemeSetter", "DoorLook", "KeySparkle"}
# Colours of the objects in Tiled's view, by what they are.
COLOURS = {SPAWN_POINT: "#ff3d9be9", "Door": "#ffd9455f", "Key": "#fff5c542", "Waypoint": "#ff9aa4b5",
           "Stop": "#ff6dbe5a"}
MOVER_COLOUR, RELAY_COLOUR, SOLID_COLOUR = "#ff6dbe5a", "#ffb36be0", "#ff8a5a2b"


def object_types():
    """[(type, the object file's JSON or None)], SpawnPoint first, then by name."""
    types = [(SPAWN_POINT, None)]
    for name in sorted(os.listdir(OBJECTS)):
        if name.endswith(".json"):
            with open(os.path.join(OBJECTS, name), encoding="utf-8") as fh:
                types.append((name[:-5], json.load(fh)))
    return types


def is_asset(value):
    return isinstance(value, str) and ("#" in value or value.endswith((".wav", ".ogg", ".png", ".json")))


def property_of(name, value):
    """The Tiled property a field shows as, or None for a field left to the object's file."""
    if name == "actionList":
        return {"name": name, "type": "class", "propertytype": "ActionList", "value": {}}
    if name.endswith("Position") and (isinstance(value, (int, float)) or isinstance(value, list)):
        return {"name": name, "type": "object", "value": 0}
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    if isinstance(value, str) and not is_asset(value):
        return {"name": name, "type": "string", "value": value}
    if isinstance(value, list) and value and all(isinstance(v, (int, float)) for v in value):
        return {"name": name, "type": "string", "value": json.dumps(value)}
    return None


def fields_of(template):
    """The properties of an object type, in the order its file gives its fields."""
    properties, seen = [], set()
    for component in (template or {}).get("components", []):
        if component.get("type") in LOOKS:
            continue
        for name, value in component.items():
            if name in ("type", "index") or name in seen:
                continue
            prop = property_of(name, value)
            if prop:
                seen.add(name)
                properties.append(prop)
    return properties


def colour_of(name, template):
    if name in COLOURS:
        return COLOURS[name]
    kinds = {c.get("type") for c in (template or {}).get("components", [])}
    if "Rigidbody2D" in kinds:
        return MOVER_COLOUR
    if any(k.startswith("Trigger") for k in kinds):
        return RELAY_COLOUR
    return SOLID_COLOUR


def member(prop):
    m = {"name": prop["name"], "type": prop["type"], "value": prop["value"]}
    if "propertytype" in prop:
        m["propertyType"] = prop["propertytype"]
    return m


def project(types):
    property_types = [
        {"id": 1, "name": "ObjectClass", "type": "enum", "storageType": "string",
         "values": [name for name, _ in types], "valuesAsFlags": False},
        {"id": 2, "name": "Action", "type": "class", "useAs": ["property"], "color": "#ffa0a0a4",
         "members": [{"name": "target", "type": "object", "value": 0},
                     {"name": "operation", "type": "string", "value": ""}]},
        {"id": 3, "name": "ActionList", "type": "class", "useAs": ["property"], "color": "#ffa0a0a4",
         "members": [{"name": str(i), "type": "class", "propertyType": "Action", "value": {}}
                     for i in range(1, ACTION_SLOTS + 1)]},
    ]
    for number, (name, template) in enumerate(types, start=4):
        property_types.append({"id": number, "name": name, "type": "class", "useAs": ["object", "tile"],
                               "color": colour_of(name, template), "drawFill": True,
                               "members": [member(p) for p in fields_of(template)]})
    return {"automappingRulesFile": "", "commands": [], "extensionsPath": "extensions", "folders": ["."],
            "objectTypesFile": "objecttypes.json", "propertyTypes": property_types}


def tiled_18_object_types(types):
    # Tiled 1.8 writes these colours without their alpha.
    return [{"name": name, "color": "#" + colour_of(name, template)[3:], "properties": fields_of(template)}
            for name, template in types]


# The eight neighbours of a cell in the order of a Tiled wang id: top, top right, right, bottom
# right, bottom, bottom left, left, top left.
NEIGHBOURS = [(0, -1), (1, -1), (1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1)]


def wang_tiles(ids):
    """For each ground tile make_level picks, the wang id of the neighbourhood that picks it with
    the most ground around: an edge is ground where the neighbour is, a corner where both its edges
    and the cell across it are."""
    best = {}
    for mask in range(256):
        solid = {NEIGHBOURS[i]: bool(mask >> i & 1) for i in range(8)}
        # A 5x5 block, rock beyond the 3x3, so that only the eight neighbours decide.
        rows = ["#####", "#####", "#####", "#####", "#####"]
        rows = [list(r) for r in rows]
        for (dc, dr), ground in solid.items():
            rows[2 + dr][2 + dc] = "#" if ground else "."
        rows = ["".join(r) for r in rows]
        tile = make_level.ground_tile(rows, 2, 2)
        if tile not in ids or tile == "DarkBackgroundTile":
            continue
        wang = []
        for i, (dc, dr) in enumerate(NEIGHBOURS):
            if dc and dr:
                wang.append(int(solid[(dc, dr)] and solid[(dc, 0)] and solid[(0, dr)]))
            else:
                wang.append(int(solid[(dc, dr)]))
        if not any(wang):
            continue   # a lone block looks like no ground at all
        if tile not in best or sum(wang) > sum(best[tile]):
            best[tile] = wang
    best["BackgroundTile"] = [1] * 8   # inside the ground; the darker rock further in is painted by hand
    return sorted(({"tileid": ids[tile], "wangid": wang} for tile, wang in best.items()), key=lambda t: t["tileid"])


def tileset_with_terrain(tileset):
    ids = {}
    for tile in tileset["tiles"]:
        for p in tile.get("properties", []):
            if p["name"] == "name":
                ids[p["value"]] = tile["id"]
    out = {k: v for k, v in tileset.items() if k != "wangsets"}
    out["wangsets"] = [{"name": "Ground", "type": "mixed", "tile": ids["GroundTopTile"],
                        "colors": [{"name": "Ground", "color": "#ff8a5a2b", "tile": ids["GroundTopTile"],
                                    "probability": 1}],
                        "wangtiles": wang_tiles(ids)}]
    return out


def dumped(value):
    return json.dumps(value, indent=2, ensure_ascii=False) + "\n"


def outputs():
    types = object_types()
    with open(TILESET, encoding="utf-8") as fh:
        tileset = json.load(fh)
    out = {PROJECT: dumped(project(types)), OBJECT_TYPES: dumped(tiled_18_object_types(types)),
           TILESET: dumped(tileset_with_terrain(tileset))}
    icons = object_icons.icons()
    out[object_icons.TILESET] = dumped(object_icons.tileset(icons))
    for _, _, image, png, _, _ in icons:
        out[os.path.join(os.path.dirname(object_icons.TILESET), image)] = png
    return out


def read_back(path, like):
    """A file as it is now, text or bytes like what would be written; None when missing."""
    if not os.path.exists(path):
        return None
    if isinstance(like, bytes):
        with open(path, "rb") as fh:
            return fh.read()
    with open(path, encoding="utf-8") as fh:
        return fh.read()


def _layers(layers):
    for layer in layers:
        yield layer
        yield from _layers(layer.get("layers", []))


def with_icons(level, map_path):
    """A JSON map whose point objects of a type the game draws become tile objects of its icon, at
    the same place, the icon tileset added to the map's tilesets if it is not there yet."""
    source = os.path.relpath(object_icons.TILESET, os.path.dirname(os.path.abspath(map_path))).replace(os.sep, "/")
    entry = next((t for t in level["tilesets"] if t.get("source") == source), None)
    if entry is None:
        end = 1
        for t in level["tilesets"]:
            tileset = t
            if "source" in t:
                with open(os.path.join(os.path.dirname(map_path), t["source"]), encoding="utf-8") as fh:
                    tileset = json.load(fh)
            end = max(end, t["firstgid"] + tileset["tilecount"])
        entry = {"firstgid": end, "source": source}
        level["tilesets"].append(entry)
    table = object_icons.sizes()
    for layer in _layers(level["layers"]):
        if "objects" in layer:
            layer["objects"] = [object_icons.as_tile_object(o, entry["firstgid"], table) for o in layer["objects"]]
    return level


def show_icons(paths):
    for path in paths:
        with open(path, encoding="utf-8") as fh:
            level = json.load(fh)
        with open(path, "w", encoding="utf-8") as fh:
            json.dump(with_icons(level, path), fh, indent=1)
            fh.write("\n")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="say which files are out of step; write nothing")
    parser.add_argument("--icons", nargs="+", metavar="MAP",
                        help="turn the point objects of these JSON maps into tile objects of their icons, in place")
    args = parser.parse_args(argv)
    if args.icons:
        show_icons(args.icons)
        return 0
    stale = []
    for path, text in outputs().items():
        if read_back(path, text) == text:
            continue
        stale.append(os.path.relpath(path, ROOT))
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as fh:
                fh.write(text if isinstance(text, bytes) else text.encode("utf-8"))
    if args.check and stale:
        print("out of step with content/templates/objects (run python3 tools/tiled_project.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
