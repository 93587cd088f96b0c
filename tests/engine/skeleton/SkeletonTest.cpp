/*
 * Poses skeletons built from JSON and checks their bones, slot attachments and bounds. Each test
 * reads data through readSkeleton, builds a Skeleton on it, changes local values and compares
 * world values with ones worked out by hand. A new skeleton is already posed, so world values can
 * be read straight after construction, but later changes to bones, position or flips show only
 * after updateWorldTransform(). Attachments follow another path: the slot names one, and the
 * active skin, then the default skin, supplies the object.
 */
#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "SkeletonFixtures.h"
#include "engine/skeleton/RegionAttachment.h"

namespace engine::skeleton {
namespace {

using testing::kSkeletonJson;
using testing::readSkeleton;

// Bones that turn between frames get the sine and cosine of their new rotation, whichever of
// them turn and however many; the others keep theirs, and a huge angle is still answered.
TEST(SkeletonTest, OnlyTurnedBonesChangeTheirAxes) {
  // The root takes index 0, so "b1" to "b7" get indices 1 to 7, which the turns and expected
  // values below use as subscripts.
  std::string bones = R"({"name": "root"})";
  for (int i = 1; i <= 7; ++i) {
    bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "root", "rotation": )" +
             std::to_string(10 * i) + "}";
  }
  auto data = readSkeleton(R"({"bones": [)" + bones + "]}");
  ASSERT_TRUE(data);
  Skeleton skeleton(*data);
  struct Frame { std::vector<std::pair<int, float>> turns; };
  // The first frame turns nothing and checks the setup angles of 10 to 70 degrees; the next turn
  // seven bones, then two, then one. The 30,000,000 degrees are 83,333 whole turns and 120
  // degrees, so the cosine must come out as -0.5.
  const Frame frames[] = {{{}},
                          {{{1, 100}, {2, -135}, {3, 181}, {4, 270}, {5, 45}, {6, -1}, {7, 359}}},
                          {{{2, 3e7f}, {5, -80}}},
                          {{{7, 12}}}};
  // Angles carry over between frames: bone 3, turned to 181 once, is still expected at 181 in the
  // last two frames.
  std::vector<float> expected(8, 0);
  for (int i = 1; i <= 7; ++i) expected[i] = 10.0f * static_cast<float>(i);
  for (const Frame& frame : frames) {
    for (const auto& [bone, degrees] : frame.turns) {
      skeleton.bones()[bone].rotation = degrees;
      expected[bone] = degrees;
    }
    skeleton.updateWorldTransform();
    for (int i = 0; i <= 7; ++i) {
      const Bone& bone = skeleton.bones()[i];
      // Worked in double because the huge angle is about 523,599 radians, where neighbouring
      // floats lie 1/32 apart, far too coarse for a tolerance of 1e-6.
      const double radians = expected[i] * M_PI / 180;
      // The root is neither turned nor scaled, so a bone's world rotation equals its local one and
      // the plain cosine and sine can be compared.
      EXPECT_NEAR(bone.a, std::cos(radians), 1e-6) << i << " at " << expected[i];
      EXPECT_NEAR(bone.b, std::sin(radians), 1e-6) << i << " at " << expected[i];
    }
  }
}

TEST(SkeletonTest, ChainOfThreeBonesComposesRotationAndScale) {
  auto data = readSkeleton(kSkeletonJson);
  ASSERT_TRUE(data);
  Skeleton skeleton(*data);
  // Moves the whole skeleton, so every world position below includes this offset while rotations
  // and scales do not.
  skeleton.x = 100, skeleton.y = 20;
  skeleton.updateWorldTransform();

  const Bone& upper = *skeleton.findBone("upper");
  EXPECT_NEAR(upper.worldX, 110, 1e-4);
  EXPECT_NEAR(upper.worldY, 20, 1e-4);
  EXPECT_NEAR(upper.worldRotation(), 90, 1e-4);
  const Bone& lower = *skeleton.findBone("lower");
  EXPECT_NEAR(lower.worldX, 110, 1e-4);  // 50 along the upper bone, which points up
  EXPECT_NEAR(lower.worldY, 70, 1e-4);
  EXPECT_NEAR(lower.worldRotation(), 0, 1e-4);
  EXPECT_NEAR(lower.worldScaleX(), 2, 1e-5);
  // The length of 40, stretched 2x, reaches 80 from x 110, giving 190; the way back must divide
  // the scale out again and return 40.
  const Vec2 tip = lower.localToWorld({lower.data().length, 0});
  EXPECT_NEAR(tip.x, 190, 1e-4);
  EXPECT_NEAR(tip.y, 70, 1e-4);
  const Vec2 back = lower.worldToLocal(tip);
  EXPECT_NEAR(back.x, 40, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST(SkeletonTest, FlipMirrorsEveryBone) {
  auto data = readSkeleton(kSkeletonJson);
  Skeleton plain(*data), flipped(*data);
  flipped.flipX = true, flipped.flipY = true;
  plain.bones()[1].rotation = 30;  // something not symmetric
  flipped.bones()[1].rotation = 30;
  plain.updateWorldTransform();
  flipped.updateWorldTransform();
  for (std::size_t i = 0; i < plain.bones().size(); ++i) {
    // A point off both local axes is used, so that an error in either axis of a bone shows.
    // Flipping x and y together negates both coordinates.
    const Vec2 tip = plain.bones()[i].localToWorld({10, 3});
    const Vec2 mirrored = flipped.bones()[i].localToWorld({10, 3});
    EXPECT_NEAR(mirrored.x, -tip.x, 1e-4) << i;
    EXPECT_NEAR(mirrored.y, -tip.y, 1e-4) << i;
  }
}

// A parent turned 90 degrees and stretched 2x along its own x axis; the child sits 10 along it.
TEST(SkeletonTest, TransformModesKeepWhatTheyInherit) {
  struct Case { const char* mode; float rotation, scaleX, scaleY; };
  const Case cases[] = {
      {R"("transform": "normal")", 90, 2, 1},
      {R"("inheritRotation": false, "inheritScale": false)", 0, 1, 1},
      {R"("inheritScale": false)", 90, 1, 1},
      {R"("inheritRotation": false)", 0, 2, 1},
      {R"("transform": "noScale")", 90, 1, 1},
      {R"("transform": "onlyTranslation")", 0, 1, 1},
  };
  for (const Case& c : cases) {
    // The mode is spliced in as the last members of the child object, so each string in the table
    // has to be valid JSON there without a trailing comma.
    auto data = readSkeleton(std::string(R"({"bones": [
        {"name": "root", "rotation": 90, "scaleX": 2},
        {"name": "child", "parent": "root", "x": 10, )") + c.mode + "}]}");
    ASSERT_TRUE(data) << c.mode;
    Skeleton skeleton(*data);
    const Bone& child = skeleton.bones()[1];
    // The position takes the parent's full transform in all six modes: 10 along an axis stretched
    // 2x and pointing up gives (0, 20). The modes change only rotation and scale.
    EXPECT_NEAR(child.worldX, 0, 1e-4) << c.mode;
    EXPECT_NEAR(child.worldY, 20, 1e-4) << c.mode;
    EXPECT_NEAR(child.worldRotation(), c.rotation, 1e-3) << c.mode;
    EXPECT_NEAR(child.worldScaleX(), c.scaleX, 1e-4) << c.mode;
    EXPECT_NEAR(child.worldScaleY(), c.scaleY, 1e-4) << c.mode;
  }
}

TEST(SkeletonTest, BoundsOfARotatedRegion) {
  auto data = readSkeleton(R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 5, "rotation": 30}],
    "slots": [{"name": "s", "bone": "arm", "attachment": "head"}],
    "skins": {"default": {"s": {"head": {"x": 10, "rotation": 60, "width": 20, "height": 10}}}}
  })");
  ASSERT_TRUE(data);
  Skeleton skeleton(*data);
  // Turned 90 degrees in all: 10 wide, 20 high, centred 10 along the arm.
  const float centreX = 5 + 10 * std::cos(kPi / 6), centreY = 10 * std::sin(kPi / 6);
  // In numbers the centre is (13.66, 5), so the box runs from 8.66 to 18.66 in x and from -5 to 15
  // in y.
  const Rect box = skeleton.bounds();
  EXPECT_NEAR(box.minX(), centreX - 5, 1e-4);
  EXPECT_NEAR(box.maxX(), centreX + 5, 1e-4);
  EXPECT_NEAR(box.minY(), centreY - 10, 1e-4);
  EXPECT_NEAR(box.maxY(), centreY + 10, 1e-4);

  skeleton.setAttachment("s", "");
  // With no region left in the only slot there is nothing to measure, and the answer is a default
  // rectangle.
  EXPECT_EQ(skeleton.bounds(), Rect());
}

