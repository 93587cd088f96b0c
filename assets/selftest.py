#!/usr/bin/python3
"""Unit tests of the generator's own logic: pattern expansion and the story checks."""
import os
import plistlib
import re
import sys
import tempfile
import unittest

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mibbo_assets import atlas, catalogues, characters, manifest, output, pictures, requirements  # noqa: E402
from mibbo_assets import draw as d  # noqa: E402
from mibbo_assets.rig import Rig  # noqa: E402


class ExpandTest(unittest.TestCase):
    def test_patterns(self):
        sets = {"p": ["a", "b"]}
        cases = [
            ("x{01..03}", ["x01", "x02", "x03"]),
            ("x{9..11}", ["x9", "x10", "x11"]),
            ("lv1{,_}.png", ["lv1.png", "lv1_.png"]),
            ("{$p}/{$p}.json", ["a/a.json", "b/b.json"]),
            ("{$p}{1..2}", ["a1", "a2", "b1", "b2"]),
        ]
        for pattern, expected in cases:
            self.assertEqual(manifest.expand(pattern, sets), expected, pattern)

    def test_fields_pair_with_keys(self):
        m = manifest.Manifest({"sets": {}, "groups": [{"group": "g", "layouts": {
            "a.json": {"pill{1..3}": {"kind": "ImageView", "parent": "box", "tag": "{1..3}"}}}}]})
        nodes = m.layouts["a.json"]["nodes"]
        self.assertEqual([nodes["pill%d" % i]["tag"] for i in (1, 2, 3)], [1, 2, 3])
        self.assertEqual(nodes["pill2"]["parent"], "box")


class StoryCheckTest(unittest.TestCase):
    def setUp(self):
        self.m = manifest.load()

    def problems(self, stories):
        return requirements.problems(stories, catalogues.patient_of_story, self.m, catalogues.TOOLS_WITH_CLASS)

    def test_the_catalogue_is_sound(self):
        self.assertEqual(self.problems(catalogues.STORIES), [])

    def test_faults_are_found(self):
        cases = [
            (7, "no tool class"),
            (23, "needs a bone of ['nail#']"),
            (12, "made for the models"),
            (42, "made for the patients"),
        ]
        for tool, expected in cases:
            stories = list(catalogues.STORIES)
            story, model, bed, tools = stories[0]
            stories[0] = (story, model, bed, [tool] + tools[1:])
            found = self.problems(stories)
            self.assertTrue(any(expected in p for p in found), (tool, found))

    def test_an_unused_tool_is_found(self):
        stories = [s for s in catalogues.STORIES if 13 not in s[3]]
        self.assertIn("tool 13 is used by no story", self.problems(stories))


class PictureBoundsTest(unittest.TestCase):
    def border_alpha(self, path):
        """The highest opacity on the outermost rows and columns of a picture."""
        w, h, painter = pictures.find(path)
        cv = d.Canvas(w, h)
        painter(cv)
        cv.surface.flush()
        data, stride = cv.surface.get_data(), cv.surface.get_stride()
        alpha = lambda x, y: data[y * stride + x * 4 + 3]  # noqa: E731 (ARGB32, little endian)
        edge = [(x, y) for x in range(cv.w) for y in (0, cv.h - 1)]
        edge += [(x, y) for y in range(cv.h) for x in (0, cv.w - 1)]
        return max(alpha(x, y) for x, y in edge)

    def test_round_shapes_are_not_cut_by_their_canvas(self):
        paths = ("game/title/play.png", "game/title/cloud1.png", "game/title/cloud2.png", "game/hall/thought.png",
                 "game/ui/heart_Get.png", "game/ui/heart_Drop.png", "game/ui/heart_back.png",
                 "game/ui/heart_frame.png", "game/upgrade/lv6.png", "game/upgrade/lv6_.png")
        for path in paths:
            self.assertEqual(self.border_alpha(path), 0, path)


