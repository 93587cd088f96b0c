#include "app/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"
#include "support/render/HeadlessGL.h"

namespace {

using mibbo::testing::solidImage;

constexpr engine::Color4B kGreen{0, 200, 0, 255};

class SceneLoaderTest : public mibbo::testing::GLTest {
 protected:
  void TearDown() override {
    engine::Runtime::releaseCaches();
    engine::AutoreleasePool::current().drain();
  }
  engine::Director& director() { return *engine::Director::getInstance(); }
  // A scene showing one sprite of a picture file not yet cached; none for an empty path.
  engine::Scene* sceneWith(const std::string& picture) {
    engine::Scene* scene = engine::Scene::create();
    if (!picture.empty()) {
      sprite_ = engine::Sprite::create(picture);
      scene->addChild(sprite_.get());
    }
    return scene;
  }
  engine::Color4B spriteColour() {
    engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(2, 2);
    target->begin();
    sprite_->setPosition({1, 1});
    target->drawNode(sprite_.get());
    target->end();
    return target->newImage().pixel(1, 1);
  }

  engine::Stage stage_;
  mibbo::testing::TempFolder folder_;
  engine::RefPtr<engine::Sprite> sprite_;
};

// A scene built by the loader decodes its pictures in the background and reaches the director a
// fixed count of frames later with every picture in (what the worker did not finish by then is
// finished at once); a scene whose pictures were all cached goes on the next frame.
TEST_F(SceneLoaderTest, SceneWaitsAFixedCountOfFramesForItsPicturesOnlyWhenItHasSome) {
  std::string picture = folder_.file("green.png");
  ASSERT_TRUE(solidImage(8, 8, kGreen).saveToFile(picture));
  engine::Scene* first = engine::Scene::create();
  stage_.run(first);

  engine::Scene* pictured = SceneLoader::build([&] { return sceneWith(picture); });
  ASSERT_NE(sprite_, nullptr);
  EXPECT_EQ(sprite_->getContentSize(), (engine::Size{8, 8}));  // known before the pixels
  EXPECT_EQ(engine::TextureCache::instance().pendingDeferredLoads(), 1u);
  SceneLoader::replaceWhenLoaded(pictured);
  EXPECT_TRUE(SceneLoader::isWaiting());
  stage_.frames(SceneLoader::kHandOverFrames - 1);
  EXPECT_EQ(director().getRunningScene(), first);
  stage_.frames(2);  // the hand-over, then the director's change
  EXPECT_EQ(director().getRunningScene(), pictured);
  EXPECT_FALSE(SceneLoader::isWaiting());
  EXPECT_EQ(engine::TextureCache::instance().pendingDeferredLoads(), 0u);
  EXPECT_EQ(spriteColour(), kGreen);

  bool told = false;
  engine::Scene* cached = SceneLoader::build([&] { return sceneWith(picture); });
  SceneLoader::replaceWhenLoaded(cached, [&] { told = true; });
  EXPECT_TRUE(told);
  stage_.frames(1);
  EXPECT_EQ(director().getRunningScene(), cached);
}

// A scene's build steps run one a frame after the build (in order, each of its pictures deferred
// like the build's own), and the scene is handed over no earlier than its last step, even when
// that is later than the fixed count; a scene made outside the loader runs its steps at once.
TEST_F(SceneLoaderTest, BuildStepsRunOneAFrameAndTheSceneWaitsForTheLast) {
  std::string picture = folder_.file("green.png");
  ASSERT_TRUE(solidImage(8, 8, kGreen).saveToFile(picture));
  stage_.run(engine::Scene::create());
  const int stepCount = SceneLoader::kHandOverFrames + 3;
  std::vector<int> ran;
  bool deferredInStep = false;
  auto steppedScene = [&] {
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < stepCount; ++i) SceneLoader::buildStep([&ran, i] { ran.push_back(i); });
    SceneLoader::buildStep([&, scene] {
      deferredInStep = engine::TextureCache::instance().isDeferringDecoding();
      scene->addChild(engine::Sprite::create(picture));
    });
    return scene;
  };

  engine::RefPtr<engine::Scene> direct = steppedScene();
  EXPECT_EQ(ran.size(), static_cast<std::size_t>(stepCount));
  EXPECT_EQ(direct->getChildrenCount(), 1u);
  engine::TextureCache::instance().removeAllTextures();
  ran.clear();

  engine::Scene* stepped = SceneLoader::build(steppedScene);
  EXPECT_TRUE(ran.empty());
  SceneLoader::replaceWhenLoaded(stepped);
  stage_.frames(2);
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
  stage_.frames(stepCount - 2);
  EXPECT_EQ(ran.size(), static_cast<std::size_t>(stepCount));
  EXPECT_EQ(stepped->getChildrenCount(), 0u);
  EXPECT_NE(director().getRunningScene(), stepped);  // past the fixed count, one step to go
  stage_.frames(2);  // the last step (its picture deferred too), the hand-over
  EXPECT_EQ(stepped->getChildrenCount(), 1u);
  EXPECT_TRUE(deferredInStep);
  EXPECT_EQ(SceneLoader::pendingBuildSteps(), 0u);
  EXPECT_EQ(director().getRunningScene(), stepped);
  EXPECT_EQ(engine::TextureCache::instance().pendingDeferredLoads(), 0u);
}

}  // namespace