TEST(SkeletonTest, AttachmentsSkinsAndSetupPose) {
  auto data = readSkeleton(R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "hat", "bone": "root", "attachment": "cap"},
              {"name": "coat", "bone": "root"}],
    "skins": [{"name": "default", "attachments": {"hat": {"cap": {}}, "coat": {"plain": {}}}},
              {"name": "party", "attachments": {"hat": {"cap": {"width": 64}}}}]
  })");
  ASSERT_TRUE(data);
  Skeleton skeleton(*data);
  Slot& hat = *skeleton.findSlot("hat");
  // Both skins have a "cap" for this slot, so the object's address and width tell them apart, not
  // the name.
  const Attachment* defaultCap = hat.attachment();
  ASSERT_TRUE(defaultCap);
  EXPECT_EQ(skeleton.setupAttachment(hat), defaultCap);

  // Changing the skin also swaps attachments already shown for those of the same name in the new
  // skin.
  ASSERT_TRUE(skeleton.setSkin("party"));
  EXPECT_NE(hat.attachment(), defaultCap);  // the party skin's cap of the same name
  EXPECT_EQ(static_cast<const RegionAttachment*>(hat.attachment())->width, 64);
  EXPECT_TRUE(skeleton.setAttachment("coat", "plain"));  // found in the default skin
  // Unknown skins, attachments and slots are answered with false.
  EXPECT_FALSE(skeleton.setSkin("missing"));
  EXPECT_FALSE(skeleton.setAttachment("coat", "missing"));
  EXPECT_FALSE(skeleton.setAttachment("missing", "plain"));

  // The coat has no attachment in its setup, so the "plain" put on above is taken off; the hat
  // gets its setup name back.
  skeleton.setSlotsToSetupPose();
  EXPECT_EQ(skeleton.findSlot("coat")->attachment(), nullptr);
  EXPECT_EQ(skeleton.findSlot("hat")->attachment()->name(), "cap");
}

}  // namespace
}  // namespace engine::skeleton
