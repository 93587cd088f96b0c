/*
 * Gives each test an empty running scene on a render stage and releases the engine's caches
 * afterwards, with helpers to capture frames and save pictures.
 */
#include "support/render/DrawingTest.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"

namespace mibbo::testing {

void DrawingTest::SetUp() {
  ASSERT_TRUE(stage_.isReady());
  scene_ = engine::Scene::create();
  stage_.run(scene_);
}

void DrawingTest::TearDown() {
  engine::Runtime::releaseCaches();
}

engine::Image DrawingTest::frame() {
  stage_.frame();
  return stage_.capture();
}

std::string DrawingTest::writePicture(const std::string& name, const engine::Image& image) {
  std::string path = folder_.file(name);
  EXPECT_TRUE(image.saveToFile(path));
  return path;
}

// Image rows count from the top while design y counts upwards: at height 768, y = 0 reads row 767
// and y = 767 reads row 0.
engine::Color4B DrawingTest::at(const engine::Image& shot, float x, float y) {
  return shot.pixel(static_cast<int>(x), shot.height() - 1 - static_cast<int>(y));
}

}  // namespace mibbo::testing
