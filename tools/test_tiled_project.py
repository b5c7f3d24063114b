"""The Tiled project, the object types and the terrain set stay in step with the object files.

    python3 -m unittest discover -s tools -p 'test_*.py'
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiled_project  # noqa: E402
from art import object_icons  # noqa: E402


class InStep(unittest.TestCase):
    def test_a_rebuild_writes_the_same_bytes(self):
        for path, text in tiled_project.outputs().items():
            with self.subTest(path=os.path.relpath(path, tiled_project.ROOT)):
                self.assertEqual(tiled_project.read_back(path, text), text, "run python3 tools/tiled_project.py")

    def test_each_object_file_is_a_class_with_its_stops_as_objects_to_pick(self):
        project = tiled_project.project(tiled_project.object_types())
        classes = {t["name"]: t for t in project["propertyTypes"] if t.get("useAs") == ["object", "tile"]}
        self.assertEqual(set(classes), {"SpawnPoint"} | {f[:-5] for f in os.listdir(tiled_project.OBJECTS)})
        members = {m["name"]: m for m in classes["DoubleMover"]["members"]}
        self.assertEqual(members["MoveUpPosition"]["type"], "object")
        self.assertEqual(members["Time"], {"name": "Time", "type": "float", "value": 2.0})
        self.assertNotIn("StartSound", members, "sounds stay in the object's file")
        self.assertEqual([m["name"] for m in classes["Waypoint"]["members"]], ["Order", "Jump", "Wait", "WaitForBots"])
        relay = classes["TriggerEnterAction"]["members"]
        self.assertEqual(relay, [{"name": "actionList", "type": "class", "propertyType": "ActionList", "value": {}}])


class Terrain(unittest.TestCase):
    def test_each_edge_tile_is_where_the_games_rule_puts_it(self):
        ids = {"GroundTopTile": 2, "CornerTopLeftTile": 4, "BackgroundTile": 8, "PillarBodyTile": 20, "DarkBackgroundTile": 9}
        wang = {t["tileid"]: t["wangid"] for t in tiled_project.wang_tiles(ids)}
        # top, top right, right, bottom right, bottom, bottom left, left, top left: 1 is ground
        self.assertEqual(wang[2], [0, 0, 1, 1, 1, 1, 1, 0])
        self.assertEqual(wang[4], [0, 0, 1, 1, 1, 0, 0, 0])
        self.assertEqual(wang[8], [1] * 8)
        self.assertEqual(wang[20], [1, 0, 0, 0, 1, 0, 0, 0])
        self.assertNotIn(9, wang, "the deep rock is painted by hand")


class Icons(unittest.TestCase):
    def test_an_icon_is_centred_on_where_its_object_stands(self):
        looks = object_icons.looks()
        self.assertNotIn("Waypoint", looks, "a route mark draws nothing in the game")
        door = object_icons.icon_pixels(looks["Door"])        # stands on its floor: all above the centre
        button = object_icons.icon_pixels(looks["Button"])    # lies half a unit below its point

        def drawn_rows(pixels):
            return [y for y, row in enumerate(pixels) if any(p[3] for p in row)]

        self.assertEqual((len(door[0]), len(door)), (24, 64))
        self.assertEqual(max(drawn_rows(door)), 31)
        self.assertGreaterEqual(min(drawn_rows(button)), len(button) // 2)

    def test_a_point_of_a_pictured_type_becomes_its_icon_in_place(self):
        table = {"Key": (6, 16, 16)}
        key = {"id": 2, "type": "Key", "point": True, "x": 40.0, "y": 24.0, "width": 0, "height": 0}
        self.assertEqual(object_icons.as_tile_object(key, 26, table),
                         {"id": 2, "type": "Key", "x": 40.0, "y": 24.0, "width": 16, "height": 16, "gid": 32})
        waypoint = {"id": 3, "type": "Waypoint", "point": True, "x": 8.0, "y": 8.0}
        area = {"id": 4, "type": "Key", "x": 8.0, "y": 8.0, "width": 32, "height": 16}
        self.assertIs(object_icons.as_tile_object(waypoint, 26, table), waypoint)
        self.assertIs(object_icons.as_tile_object(area, 26, table), area)
        # An icon drawn again at another size: its object keeps its place, the centre, and takes the size.
        old_key = {"id": 5, "type": "Key", "x": 40.0, "y": 24.0, "width": 12, "height": 12, "gid": 0x80000000 | 32}
        self.assertEqual(object_icons.as_tile_object(old_key, 26, table), dict(old_key, width=16, height=16))

    def test_a_type_keeps_its_tile_id_when_others_come_and_go(self):
        # Maps name an icon by its id: a new type takes the next free one, a type gone leaves its own unused.
        ids = object_icons.tile_ids(["Anvil", "Door", "Key"], {"Barrel": 0, "Door": 1, "Key": 2})
        self.assertEqual(ids, {"Door": 1, "Key": 2, "Anvil": 3})


if __name__ == "__main__":
    unittest.main()
