// Every node a finger can tap or drag on every screen (the title, the hall, the case card, the task board, the
// upgrade and dress-up rooms, the treatment room of every story, the completion card) takes the
// touch over at least a small child's fingertip (kFingertip) across, both ways, about its middle.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/SceneRegistry.h"
#include "app/StoryConfig.h"
#include "engine/scene/Touch.h"
#include "framework/QVBase.h"
#include "platform/QVUtils.h"
#include "scenes/Complete/Complete.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Treat/TreatStage.h"

namespace {

using mibbo::testing::TreatStage;

class TapTargetTest : public TreatStage {
 protected:
  // The tappable nodes under root that miss a touch within half a fingertip of their middle.
  static void collectTooSmall(engine::Node* root, const std::string& screen, std::vector<std::string>& faults) {
    for (engine::Node* child : root->getChildren()) collectTooSmall(child, screen, faults);
    QVBase* base = QVBase::convertToQVBase(root);
    if (!base || !(base->moveAble || base->clickAble) || !base->isEnabled() || !QVUtils::isVisibleInParent(root))
      return;
    engine::Rect area = base->touchRectInWorld();
    engine::Vec2 middle{area.midX(), area.midY()};
    const float reach = kFingertip / 2 - 1;
    for (engine::Vec2 off : {engine::Vec2{reach, 0}, {-reach, 0}, {0, reach}, {0, -reach}}) {
      engine::RefPtr<engine::Touch> touch(engine::Touch::create(0, middle + off));
      if (base->containsTouchLocation(touch.get())) continue;
      faults.push_back(screen + ": " + std::to_string(root->getTag()) + " at " +
                       std::to_string(static_cast<int>(middle.x)) + "," + std::to_string(static_cast<int>(middle.y)));
      return;
    }
  }
  void checkRunning(const std::string& screen, std::vector<std::string>& faults) {
    collectTooSmall(director().getRunningScene(), screen, faults);
  }
};

TEST_F(TapTargetTest, EveryTappableNodeOfEveryScreenTakesAFingertip) {
  std::vector<std::string> faults;
  game()->setJumpType(kJumpTitleToHall);
  for (const char* screen : {"title", "hall", "prepare", "task", "upgrade", "cloth"}) {
    ASSERT_TRUE(SceneRegistry::hasFactory(screen)) << screen;
    stage.run(SceneRegistry::createScene(screen));
    stage.advance(kEntrySeconds);
    checkRunning(screen, faults);
  }
  for (int story = 1; story <= StoryConfig::sharedStoryConfig()->getStoryCount(); ++story) {
    openStory(story);
    checkRunning("treatment room " + std::to_string(story), faults);
  }
  Treat* room = runningAs<Treat>();
  ASSERT_NE(room, nullptr);
  Treat::setCompletionOpener(nullptr);
  ASSERT_NE(Complete::show(room), nullptr);
  stage.advance(2.5);
  checkRunning("completion card", faults);
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
