/*
 * Draws solid and gradient colour layers and samples the captured frame, checking the area covered
 * and the blended colours. Layers go into the scene of the shared drawing fixture, and each
 * frame() call captures the scene as it is then, so a changed layer has to be drawn again before
 * it is sampled.
 */
#include "engine/scene/LayerColor.h"

#include <gtest/gtest.h>

#include "support/render/DrawingTest.h"

namespace {

using engine::Color4B;
using engine::LayerColor;
using engine::LayerGradient;

class LayerColorTest : public mibbo::testing::DrawingTest {};

TEST_F(LayerColorTest, FillsItsRectangleWithColourAndOpacity) {
  LayerColor* layer = LayerColor::create({0, 0, 255, 255}, 100, 50);
  layer->setPosition({10, 20});  // layers are placed by their origin
  scene_->addChild(layer);
  engine::Image shot = frame();
  // At (10, 20) the 100 by 50 layer covers x 10 to 109 and y 20 to 69, so (109, 69) is its last
  // pixel and the next two points lie just past the right and top edges.
  EXPECT_EQ(at(shot, 10, 20), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(at(shot, 109, 69), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(at(shot, 110, 69), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(at(shot, 50, 70), (Color4B{0, 0, 0, 255}));

  layer->setOpacity(128);
  layer->setColor({255, 255, 255});
  // White at opacity 128 over black gives 255 * 128 / 255 = 128, with 1 allowed for rounding. Red
  // this high also proves that the blue was replaced.
  Color4B faded = at(frame(), 50, 40);
  EXPECT_NEAR(faded.r, 128, 1);
  EXPECT_NEAR(faded.b, 128, 1);
}

TEST_F(LayerColorTest, DefaultSizeIsTheScreen) {
  scene_->addChild(LayerColor::create({0, 255, 0, 255}));
  engine::Image shot = frame();
  EXPECT_EQ(at(shot, 0, 0), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(at(shot, 1023, 767), (Color4B{0, 255, 0, 255}));
}

TEST_F(LayerColorTest, GradientRunsFromStartToEndAlongItsVector) {
  struct Case {
    const char* name;
    engine::Vec2 vector;
    engine::Vec2 startCorner, endCorner;  // where the pure colours are
  };
  // The vector points from the start colour to the end colour with y up, so {0, -1} puts red at y
  // 99 and blue at y 0.
  const Case cases[] = {{"downwards (default)", {0, -1}, {50, 99}, {50, 0}},
                        {"to the right", {1, 0}, {0, 50}, {99, 50}},
                        {"diagonal", {1, 1}, {0, 0}, {99, 99}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayerGradient* layer = LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 255}, c.vector);
    layer->setContentSize({100, 100});
    scene_->addChild(layer);
    engine::Image shot = frame();
    Color4B start = at(shot, c.startCorner.x, c.startCorner.y);
    Color4B end = at(shot, c.endCorner.x, c.endCorner.y);
    // Pixels are sampled a little inside the edges, where some of the other colour is already
    // mixed in, hence limits instead of exact values.
    EXPECT_GT(start.r, 245);
    EXPECT_LT(start.b, 10);
    EXPECT_GT(end.b, 245);
    EXPECT_LT(end.r, 10);
    Color4B middle = at(shot, 50, 50);
    EXPECT_NEAR(middle.r, 128, 4);
    EXPECT_NEAR(middle.b, 128, 4);
    layer->removeFromParent();
  }
}

}  // namespace
