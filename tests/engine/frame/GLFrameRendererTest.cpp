#include "engine/frame/GLFrameRenderer.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"

namespace {

using engine::Color4B;

constexpr Color4B kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255};

// A frame wider than the design: the no-border view scales by 2 and crops 256 pixels of the
// design height at the top and at the bottom.
TEST(GLFrameRendererTest, FramesFollowTheViewsScaleAndCrop) {
  engine::RenderStage::Options options;
  options.frameSize = {2048, 1024};
  engine::RenderStage stage(options);
  ASSERT_TRUE(stage.isReady());
  engine::Scene* scene = engine::Scene::create();
  // A 10 x 10 unit square whose bottom-left corner is at the design point (100, 200).
  engine::LayerColor* square = engine::LayerColor::create(kRed, 10, 10);
  square->setPosition({100, 200});
  scene->addChild(square);
  stage.run(scene);
  stage.frame();
  engine::Image shot = stage.capture();
  ASSERT_EQ(shot.width(), 2048);
  ASSERT_EQ(shot.height(), 1024);
  // x: 100 * 2 = 200 .. 220; y: 200 * 2 - 256 = 144 .. 164 from the bottom.
  auto at = [&](int x, int yUp) { return shot.pixel(x, 1023 - yUp); };
  EXPECT_EQ(at(200, 144), kRed);
  EXPECT_EQ(at(219, 163), kRed);
  EXPECT_EQ(at(199, 150), kBlack);
  EXPECT_EQ(at(220, 150), kBlack);
  EXPECT_EQ(at(210, 143), kBlack);
  EXPECT_EQ(at(210, 164), kBlack);
  EXPECT_EQ(stage.lastFrameStats().drawCalls, 1);
  EXPECT_EQ(stage.lastFrameStats().quads, 1);
}

}  // namespace
