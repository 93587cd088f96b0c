// Every node a finger can tap or drag on every screen (the title, the hall, the case card, the task board, the
// upgrade and dress-up rooms, the treatment room of every story, the completion card) takes the
// touch over at least a small child's fingertip (kFingertip) across, both ways, about its middle.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/SceneRegistry.h"
#include "app/StoryConfig.h"
#include "engine/scene/Touch.h"
#include "engine/testing/Fingers.h"
#include "framework/QVBase.h"
#include "platform/QVUtils.h"
#include "play/ToolPlays.h"
#include "scenes/Complete/Complete.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Treat/TreatStage.h"

namespace {

using mibbo::testing::TreatStage;

class TapTargetTest : public TreatStage {
 protected:
  // The tappable nodes under root that miss a touch within half a fingertip of their middle.
  static void collectTooSmall(engine::Node* root, std::vector<engine::Node*>& found) {
    for (engine::Node* child : root->getChildren()) collectTooSmall(child, found);
    QVBase* base = QVBase::convertToQVBase(root);
    if (!base || !(base->moveAble || base->clickAble) || !base->isEnabled() || !QVUtils::isVisibleInParent(root))
      return;
    engine::Rect area = base->touchRectInWorld();
    engine::Vec2 middle{area.midX(), area.midY()};
    const float reach = kFingertip / 2 - 1;
    for (engine::Vec2 off : {engine::Vec2{reach, 0}, {-reach, 0}, {0, reach}, {0, -reach}}) {
      engine::RefPtr<engine::Touch> touch(engine::Touch::create(0, middle + off));
      if (base->containsTouchLocation(touch.get())) continue;
      found.push_back(root);
      return;
    }
  }
  static std::string describe(engine::Node* node) {
    engine::Rect area = QVBase::convertToQVBase(node)->touchRectInWorld();
    return std::to_string(node->getTag()) + " at " + std::to_string(static_cast<int>(area.midX())) + "," +
           std::to_string(static_cast<int>(area.midY()));
  }
  static void collectTooSmall(engine::Node* root, const std::string& screen, std::vector<std::string>& faults) {
    std::vector<engine::Node*> found;
    collectTooSmall(root, found);
    for (engine::Node* node : found) faults.push_back(screen + ": " + describe(node));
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

namespace {

// The stage's frames, with a look at the running scene after each.
class WatchedFingers : public engine::Fingers {
 public:
  WatchedFingers(engine::Stage& stage, std::function<void()> look) : stage_(stage), look_(std::move(look)) {}
  void frames(int count) override {
    for (int i = 0; i < count; ++i) {
      stage_.frame();
      look_();
    }
  }

 private:
  engine::Stage& stage_;
  std::function<void()> look_;
};

class CloseUpTapTargetTest : public TapTargetTest {
 protected:
  static constexpr int kSettledFrames = 30;  // a scale-in or a pulse passes within half a second

  // Counts, frame by frame, how long each tappable node has been too small; one that stays so for
  // kSettledFrames is a fault of the screen being played.
  void look() {
    std::vector<engine::Node*> found;
    collectTooSmall(director().getRunningScene(), found);
    std::map<engine::Node*, int> still;
    for (engine::Node* node : found) {
      int frames = smallFor_[node] + 1;
      still[node] = frames;
      if (frames == kSettledFrames) faults.insert(playing + ": " + describe(node));
    }
    smallFor_ = std::move(still);
  }

  std::string playing;
  std::set<std::string> faults;

 private:
  std::map<engine::Node*, int> smallFor_;
};

// Every close-up, list, tray and pop-up the tools open while a child cures each story (the pill box,
// the bone puzzle, the dressings, the bags, the lenses, the sewing card, ...), opened by the real tools.
TEST_F(CloseUpTapTargetTest, EveryTappableNodeOfEveryCloseUpOpenedInPlayTakesAFingertip) {
  WatchedFingers fingers(stage, [this] { look(); });
  for (int story = 1; story <= StoryConfig::sharedStoryConfig()->getStoryCount(); ++story) {
    Treat* room = openStory(story);
    ASSERT_NE(room, nullptr);
    for (int plate = 1; plate <= Treat::kPlateCount; ++plate) {
      PBase* tool = room->getToolOnPlate(plate);
      ASSERT_NE(tool, nullptr);
      playing = "story " + std::to_string(story) + " tool " + std::to_string(tool->getToolNo());
      EXPECT_TRUE(mibbo::play::cureTool(fingers, room, plate)) << playing;
      EXPECT_TRUE(tool->getIsCompleted()) << playing;
    }
  }
  EXPECT_EQ(faults, std::set<std::string>{});
}

}  // namespace
