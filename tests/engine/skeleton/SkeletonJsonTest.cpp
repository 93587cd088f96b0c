/*
 * Checks how skeleton JSON becomes setup data: bones, slots, skins, events and animations. Most
 * tests go through readSkeleton, which supplies the atlas; the scale test builds its own loader
 * because it needs a factor other than the default. Bad input falls into two groups. A broken
 * structure, such as an unknown parent bone, gives null, while an odd value inside a sound
 * structure falls back or is dropped, and the rest still loads.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include "SkeletonFixtures.h"
#include "engine/skeleton/BoundingBoxAttachment.h"
#include "engine/skeleton/RegionAttachment.h"

namespace engine::skeleton {
namespace {

using testing::kSkeletonJson;
using testing::readSkeleton;

TEST(SkeletonJsonTest, ReadsSetupPoseSkinsAndEvents) {
  auto data = readSkeleton(kSkeletonJson);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->hash, "h1");
  EXPECT_EQ(data->version, "3.6.53");
  EXPECT_FLOAT_EQ(data->height, 200);
  ASSERT_EQ(data->bones.size(), 3u);
  // Bones keep the order of the file, so index 1 is "upper", the parent of "lower".
  EXPECT_EQ(data->bones[2].parentIndex, 1);
  EXPECT_FLOAT_EQ(data->bones[2].scaleX, 2);
  const SlotData& arm = data->slots[data->findSlotIndex("armSlot")];
  // The colour "ff000080" is read as red, green, blue, alpha. Hex 80 is 128, which gives an alpha
  // of about 0.502.
  EXPECT_FLOAT_EQ(arm.color.r, 1);
  EXPECT_FLOAT_EQ(arm.color.g, 0);
  EXPECT_NEAR(arm.color.a, 128 / 255.0f, 1e-6);
  ASSERT_TRUE(data->defaultSkin);
  // The attachment keeps its key as its name; "name" picks the region.
  const auto* head2 = static_cast<const RegionAttachment*>(
      data->defaultSkin->findAttachment(0, "head2"));
  ASSERT_TRUE(head2);
  EXPECT_EQ(head2->name(), "head2");
  EXPECT_EQ(head2->path, "head");
  // The pointers are compared: the attachment refers to the atlas's own region, not a copy.
  EXPECT_EQ(head2->region(), data->atlas->findRegion("head"));
  const EventData& hit = *data->findEvent("hit");
  EXPECT_EQ(hit.intValue, 3);
  EXPECT_EQ(hit.stringValue, "setup");
  // Both keys of "hold" have the same angle, yet the duration is still the time of the later key,
  // 2 s.
  EXPECT_FLOAT_EQ(data->findAnimation("hold")->duration(), 2);
  EXPECT_EQ(data->findAnimation("missing"), nullptr);
}

TEST(SkeletonJsonTest, ScaleAppliesToLengthsAndPlacesButNotAngles) {
  RefPtr<Atlas> atlas = Atlas::createFromText(testing::kAtlasText, "", nullptr);
  AtlasAttachmentLoader loader(*atlas);
  RefPtr<SkeletonData> data = SkeletonJson(loader, 0.5f).readSkeletonData(R"({
    "bones": [{"name": "root", "x": 10, "length": 8, "rotation": 30}],
    "slots": [{"name": "s", "bone": "root"}],
    "skins": {"default": {"s": {
      "head": {"x": 4, "width": 32, "height": 16},
      "box": {"type": "boundingbox", "vertexCount": 2, "vertices": [2, 4, 6, 8]}}}},
    "animations": {"a": {"bones": {"root": {"translate": [{"time": 0, "x": 20}]}}}}
  })");
  ASSERT_TRUE(data);
  EXPECT_FLOAT_EQ(data->bones[0].x, 5);
  EXPECT_FLOAT_EQ(data->bones[0].length, 4);
  EXPECT_FLOAT_EQ(data->bones[0].rotation, 30);
  const auto* head = static_cast<const RegionAttachment*>(data->defaultSkin->findAttachment(0, "head"));
  EXPECT_FLOAT_EQ(head->width, 16);
  EXPECT_FLOAT_EQ(head->x, 2);
  const auto* box = static_cast<const BoundingBoxAttachment*>(data->defaultSkin->findAttachment(0, "box"));
  ASSERT_TRUE(box);
  // Box vertices are lengths too, so 2, 4, 6, 8 are halved.
  EXPECT_EQ(box->vertices, (std::vector<float>{1, 2, 3, 4}));
  Skeleton skeleton(*data);
  data->findAnimation("a")->apply(skeleton, 0, false, 1);
  // Translate keys are offsets from the setup pose and are scaled as well: 10 * 0.5 + 20 * 0.5 =
  // 15.
  EXPECT_FLOAT_EQ(skeleton.bones()[0].x, 15);
  // This test bypasses readSkeleton, so it drains the pool itself.
  AutoreleasePool::current().drain();
}

// Covers text that does not parse, a root that is not an object, absent or empty bones, a parent
// or slot bone that does not exist, slots of the wrong type and a bone without a name.
TEST(SkeletonJsonTest, RefusesWhatIsNotASkeleton) {
  const char* cases[] = {
      "",
      "{\"bones\": [",
      "[1, 2]",
      R"({"skeleton": {}})",
      R"({"bones": []})",
      R"({"bones": [{"name": "a", "parent": "nobody"}]})",
      R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "nobody"}]})",
      R"({"bones": [{"name": "a"}], "slots": {"s": 1}})",
      R"({"bones": [{"x": 1}]})",
  };
  for (const char* text : cases) EXPECT_FALSE(readSkeleton(text)) << text;
}

// Values of the wrong type read as their defaults; parts naming what does not exist are left out.
TEST(SkeletonJsonTest, ToleratesOddValues) {
  auto data = readSkeleton(R"({
    "skeleton": "old",
    "bones": [{"name": "root", "x": "12", "rotation": 1e300, "scaleX": null}],
    "slots": [{"name": "s", "bone": "root", "color": "zz00zz00", "attachment": 5}],
    "skins": {"default": {"nobody": {"x": {}}, "s": {"m": {"type": "mesh"}, "h": 3}}},
    "events": {"e": {"int": 1e20, "float": "x"}},
    "animations": {"a": {"bones": {"nobody": {}, "root": {"rotate": [{"time": 1}, 7, {"time": 0,
      "curve": "bogus"}]}}, "slots": {"s": {"color": [{"time": 0, "color": 5}]}},
      "events": [{"time": 0, "name": "unknown"}], "draworder": [{"time": 0, "offsets": 3}]},
      "b": 12}
  })");
  ASSERT_TRUE(data);
  EXPECT_FLOAT_EQ(data->bones[0].x, 0);
  EXPECT_FLOAT_EQ(data->bones[0].scaleX, 1);
  EXPECT_FLOAT_EQ(data->slots[0].color.r, 1);
  EXPECT_TRUE(data->slots[0].attachmentName.empty());
  // 1e20 does not fit an int and is clamped to the largest one.
  EXPECT_EQ(data->events[0]->intValue, 2147483647);
  // The keys come as time 1, a stray number, then time 0. The duration is the latest time, not
  // that of the last key listed.
  EXPECT_FLOAT_EQ(data->findAnimation("a")->duration(), 1);
  Skeleton skeleton(*data);
  data->findAnimation("a")->apply(skeleton, 0.5f, true, 1);
  skeleton.updateWorldTransform();
  // The rotation of 1e300 is beyond the range of a float and must not reach the world transform as
  // infinity or NaN.
  EXPECT_TRUE(std::isfinite(skeleton.bones()[0].worldX));
}

}  // namespace
}  // namespace engine::skeleton
