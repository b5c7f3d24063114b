"""Checks of the level bootstrapping tool.

    python3 -m unittest discover -s tools -p 'test_*.py'
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels"))
import make_level  # noqa: E402

ROWS = [
    "#.....#",
    "#.###.#",
    "#..#..#",
    "#######",
]


def source(rows, objects, blocky="true"):
    return f"blocky: {blocky}\nmap:\n" + "\n".join(rows) + "\nobjects:\n" + "\n".join(objects) + "\n"


class Tiles(unittest.TestCase):
    def test_a_cell_takes_its_tile_from_its_open_sides(self):
        cases = [
            ((2, 1), "SmallTopLeftTile"), ((3, 1), "GroundTopTile"), ((4, 1), "SmallTopRightTile"),
            ((3, 2), "PillarBodyTile"), ((2, 2), "SmallDownLeftTile"), ((4, 2), "SmallDownRightTile"),
            ((3, 3), "PillarDotTopCorner"), ((0, 1), "GroundRightTile"),
            ((0, 0), "CornerTopRightTile"),   # above the map is sky, beside it rock
            ((1, 0), ""),
        ]
        for (c, r), tile in cases:
            with self.subTest(cell=(c, r)):
                self.assertEqual(make_level.platform_tile(ROWS, c, r), tile)

    def test_the_ground_layer_holds_the_tileset_ids_of_those_tiles(self):
        ids = make_level.tile_ids()
        level = make_level.build(source(["#S.D#", "#####"], ["S SpawnPoint", "D Door"]), ids=ids)
        data = level["layers"][0]["data"]
        # Under the walls' feet the floor turns the inner corners.
        self.assertEqual(data[5:10], [ids["RightDotTopCorner"], ids["GroundTopTile"], ids["GroundTopTile"],
                                      ids["GroundTopTile"], ids["LeftDotTopCorner"]])
        self.assertEqual(data[1:4], [0, 0, 0])


class Objects(unittest.TestCase):
    def build(self, rows, objects):
        level = make_level.build(source(rows, objects))
        return {o["name"]: o for o in level["layers"][1]["objects"]}, level

    def test_objects_stand_where_the_game_expects_them(self):
        objects, level = self.build(
            ["#.......#", "#S.k|.aD#", "#########"],
            ["S SpawnPoint", "k Key Key1 dy=0.5", "| Barrier Barrier1", "D Door",
             'a TriggerEnterAction Gate size=2x1.5 actionList=[{"target":"Barrier1","operation":"Execute"}]'])
        height = level["height"] * 16
        self.assertEqual((objects["SpawnPoint"]["x"], height - objects["SpawnPoint"]["y"]), (1.5 * 16, 1.5 * 16))
        self.assertEqual(height - objects["Key1"]["y"], 2 * 16)          # shifted half a tile up
        self.assertEqual(height - objects["Barrier1"]["y"], 2 * 16)      # its lower half in the cell
        self.assertEqual(height - objects["Door"]["y"], 1 * 16)          # at the floor
        gate = objects["Gate"]
        self.assertEqual((gate["x"], gate["y"], gate["width"], gate["height"]), (6 * 16, height - 2.5 * 16, 32, 24))
        self.assertIn({"name": "BoxCollider2D.size", "type": "string", "value": "[2.0, 1.5]"}, gate["properties"])
        self.assertIn({"name": "actionList", "type": "string",
                       "value": '[{"target":"Barrier1","operation":"Execute"}]'}, gate["properties"])

    def test_field_values_take_their_types_and_marks_their_places(self):
        objects, _ = self.build(
            ["#.....#", "#S.L.l#", "#######"],
            ["S SpawnPoint", "L LoopMover Ferry MoveUpPosition=@L MoveDownPosition=@l Time=3 Flag=true Note=slow",
             "l @ dy=0.25"])
        props = {p["name"]: (p["type"], p["value"]) for p in objects["Ferry"]["properties"]}
        self.assertEqual(props, {"MoveUpPosition": ("string", "[3.5, 1.5]"), "MoveDownPosition": ("string", "[5.5, 1.75]"),
                                 "Time": ("float", 3.0), "Flag": ("bool", True), "Note": ("string", "slow")})

    def test_mistakes_name_the_source_and_the_mark(self):
        cases = [
            (["#S.x#", "#####"], ["S SpawnPoint"], "mark 'x' in the map has no object"),
            (["#S..#", "#####"], ["S SpawnPoint", "k Key"], "mark 'k' is not in the map"),
            (["#S.L#", "#####"], ["S SpawnPoint", "L LoopMover Lift MoveUpPosition=@q"], "names the mark 'q'"),
            (["#S.a#", "#####"], ["S SpawnPoint", "a TriggerEnterAction A actionList=[{]"], "is not JSON"),
        ]
        for rows, objects, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(make_level.LevelSourceError) as caught:
                    make_level.build(source(rows, objects), "maps/x.txt")
                self.assertIn(message, str(caught.exception))
                self.assertIn("maps/x.txt", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
