/*
 * Supplies the small skeleton that the tests load: its JSON, its atlas and the two page pictures,
 * written to a temporary folder by writeHero. The numbers in the JSON and atlas are what the tests
 * calculate with, so changing a size, offset or time here changes their expected values.
 */
#pragma once

#include <string>

#include "support/render/HeadlessGL.h"

namespace skeleton_testing {

// A hero with a body and an arm: "idle" (1 s), "wave" (0.5 s, a "step" event at 0.25 s).
inline const char* kHeroJson = R"({
  "skeleton": {"width": 60, "height": 100},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 40},
    {"name": "arm", "parent": "body", "x": 20, "rotation": 90}
  ],
  "slots": [
    {"name": "bodySlot", "bone": "body", "attachment": "body"},
    {"name": "armSlot", "bone": "arm", "attachment": "arm"}
  ],
  "skins": {"default": {
    "bodySlot": {"body": {"x": 10, "y": 5, "width": 40, "height": 60}},
    "armSlot": {"arm": {"width": 10, "height": 20, "scaleX": 2}}
  }},
  "events": {"step": {"int": 1, "float": 0.25, "string": "left"}},
  "animations": {
    "idle": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 10}]}}},
    "wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30}]}},
             "events": [{"time": 0.25, "name": "step", "int": 7, "string": "right"}]}
  }
})";

// Two pages; the first is named on the first line.
inline const char* kHeroAtlas =
    "hero.png\nsize: 64, 64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "body\n  rotate: false\n  xy: 0, 0\n  size: 40, 60\n  orig: 40, 60\n  offset: 0, 0\n  index: -1\n"
    "\nhero2.png\nsize: 16, 32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "arm\n  rotate: false\n  xy: 0, 0\n  size: 10, 20\n  orig: 10, 20\n  offset: 0, 0\n  index: -1\n";

// Writes hero.json, hero.atlas and its page pictures under folder + name + "/".
inline void writeHero(const mibbo::testing::TempFolder& folder, const std::string& name) {
  // The folder has to exist first, since fopen creates a file but no directories.
  std::filesystem::create_directories(folder.path() / name);
  // Binary mode writes the text byte for byte, without line-end conversion.
  auto write = [&](const std::string& file, const std::string& text) {
    FILE* out = std::fopen(folder.file(name + "/" + file).c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  };
  // The JSON and atlas are named after the folder, but the pictures keep the page names given in
  // the atlas. For "other" this makes other/other.json next to other/hero.png.
  write(name + ".json", kHeroJson);
  write(name + ".atlas", kHeroAtlas);
  // The picture sizes match the two page sizes in the atlas, 64 x 64 and 16 x 32.
  mibbo::testing::solidImage(64, 64, {0, 200, 0, 255}).saveToFile(folder.file(name + "/hero.png"));
  mibbo::testing::solidImage(16, 32, {0, 0, 200, 255}).saveToFile(folder.file(name + "/hero2.png"));
}

}  // namespace skeleton_testing
