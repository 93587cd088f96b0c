#!/usr/bin/python3
"""Unit tests of the generator's own logic: pattern expansion and the story checks."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mibbo_assets import catalogues, characters, manifest, pictures, requirements  # noqa: E402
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


if __name__ == "__main__":
    unittest.main()