class EyeGlanceTest(unittest.TestCase):
    def test_pupils_glance_within_the_eye_whites(self):
        # translate keys are added to the setup place, so they must be small offsets
        rig = Rig("model", 420, 520)
        characters.Character(rig, "vampire", 1.0).build()
        characters.patient_animations(rig)
        for side in ("z", "y"):
            keys = rig.animations["aniIdle03"]["bones"]["eye" + side]["translate"]
            self.assertLessEqual(max(abs(k["x"]) + abs(k["y"]) for k in keys), 10, side)


class AtlasTest(unittest.TestCase):
    def test_boxes_lie_on_their_pages_without_overlapping(self):
        boxes = [("b%02d" % i, 30 + (i * 37) % 90, 20 + (i * 53) % 70) for i in range(60)]
        pages = atlas.pack(boxes, limit=256)
        self.assertGreater(len(pages), 1)
        size = {name: (w, h) for name, w, h in boxes}
        placed = [(n, x, y) for _w, _h, page in pages for n, x, y in page]
        self.assertEqual(sorted(n for n, _x, _y in placed), sorted(size))
        for width, height, page in pages:
            rects = [(x, y, x + size[n][0], y + size[n][1]) for n, x, y in page]
            self.assertTrue(all(r[2] <= width <= 256 and r[3] <= height <= 256 for r in rects))
            self.assertEqual(max(r[2] for r in rects), width)  # cropped to what the page holds
            for i, a in enumerate(rects):
                for b in rects[i + 1:]:
                    self.assertFalse(a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3], (a, b))
        with self.assertRaises(ValueError):
            atlas.pack([("huge", 300, 10)], limit=256)

    def test_families_follow_what_one_screen_shows(self):
        levels = catalogues.level_records()
        patients = ["vampire", "boy"]
        cases = [
            ("game/hall/groundup1.png", {"hall"}, "hall-level1"),
            ("game/hall/chairup2.png", {"hall"}, "hall-level2"),
            ("game/skeleton/room/room2.png", {"hall"}, "hall-level4"),
            ("game/hall/counterfront3.png", {"hall"}, "hall-level6"),
            ("game/hall/task.png", {"hall"}, "hall"),
            ("game/skeleton/vampireIll/vampireIll.png", {"hall"}, "hall-patients"),
            ("game/treat/ground/lv2_leftup.png", {"treat"}, "treat-2"),
            ("game/prepare/vampire01.png", {"prepare"}, "prepare-vampire"),
            ("game/prepare/card.png", {"prepare"}, "prepare"),
            ("game/task/vampire_normal.png", {"task"}, "task-patients"),
            ("game/treat/quilt/boy_hand.png", {"treat"}, "treat-boy"),
            ("game/skeleton/mibbo/mibbo.png", {"cloth"}, "doctor"),
            ("game/cloth/cloth/image/cloth00_body.png", {"cloth"}, "doctor"),
            ("game/cloth/hat/image/hat03.png", {"cloth"}, "doctor"),
            ("game/cloth/cloth/image/cloth03_arml.png", {"cloth"}, "doctor"),
            ("game/cloth/hat/icon/hat03.png", {"cloth"}, "cloth-icons"),
            ("game/treat/tools/p24/tool.png", {"tools"}, "tools-p24"),
            ("game/treat/tools/p24/heart.png", {"tools", "treat"}, "tools-p24"),
            ("game/treat/tools/list_slot.png", {"tools"}, "tools-small"),
            ("game/treat/xray/film.png", {"tools"}, "tools-xray"),
            ("game/ui/heart_Get.png", {"hall", "task"}, "shared"),
        ]
        for path, groups, family in cases:
            self.assertEqual(atlas.family_of(path, groups, (120, 120), patients, levels), family, path)

    def test_a_tool_with_a_large_picture_keeps_its_small_ones_on_its_page(self):
        sizes = {"game/treat/tools/p01/box.png": (300, 150), "game/treat/tools/p01/tip.png": (24, 24),
                 "game/treat/tools/p02/tool.png": (120, 120), "game/treat/tools/tray.png": (140, 130),
                 "game/treat/tools/p03/a.png": (180, 180), "game/treat/tools/p03/b.png": (180, 180),
                 "game/treat/bandage/a.png": (180, 180), "game/treat/bandage/b.png": (180, 180),
                 "game/treat/acne/acne1.png": (60, 60)}
        found = atlas.families({path: {"tools"} for path in sizes}, sizes.get)
        self.assertEqual(found, {
            "tools-p01": ["game/treat/tools/p01/box.png", "game/treat/tools/p01/tip.png"],
            "tools-bandage": ["game/treat/bandage/a.png", "game/treat/bandage/b.png"],
            "tools-small": ["game/treat/acne/acne1.png", "game/treat/tools/p02/tool.png",
                            "game/treat/tools/p03/a.png", "game/treat/tools/p03/b.png",
                            "game/treat/tools/tray.png"]})

    def test_pages_repeat_edge_pixels_and_clear_pictures_keep_no_rectangle(self):
        with tempfile.TemporaryDirectory() as out:
            red = d.Canvas(3, 2)
            red.ctx.set_source_rgb(1, 0, 0)
            red.ctx.paint()
            output.write(out, "p/red.png", red.png())
            output.write(out, "p/clear.png", d.Canvas(4, 4).png())
            lists = atlas.write_family(out, "test", ["p/red.png", "p/clear.png"])
            self.assertEqual(lists, ["atlas/test-1.plist"])
            page = cairo.ImageSurface.create_from_png(os.path.join(out, "atlas/test-1.png"))
            with open(os.path.join(out, lists[0]), "rb") as f:
                frames = plistlib.load(f)["frames"]
            self.assertTrue(frames["p/clear.png"]["frame"].endswith("{0,0}}"))
            self.assertEqual(frames["p/clear.png"]["sourceSize"], "{4,4}")
            x, y = (int(v) for v in re.findall(r"\d+", frames["p/red.png"]["frame"])[:2])
            data, stride = page.get_data(), page.get_stride()
            pixel = lambda px, py: bytes(data[py * stride + px * 4:py * stride + px * 4 + 4])  # noqa: E731
            inside = pixel(x, y)
            self.assertEqual(inside[3], 255)
            for px, py in ((x - 1, y - 1), (x + 3, y), (x, y + 2), (x + 3, y + 2)):  # the one-pixel border
                self.assertEqual(pixel(px, py), inside, (px, py))


    def test_pictures_pack_trimmed_to_what_they_show_and_skeleton_pages_whole(self):
        with tempfile.TemporaryDirectory() as out:
            dot = d.Canvas(20, 10)  # shows x 4..9, y 2..4: one clear pixel is kept around it
            dot.ctx.rectangle(4, 2, 6, 3)
            dot.ctx.set_source_rgb(0, 1, 0)
            dot.ctx.fill()
            for name in ("p/dot.png", "p/page.png"):
                output.write(out, name, dot.png())
            lists = atlas.write_family(out, "test", ["p/dot.png", "p/page.png"], whole={"p/page.png"})
            with open(os.path.join(out, lists[0]), "rb") as f:
                frames = plistlib.load(f)["frames"]
            numbers = lambda text: [float(v) for v in re.findall(r"-?[\d.]+", text)]  # noqa: E731
            dot_frame, page_frame = frames["p/dot.png"], frames["p/page.png"]
            self.assertEqual(numbers(dot_frame["frame"])[2:], [8, 5])
            self.assertEqual(numbers(dot_frame["offset"]), [3 + 4 - 10, 5 - 1 - 2.5])  # centres, y up
            self.assertEqual(dot_frame["sourceSize"], "{20,10}")
            self.assertEqual(numbers(page_frame["frame"])[2:], [20, 10])
            self.assertEqual(numbers(page_frame["offset"]), [0, 0])
            page = cairo.ImageSurface.create_from_png(os.path.join(out, "atlas/test-1.png"))
            x, y = (int(v) for v in numbers(dot_frame["frame"])[:2])
            data, stride = page.get_data(), page.get_stride()
            alpha = lambda px, py: data[py * stride + px * 4 + 3]  # noqa: E731
            self.assertEqual([alpha(x + i, y + 2) for i in range(8)], [0] + [255] * 6 + [0])


if __name__ == "__main__":
    unittest.main()
