/*
 * Supplies a small atlas, a three-bone skeleton and a reader that joins the two, so that tests can
 * work from JSON text with no files or textures. A test passes kSkeletonJson or its own JSON to
 * readSkeleton, checks the result for null, and then builds a Skeleton on it. The returned data
 * holds the atlas as well, so the caller has one object to keep alive.
 */
#pragma once

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine::skeleton::testing {

// A 64x64 page with two regions.
inline const char* kAtlasText = R"(
body.png
size: 64, 64
format: RGBA8888
filter: Linear,Linear
repeat: none
head
  rotate: false
  xy: 0, 0
  size: 32, 32
  orig: 32, 32
  offset: 0, 0
  index: -1
arm
  rotate: true
  xy: 32, 0
  size: 16, 32
  orig: 16, 32
  offset: 0, 0
  index: -1
)";

// Reads skeleton JSON against kAtlasText (pages are not loaded); null when it does not read.
inline RefPtr<SkeletonData> readSkeleton(const std::string& json) {
  // The callback reports success for the page without giving it a texture, so reading needs no
  // picture file.
  RefPtr<Atlas> atlas = Atlas::createFromText(kAtlasText, "", [](AtlasPage&) { return true; });
  AtlasAttachmentLoader loader(*atlas);
  RefPtr<SkeletonData> data = SkeletonJson(loader).readSkeletonData(json);
  // Region attachments point at regions inside the atlas. The local reference ends with this
  // function, so the data must hold its own. Refused JSON gives null data, hence the test.
  if (data) data->atlas = atlas;
  // Releases what reading left in the autorelease pool. The data and atlas survive because RefPtrs
  // hold them.
  AutoreleasePool::current().drain();
  return data;
}

// A chain root -> upper -> lower, a slot on each of the two upper bones and a few animations.
inline const char* kSkeletonJson = R"({
  "skeleton": {"hash": "h1", "spine": "3.6.53", "width": 100, "height": 200},
  "bones": [
    {"name": "root"},
    {"name": "upper", "parent": "root", "length": 50, "x": 10, "rotation": 90},
    {"name": "lower", "parent": "upper", "length": 40, "x": 50, "rotation": -90, "scaleX": 2}
  ],
  "slots": [
    {"name": "headSlot", "bone": "upper", "attachment": "head"},
    {"name": "armSlot", "bone": "lower", "color": "ff000080", "attachment": "arm"}
  ],
  "skins": {"default": {
    "headSlot": {"head": {"x": 0, "y": 0, "width": 32, "height": 32},
                 "head2": {"name": "head", "width": 16, "height": 16}},
    "armSlot": {"arm": {"width": 16, "height": 32}}
  }},
  "events": {"hit": {"int": 3, "float": 0.5, "string": "setup"}, "step": {}},
  "animations": {
    "swing": {"bones": {"upper": {"rotate": [
      {"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "hold": {"bones": {"upper": {"rotate": [{"time": 0, "angle": -90}, {"time": 2, "angle": -90}]}}},
    "blink": {"slots": {"headSlot": {"attachment": [
      {"time": 0, "name": "head"}, {"time": 0.5, "name": "head2"}, {"time": 0.75, "name": null}]}}},
    "walk": {
      "bones": {"upper": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 10, "y": 0}]}},
      "events": [{"time": 0, "name": "step"}, {"time": 0.5, "name": "hit", "int": 7, "string": "mid"},
                 {"time": 1, "name": "step"}]
    }
  }
})";

}  // namespace engine::skeleton::testing
