"""Checks of the shipped sprite files and of the preview tool's checker.

    python3 -m unittest discover -s tools -p 'test_*.py'
"""
import json
import os
import re
import unittest

import art_preview
from art.colour_keys import KEY_POOL, KeyPacker

ART = art_preview.ART_DIR


def load(name):
    with open(os.path.join(ART, name + ".json"), encoding="utf-8") as fh:
        return json.load(fh)


class ShippedArt(unittest.TestCase):
    def test_every_file_is_sound(self):
        files, problems = art_preview.load_all(ART)
        self.assertEqual(problems, [])
        self.assertEqual(sorted(files), ["backdrops", "characters", "effects", "levels", "objects", "tiles_default", "tiles_first",
                                         "ui"])

    def test_each_theme_has_all_platform_tiles_and_they_are_16px(self):
        for theme in ("default", "first"):
            data = load("tiles_" + theme)
            self.assertEqual(list(data["palettes"]), [theme])
            self.assertEqual(list(data["sprites"]), art_preview.TILE_NAMES)
            for name, s in data["sprites"].items():
                self.assertEqual((len(s["rows"][0]), len(s["rows"])), (16, 16), name)

    def test_characters_have_full_clips_from_frame_zero(self):
        data = load("characters")
        frames = {}
        for name, s in data["sprites"].items():
            m = re.fullmatch(r"(\w+?)_(idle|run|jump)_(\d+)", name)
            self.assertIsNotNone(m, name)
            frames.setdefault((m.group(1), m.group(2)), []).append(int(m.group(3)))
            self.assertEqual(s["pivot"], [0.5, 0], name)
        names = {c for c, _ in frames}
        self.assertTrue({"player", "bot1", "bot2", "bot3"} <= names)
        for (char, clip), ns in frames.items():
            self.assertEqual(sorted(ns), list(range(len(ns))), (char, clip))
        for char in names:
            self.assertTrue(2 <= len(frames[(char, "idle")]) <= 4)
            self.assertTrue(4 <= len(frames[(char, "run")]) <= 6)
            self.assertTrue(1 <= len(frames[(char, "jump")]) <= 2)

    def test_shared_drawings_carry_both_theme_palettes(self):
        for name in ("backdrops", "characters", "effects", "levels", "objects", "ui"):
            self.assertEqual(list(load(name)["palettes"]), ["default", "first"], name)

    def test_the_door_keeps_its_outline_while_it_opens_and_its_glow_stands_round_it(self):
        sprites = load("objects")["sprites"]
        frames = ["door_closed"] + ["door_opening_%d" % n for n in range(3)] + ["door_open", "door_finished"]
        shapes = {name: [[c != "." for c in row] for row in sprites[name]["rows"]] for name in frames}
        for name in frames:
            self.assertEqual(shapes[name], shapes["door_closed"], name)
        glow = load("effects")["sprites"]["door_glow"]
        self.assertEqual(glow["pivot"], sprites["door_closed"]["pivot"])
        rows, door = glow["rows"], shapes["door_closed"]
        pad, top = (len(rows[0]) - len(door[0])) // 2, len(rows) - len(door)
        lit = [x for row in rows for x, c in enumerate(row) if c != "."]
        left, right = pad - min(lit), max(lit) - (pad + len(door[0]) - 1)
        self.assertGreaterEqual(min(left, right), 3, "the glow reaches out on both sides")
        self.assertLessEqual(abs(left - right), 1, "the glow stands centred on the door")
        above = next(y for y, row in enumerate(rows) if row.strip("."))
        self.assertGreaterEqual(top - above, 3, "the glow reaches over the arch")

    def test_sample_scene_picks_only_known_tiles(self):
        picked = {art_preview.pick_tile(art_preview.SAMPLE, x, y)
                  for y in range(len(art_preview.SAMPLE)) for x in range(len(art_preview.SAMPLE[0]))}
        picked.discard(None)
        self.assertTrue(picked <= set(art_preview.TILE_NAMES))
        self.assertGreaterEqual(len(picked), 20)


class Packing(unittest.TestCase):
    """The key packer that writes the screens' pictures into a file's one-character keys."""

    def unpack(self, packer, name, theme):
        pal = packer.palettes()[theme]
        return [[pal[c] for c in row] for row in packer.sprites[name]["rows"]]

    def test_every_pixel_reads_back_its_colour_in_each_theme(self):
        day = [["#112233", None], ["#445566", "#112233"]]
        night = [["#aabbcc", "#ddeeff"], ["#aabbcc", "#ddeeff"]]
        packer = KeyPacker(["default", "first"])
        packer.add("s", {"default": day, "first": night})
        self.assertEqual(self.unpack(packer, "s", "default"), day)
        self.assertEqual(self.unpack(packer, "s", "first"), night)
        # one colour by day but two at night needs two keys
        self.assertNotEqual(packer.sprites["s"]["rows"][0][0], packer.sprites["s"]["rows"][1][1])

    def test_a_hand_kept_palette_keeps_its_keys_and_lends_them(self):
        preset = {"default": {".": None, "k": "#000000"}, "first": {".": None, "k": "#ffffff"}}
        packer = KeyPacker(["default", "first"], preset=preset)
        packer.add("s", {"default": [["#000000", "#000000"]], "first": [["#ffffff", "#000000"]]})
        row = packer.sprites["s"]["rows"][0]
        self.assertEqual(row[0], "k")
        self.assertNotIn(row[1], "k.")
        self.assertEqual(packer.palettes()["first"]["k"], "#ffffff")

    def test_too_many_colours_for_one_file_are_refused(self):
        colours = [["#%06x" % n for n in range(len(KEY_POOL) + 1)]]
        with self.assertRaisesRegex(ValueError, "colour sets"):
            KeyPacker(["default"]).add("s", {"default": colours})


class Checker(unittest.TestCase):
    def art(self, rows, palette):
        return {"type": "PixelArt", "pixelsPerUnit": 16, "palettes": {"a": palette},
                "sprites": {"s": {"pivot": [0.5, 0], "rows": rows}}}

    def test_accepts_a_sound_sprite(self):
        self.assertEqual(art_preview.check_art("x.json", self.art(["k.", ".k"], {"k": "#000000", ".": None})), [])

    def test_finds_uneven_rows_missing_keys_and_bad_colours(self):
        problems = art_preview.check_art("x.json", self.art(["kq", "k"], {"k": "#00000g", ".": None}))
        text = "\n".join(problems)
        self.assertIn("rows differ", text)
        self.assertIn("missing from palette", text)
        self.assertIn("bad colour", text)


if __name__ == "__main__":
    unittest.main()
