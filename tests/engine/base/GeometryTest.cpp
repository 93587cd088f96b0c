/*
 * Checks rectangles and affine transforms with points whose results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"

namespace engine {
namespace {

TEST(GeometryTest, RectContainsItsEdges) {
  Rect r(10, 20, 30, 40);
  struct Case { Vec2 p; bool inside; } cases[] = {
      {{10, 20}, true}, {{40, 60}, true}, {{25, 20}, true}, {{9.99f, 30}, false}, {{40.01f, 30}, false},
      {{20, 60.01f}, false}};
  for (const auto& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(GeometryTest, ConcatAppliesLeftThenRight) {
  // (1, 1) is scaled to (2, 3) and moved to (7, 10); the other order would give (12, 24).
  AffineTransform t = AffineTransform::scale(2, 3).concat(AffineTransform::translation(5, 7));
  EXPECT_EQ(t.apply(Vec2{1, 1}), (Vec2{7, 10}));
  Vec2 back = t.inverted().apply(Vec2{7, 10});
  EXPECT_TRUE(back.fuzzyEquals({1, 1}, 1e-5f));
}

TEST(GeometryTest, RotationIsCounterClockwise) {
  Vec2 p = AffineTransform::rotation(degreesToRadians(90)).apply(Vec2{1, 0});
  EXPECT_TRUE(p.fuzzyEquals({0, 1}, 1e-6f));
}

TEST(GeometryTest, TransformedRectIsItsBoundingBox) {
  // The corners turn to (0, 0), (1.41, 1.41), (0, 2.83) and (-1.41, 1.41), so the box is 2.83 wide
  // and starts at -1.41.
  Rect box = AffineTransform::rotation(degreesToRadians(45)).apply(Rect(0, 0, 2, 2));
  EXPECT_NEAR(box.size.width, 2 * std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(box.minX(), -std::sqrt(2.0f), 1e-5f);
}

}  // namespace
}  // namespace engine
