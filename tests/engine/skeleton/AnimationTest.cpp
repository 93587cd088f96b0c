#include "engine/skeleton/Animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixtures.h"
#include "engine/skeleton/Curve.h"

namespace engine::skeleton {
namespace {

using testing::kSkeletonJson;
using testing::readSkeleton;

// One coordinate of a cubic Bezier from 0 to 1 with inner control values p1 and p2; the term of
// the first end point is zero and left out. With p1 = 0.9, p2 = 1 and u = 0.5 it gives 0.3375 +
// 0.375 + 0.125 = 0.8375.
float cubic(float p1, float p2, float u) {
  return 3 * (1 - u) * (1 - u) * u * p1 + 3 * (1 - u) * u * u * p2 + u * u * u;
}

// The curve passes through B(u) for every parameter u: at time fraction x(u) its value is y(u).
TEST(CurveTest, BezierRunsThroughItsPoints) {
  // The last curve has y control values outside 0 to 1, so its result overshoots while x still
  // runs from 0 to 1.
  const Curve curves[] = {Curve::bezier(0.25f, 0, 0.75f, 1), Curve::bezier(0, 0.9f, 0.1f, 1),
                          Curve::bezier(0.9f, 0, 1, 0.2f), Curve::bezier(0.3f, -0.5f, 0.6f, 1.8f)};
  for (const Curve& curve : curves) {
    EXPECT_FLOAT_EQ(curve.apply(0), 0);
    EXPECT_NEAR(curve.apply(1), 1, 1e-6);
    for (const float u : {0.1f, 1 / 3.0f, 0.5f, 2 / 3.0f, 0.9f}) {
      EXPECT_NEAR(curve.apply(cubic(curve.cx1, curve.cx2, u)), cubic(curve.cy1, curve.cy2, u), 1e-5)
          << curve.cx1 << " " << curve.cy1 << " u=" << u;
    }
  }
  EXPECT_FLOAT_EQ(Curve::stepped().apply(0.99f), 0);
  EXPECT_FLOAT_EQ(Curve::linear().apply(0.3f), 0.3f);
}

// The table-guided solve against bisection to float precision, across curves of every solver
// (steep, medium, and with flat stretches where x barely moves), over the whole time range.
TEST(CurveTest, TableSolveMatchesTheExactSolve) {
  // The tolerance applies to the value, not the time. For {0.9, 0, 0.1, 1} at u = 0.5, x changes
  // by 0.15 per unit of u and y by 1.5, so a small error in x comes out ten times larger in y.
  struct Case { float cx1, cy1, cx2, cy2, tolerance; };
  const Case cases[] = {
      {0.25f, 0, 0.75f, 1, 1e-6f},        {0.42f, 0, 0.58f, 1, 1e-6f},
      {0.33f, 0.33f, 0.66f, 0.66f, 1e-6f}, {0.6f, 0, 0.4f, 1, 1e-6f},
      {0.2f, -0.5f, 0.8f, 1.5f, 1e-6f},   {0.1f, 0.9f, 0.9f, 0.1f, 1e-6f},
      {0.25f, 0.1f, 0.25f, 1, 1e-6f},     {0.1f, 1, 0.2f, 1, 1e-6f},
      {0.05f, 0.5f, 0.95f, 0.5f, 1e-6f},  {0, 0, 1, 1, 1e-6f},
      {0.9f, 0, 0.1f, 1, 1e-5f},          {1, 0, 0, 1, 1e-5f}};  // nearly flat in x: y is steep
  for (const Case& c : cases) {
    const Curve curve = Curve::bezier(c.cx1, c.cy1, c.cx2, c.cy2);
    float worst = 0, worstAt = 0;
    for (int i = 0; i <= 2000; ++i) {
      const float t = static_cast<float>(i) / 2000;
      const float error = std::fabs(curve.apply(t) - curve.solveExactly(t));
      if (error > worst) worst = error, worstAt = t;
    }
    EXPECT_LE(worst, c.tolerance) << c.cx1 << " " << c.cy1 << " " << c.cx2 << " " << c.cy2
                                  << " worst at t=" << worstAt;
  }
}

// Smooth curves are answered from a small table; a curve whose x stands still somewhere (so y
// has a vertical tangent there) cannot be followed by one and is solved instead.
TEST(CurveTest, SmoothCurvesAreSampledAndSteepOnesSolved) {
  struct Case { float cx1, cy1, cx2, cy2; bool sampled; };
  const Case cases[] = {{0.25f, 0, 0.75f, 1, true},  {0.42f, 0, 0.58f, 1, true},
                        {0.2f, -0.5f, 0.8f, 1.5f, true}, {0, 0, 1, 1, false},
                        {0, 0.9f, 0.1f, 1, false},   {1, 0, 0, 1, false}};
  for (const Case& c : cases) {
    const Curve curve = Curve::bezier(c.cx1, c.cy1, c.cx2, c.cy2);
    EXPECT_EQ(curve.sampled(), c.sampled) << c.cx1 << " " << c.cy1 << " " << c.cx2 << " " << c.cy2;
  }
}

// Both ways of writing a Bezier key give the same pose; the value at the keys is exact.
TEST(CurveTest, BothBezierFormsPoseTheSame) {
  const char* forms[] = {R"("curve": [0.9, 0, 1, 0.2])", R"("curve": 0.9, "c2": 0, "c3": 1, "c4": 0.2)"};
  for (const char* form : forms) {
    auto data = readSkeleton(std::string(R"({"bones": [{"name": "root"}], "animations": {"a":
        {"bones": {"root": {"rotate": [{"time": 0, "angle": 0, )") + form +
        R"(}, {"time": 2, "angle": 100}]}}}}})");
    ASSERT_TRUE(data) << form;
    Skeleton skeleton(*data);
    const Animation& animation = *data->findAnimation("a");
    EXPECT_FLOAT_EQ(animation.duration(), 2);
    const float u = 0.5f, fraction = cubic(0.9f, 1, u);
    // At u = 0.5 the time fraction is 0.8375, so the pose is taken at 1.675 s, where the angle
    // should be 100 * (0.075 + 0.125) = 20.
    animation.apply(skeleton, 2 * fraction, false, 1);
    EXPECT_NEAR(skeleton.bones()[0].rotation, 100 * cubic(0, 0.2f, u), 1e-3) << form;
    animation.apply(skeleton, 2, false, 1);
    EXPECT_FLOAT_EQ(skeleton.bones()[0].rotation, 100) << form;
    animation.apply(skeleton, 0, false, 1);
    EXPECT_FLOAT_EQ(skeleton.bones()[0].rotation, 0) << form;
  }
}

TEST(AnimationTest, AttachmentKeysHoldUntilTheNext) {
  auto data = readSkeleton(kSkeletonJson);
  Skeleton skeleton(*data);
  const Animation& blink = *data->findAnimation("blink");
  const Slot& slot = *skeleton.findSlot("headSlot");
  struct Case { float time; const char* shown; };
  // The last entry steps back from 3 s to 0.1 s: the attachment must follow from the time alone,
  // not from the call before.
  const Case cases[] = {{0, "head"}, {0.49f, "head"}, {0.5f, "head2"}, {0.7f, "head2"},
                        {0.75f, ""}, {3, ""}, {0.1f, "head"}};
  for (const Case& c : cases) {
    blink.apply(skeleton, c.time, false, 1);
    EXPECT_EQ(slot.attachment() ? slot.attachment()->name() : "", c.shown) << c.time;
  }
}

TEST(AnimationTest, RotationTurnsTheShortWayAndBlendsByAlpha) {
  auto data = readSkeleton(R"({"bones": [{"name": "root", "rotation": 10}], "animations": {
      "a": {"bones": {"root": {"rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}]}}}}})");
  Skeleton skeleton(*data);
  const Animation& animation = *data->findAnimation("a");
  animation.apply(skeleton, 0.5f, false, 1);  // 170 -> 190 through 180, plus the setup 10
  EXPECT_NEAR(skeleton.bones()[0].rotation, 190, 1e-3);
  // Back to the setup angle, because the next call blends from the current rotation: the key asks
  // for 10 + 170 = 180, and half way from 10 to 180 is 95.
  skeleton.bones()[0].rotation = 10;
  animation.apply(skeleton, 0, false, 0.5f);
  EXPECT_NEAR(skeleton.bones()[0].rotation, 95, 1e-3);
}

// Bones keyed at the same times with the same curves are posed together: each by its own values,
// and a bone keyed alike in time but not in curve, or at other times, by its own keys.
TEST(AnimationTest, BonesKeyedAlikeKeepTheirOwnValues) {
  auto data = readSkeleton(R"({"bones": [{"name": "root"}, {"name": "a", "parent": "root"},
      {"name": "b", "parent": "root"}, {"name": "c", "parent": "root"}, {"name": "d", "parent": "root"}],
    "animations": {"pose": {"bones": {
      "a": {"rotate": [{"time": 0, "angle": 10}, {"time": 1, "angle": 30}],
            "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 4, "y": -2}]},
      "b": {"rotate": [{"time": 0, "angle": -170}, {"time": 1, "angle": 170}],
            "translate": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 5}]},
      "c": {"rotate": [{"time": 0, "angle": 50, "curve": "stepped"}, {"time": 1, "angle": 90}]},
      "d": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 40}]}}}}})");
  ASSERT_TRUE(data);
  Skeleton skeleton(*data);
  const Animation& animation = *data->findAnimation("pose");
  struct Case { float time, a, b, c, d, ax, ay, bx, by; };
  const Case cases[] = {{0, 10, -170, 50, 0, 0, 0, 1, 1},  // b turns the short way, through 180
                        {0.5f, 20, -180, 50, 10, 2, -1, 2, 3},
                        {1, 30, 170, 90, 20, 4, -2, 3, 5},
                        {1.5f, 30, 170, 90, 30, 4, -2, 3, 5}};
  for (const Case& c : cases) {
    skeleton.setToSetupPose();
    animation.apply(skeleton, c.time, false, 1);
    const auto& bones = skeleton.bones();
    EXPECT_NEAR(bones[1].rotation, c.a, 1e-4) << c.time;
    EXPECT_NEAR(bones[2].rotation, c.b, 1e-4) << c.time;
    EXPECT_NEAR(bones[3].rotation, c.c, 1e-4) << c.time;
    EXPECT_NEAR(bones[4].rotation, c.d, 1e-4) << c.time;
    EXPECT_NEAR(bones[1].x, c.ax, 1e-5) << c.time;
    EXPECT_NEAR(bones[1].y, c.ay, 1e-5) << c.time;
    EXPECT_NEAR(bones[2].x, c.bx, 1e-5) << c.time;
    EXPECT_NEAR(bones[2].y, c.by, 1e-5) << c.time;
  }
}

TEST(AnimationTest, ColorKeysBlendTheSlotColour) {
  auto data = readSkeleton(R"({"bones": [{"name": "root"}],
    "slots": [{"name": "s", "bone": "root", "color": "ffffff00"}],
    "animations": {"fade": {"slots": {"s": {"color": [
      {"time": 0, "color": "ff000000"}, {"time": 1, "color": "0000ffff", "curve": "stepped"},
      {"time": 2, "color": "00ff00ff"}]}}}}})");
  ASSERT_TRUE(data);
  Skeleton skeleton(*data);
  const Animation& fade = *data->findAnimation("fade");
  Slot& slot = skeleton.slots()[0];
  fade.apply(skeleton, 0.5f, false, 1);
  EXPECT_EQ(slot.color, (Color4F{0.5f, 0, 0.5f, 0.5f}));
  fade.apply(skeleton, 1.5f, false, 1);  // held by the stepped key
  EXPECT_EQ(slot.color, (Color4F{0, 0, 1, 1}));
  // Starts from the blue left by the call above and goes half way to the green key, giving {0,
  // 0.5, 0.5, 1}.
  fade.apply(skeleton, 2, false, 0.5f);  // half way from the current colour
  EXPECT_EQ(slot.color, (Color4F{0, 0.5f, 0.5f, 1}));
  skeleton.setSlotsToSetupPose();
  EXPECT_EQ(slot.color, (Color4F{1, 1, 1, 0}));
}

TEST(AnimationTest, DrawOrderKeysMoveSlots) {
  auto data = readSkeleton(R"({"bones": [{"name": "root"}],
    "slots": [{"name": "a", "bone": "root"}, {"name": "b", "bone": "root"}, {"name": "c", "bone": "root"}],
    "animations": {"shuffle": {"drawOrder": [
      {"time": 0, "offsets": [{"slot": "a", "offset": 2}]}, {"time": 1},
      {"time": 2, "offsets": [{"slot": "a", "offset": 7}]}]}}})");
  ASSERT_TRUE(data);
  Skeleton skeleton(*data);
  const Animation& shuffle = *data->findAnimation("shuffle");
  auto names = [&] {
    std::string order;
    for (const Slot* slot : skeleton.drawOrder()) order += slot->data().name;
    return order;
  };
  // Slot a moves two places on from index 0, which leaves b and c ahead of it in the list. The key
  // at 1 s has no offsets and so brings back the setup order.
  shuffle.apply(skeleton, 0.5f, false, 1);
  EXPECT_EQ(names(), "bca");
  shuffle.apply(skeleton, 1.5f, false, 1);
  EXPECT_EQ(names(), "abc");
  // An offset of 7 cannot fit among three slots, so the key at 1 s still decides the order at 3 s.
  shuffle.apply(skeleton, 3, false, 1);  // the key out of range was left out
  EXPECT_EQ(names(), "abc");
}

}  // namespace
}  // namespace engine::skeleton
