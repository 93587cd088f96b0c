// The dressed-up doctor in the hall: a tall hat stays clear of the task clipboard beside the head.

#include <string>

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/GameManager.h"
#include "app/SettingKeys.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVButton.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"
#include "scenes/Hall/Hall.h"
#include "scenes/Middle/JumpTypes.h"
#include "support/FreshSettings.h"

namespace {

constexpr float kPixelsPerUnit = 0.5f;  // frames of 512 x 384

// Draws the hall twice, without and with the tall hat, and compares the two pictures where the
// clipboard is.
class DressedDoctorTest : public ::testing::Test {
 protected:
  // The saved switches and the game manager are shared by the whole process, so they are dropped
  // here to keep earlier tests from affecting the picture.
  void SetUp() override {
    engine::FileUtils::getInstance()->setResourceRoot(MIBBO_TEST_RESOURCES);
    QVUtils::forgetSavedSwitches();
    GameManager::destroy();
  }
  void TearDown() override {
    QVUtils::stopAllEffect();
    GameManager::destroy();
    engine::AutoreleasePool::current().drain();
  }
  // The hall a second after it opened, drawn; `clipboard` is the task button's area in pixels.
  engine::Image hallPicture(engine::Rect* clipboard) {
    // Each call builds its own stage and hall and advances the same second, so both pictures show
    // the same moment.
    engine::Stage::Options options;
    options.frameSize = {1024 * kPixelsPerUnit, 768 * kPixelsPerUnit};
    engine::RenderStage stage(options);
    GameManager::sharedGameManager()->setJumpType(kJumpTitleToHall);
    stage.run(Hall::scene());
    stage.advance(1);
    // The hall layer is the first child of its scene.
    auto* hall = dynamic_cast<Hall*>(stage.director().getRunningScene()->getChildren()[0]);
    engine::Rect box = hall->getHallLayout()->getSubButtonByKey("task")->getContentRectInWorld();
    *clipboard = {box.origin * kPixelsPerUnit, box.size * kPixelsPerUnit};
    return stage.capture();
  }

  mibbo::testing::FreshSettings settings;
};

TEST_F(DressedDoctorTest, TheCrownStaysClearOfTheTaskClipboard) {
  engine::Rect clipboard;
  engine::Image plain = hallPicture(&clipboard);
  // Written between the two pictures, this choice is the one intended difference between them.
  SettingKeys::kDressSlot.writeKey(SettingKeys::kDressSlot.keyFor("hat"), "game/cloth/hat/image/hat03.png");
  engine::Rect same;
  engine::Image crowned = hallPicture(&same);
  ASSERT_EQ(plain.width(), crowned.width());
  int changed = 0;
  for (int x = static_cast<int>(clipboard.minX()); x < static_cast<int>(clipboard.maxX()); ++x) {
    for (int y = static_cast<int>(clipboard.minY()); y < static_cast<int>(clipboard.maxY()); ++y) {
      // World y grows upwards while picture rows grow downwards: at height 384, y 0 is row 383.
      int row = plain.height() - 1 - y;  // rows top-down
      // Parts of the area outside the frame have no pixel to read.
      if (x < 0 || x >= plain.width() || row < 0 || row >= plain.height()) continue;
      engine::Color4B a = plain.pixel(x, row), b = crowned.pixel(x, row);
      // A pixel counts once however many of its colours differ; alpha is ignored.
      changed += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  }
  EXPECT_EQ(changed, 0) << "pixels of the clipboard's area that the crown changes";
}

}  // namespace
