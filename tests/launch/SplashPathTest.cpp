// The title as a device first shows it: launched by the application delegate, built behind the
// splash with its pictures decoding in the background and handed over when the splash ends. It must
// look like the title opened directly, whose pictures are decoded as it is built: a picture that
// comes up blank or missing on the way through the splash shows as a region of the screen that
// differs from the direct title.
//
// A program of its own: the launch leaves process-wide state (skeleton data read ahead on a worker,
// the game's singletons) that would change what later screen tests in the same process draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppDelegate.h"
#include "app/GameManager.h"
#include "app/SceneRegistry.h"
#include "app/Splash.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "framework/skeleton/QVSkeletonDataCache.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"
#include "support/FreshSettings.h"

namespace {

constexpr double kTitleSeconds = 11;  // the opening story, then the buttons come up
constexpr int kColumns = 4, kRows = 3;
// The heart beats with the clock, so a few pixels of a region differ between two good titles (the
// clouds, which drift at random, are hidden in both); a blank or missing picture changes much of
// its region.
constexpr double kMostDifferingShare = 0.15;
constexpr int kCloudCount = 5;

engine::Stage::Options smallFrame() {
  engine::Stage::Options options;
  options.frameSize = {480, 360};
  return options;
}

bool isSplash(engine::Scene* scene) {
  return scene && scene->getChildrenCount() == 1 && dynamic_cast<Splash*>(scene->getChildren()[0]);
}

// The title's layouts, wherever they hang in the scene.
void forEachLayout(engine::Node* node, const std::function<void(QVLayerJson*)>& visit) {
  if (auto* layout = dynamic_cast<QVLayerJson*>(node)) visit(layout);
  for (engine::Node* child : node->getChildren()) forEachLayout(child, visit);
}

void hideClouds(engine::Scene* scene) {
  forEachLayout(scene, [](QVLayerJson* layout) {
    for (int i = 1; i <= kCloudCount; ++i)
      if (QVSprite* cloud = layout->getSubSpriteByKey(QVUtils::stringAddInt("cloud", i, 2))) cloud->setVisible(false);
  });
}

bool differs(engine::Color4B a, engine::Color4B b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90;
}

// The share of the pixels of the cell (column, row) of a kColumns x kRows grid that differ.
double differingShare(const engine::Image& a, const engine::Image& b, int column, int row) {
  const int width = a.width() / kColumns, height = a.height() / kRows;
  int differing = 0;
  for (int y = row * height; y < (row + 1) * height; ++y)
    for (int x = column * width; x < (column + 1) * width; ++x) differing += differs(a.pixel(x, y), b.pixel(x, y));
  return static_cast<double>(differing) / (width * height);
}

class SplashPathTest : public ::testing::Test {
 protected:
  void SetUp() override { startAfresh(); }
  void TearDown() override {
    endRun();
    startAfresh();
  }
  // As a fresh install starts: nothing a launch made before (the game's singletons, the sound, the
  // caches, skeletons read ahead behind the splash), the resources and the sound switches.
  static void startAfresh() {
    engine::Runtime::end(engine::Runtime::kOwners | engine::Runtime::kSound | engine::Runtime::kCaches);
    QVSkeletonDataCache::getInstance().removeUnusedSkeletonData();
    GameManager::destroy();
    engine::FileUtils::getInstance()->setResourceRoot(MIBBO_TEST_RESOURCES);
    QVUtils::forgetSavedSwitches();
  }
  void endRun() {
    QVUtils::stopBackgroundMusic();
    QVUtils::stopAllEffect();
    app_.reset();
    stage_.reset();
    engine::TextureCache::instance().removeAllTextures();  // the second title decodes its pictures afresh
    engine::AutoreleasePool::current().drain();
  }

  engine::Image captureWithoutClouds() {
    hideClouds(stage_->director().getRunningScene());
    return stage_->capture();
  }

  // Launched as on a device: the splash, then the title once it has run for kTitleSeconds.
  std::optional<engine::Image> titleThroughTheSplash() {
    stage_.emplace(smallFrame());
    app_ = std::make_unique<AppDelegate>();
    if (!app_->applicationDidFinishLaunching()) return std::nullopt;
    stage_->settle();
    for (int frame = 0; frame < 600 && isSplash(stage_->director().getRunningScene()); ++frame) stage_->frames(1);
    if (isSplash(stage_->director().getRunningScene())) return std::nullopt;
    stage_->advance(kTitleSeconds);
    return captureWithoutClouds();
  }

  engine::Image titleOpenedDirectly() {
    stage_.emplace(smallFrame());
    stage_->run(SceneRegistry::createScene("title"));
    stage_->advance(kTitleSeconds);
    return captureWithoutClouds();
  }

  mibbo::testing::FreshSettings settings_;
  std::optional<engine::RenderStage> stage_;
  std::unique_ptr<AppDelegate> app_;
};

TEST_F(SplashPathTest, TheTitleAfterTheSplashShowsEveryPictureOfTheTitleOpenedDirectly) {
  std::optional<engine::Image> throughSplash = titleThroughTheSplash();
  ASSERT_TRUE(throughSplash.has_value()) << "the splash never handed over";
  endRun();
  const engine::Image direct = titleOpenedDirectly();
  ASSERT_EQ(throughSplash->width(), direct.width());
  ASSERT_EQ(throughSplash->height(), direct.height());
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      EXPECT_LT(differingShare(*throughSplash, direct, column, row), kMostDifferingShare)
          << "region " << column << ", " << row << " (from the top left) differs from the direct title";
    }
  }
}

}  // namespace
