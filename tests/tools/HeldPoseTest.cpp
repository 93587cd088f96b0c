// Every tool of every story, picked up from its plate on a 4:3 and a 19.5:9 screen: its working point
// (the hot spot) shows beside the fingertip, not under it nor far from it, and lies on the screen,
// and the finger that brings it onto the target its arrow points at stays on the screen too (the
// big heads of stories 3 and 7 fill the top of the room). The brain machine, tapped, comes down
// onto the head in view.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StoryConfig.h"
#include "engine/scene/Director.h"
#include "framework/QVSprite.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "play/ToolPlays.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/own/P014.h"

namespace {

using mibbo::testing::TreatStage;

// A small hand still sees the hot spot as part of its finger; the x-ray window (tool 20) stands the
// farthest: its icon is held 117 units up and left of the finger, with the hot spot in the window.
constexpr float kFarthest = 120;
constexpr int kHammer = 12;
constexpr int kBrainMachine = 14;

class HeldPoseTest : public TreatStage {
 protected:
  // What is wrong with the held pose of the plate's tool ("" when nothing).
  std::string heldFault(Treat* room, int plate) {
    PBase* tool = room->getToolOnPlate(plate);
    if (!tool) return "no tool";
    engine::Vec2 finger = world(room->getPlate(plate));
    driver->press(finger);
    driver->advance(0.4);
    engine::Rect spot = PBase::worldRect(tool->getHotSpot());
    engine::Vec2 middle{spot.midX(), spot.midY()};
    float away = (middle - finger).length() / TO_SCALE_HEIGHT;
    std::string fault;
    if (away > kFarthest) fault = "hot spot " + std::to_string(static_cast<int>(away)) + " from the finger";
    if (!onScreen().containsPoint(middle)) fault += " hot spot off-screen";
    if (tool->getTipArrow()->isVisible() && !onScreen().containsPoint(arrowTarget(tool) - (middle - finger)))
      fault += " the finger leaves the screen to reach the target";
    driver->release(finger);
    driver->advance(1);
    return fault;
  }
  std::string machineFault(Treat* room, int plate) {
    auto* machine = dynamic_cast<P014*>(room->getToolOnPlate(plate));
    driver->tap(world(room->getPlate(plate)));
    driver->advance(4);  // lowered, its skeleton on the head
    QVSkeletonAnimation* skeleton = machine->getMachine();
    if (!skeleton) return "no machine on the head";
    engine::Vec2 cap = skeleton->getParent()->convertToWorldSpace(skeleton->getPosition());
    return onScreen().containsPoint(cap) ? "" : "the machine off-screen";
  }
  static engine::Rect onScreen() {
    engine::Size screen = engine::Director::getInstance()->getWinSize();
    return {0, 0, screen.width, screen.height};
  }
  // Where the tip arrow says the tool goes (world space); the arrow's point is up and right of it.
  static engine::Vec2 arrowTarget(PBase* tool) {
    QVSprite* arrow = tool->getTipArrow();
    return arrow->getParent()->convertToWorldSpace(arrow->getPosition() - engine::Vec2{40, 40});
  }
};

TEST_F(HeldPoseTest, EveryHeldToolShowsItsWorkingPointBesideTheFingerOnTheScreen) {
  int stories = StoryConfig::sharedStoryConfig()->getStoryCount();
  std::vector<std::string> faults;
  for (engine::Size frame : {engine::Size{1024, 768}, engine::Size{2340, 1080}}) {
    mibbo::testing::ScreenOfSize screen(frame);
    driver = &screen;
    for (int story = 1; story <= stories; ++story) {
      Treat* room = openStory(story);
      ASSERT_NE(room, nullptr);
      for (int plate = 1; plate <= 6; ++plate) {
        PBase* tool = room->getToolOnPlate(plate);
        int number = tool ? tool->getToolNo() : 0;
        std::string fault = number == kBrainMachine ? machineFault(room, plate) : heldFault(room, plate);
        if (number == kHammer) mibbo::play::cureTool(*driver, room, plate);  // it shuts the other plates till then
        if (!fault.empty())
          faults.push_back(std::to_string(static_cast<int>(frame.width)) + " story " + std::to_string(story) +
                           " tool " + std::to_string(number) + ": " + fault);
      }
    }
    driver = &stage;
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
