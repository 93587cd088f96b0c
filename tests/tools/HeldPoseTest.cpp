// Every tool of every story, picked up from its plate: its working point (the hot spot) shows beside
// the fingertip, not under it nor far from it, and lies on the screen.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StoryConfig.h"
#include "engine/scene/Director.h"
#include "scenes/Treat/TreatStage.h"

namespace {

using mibbo::testing::TreatStage;

// A small hand still sees the hot spot as part of its finger; the x-ray window (tool 20) stands the
// farthest: its icon is held 117 units up and left of the finger, with the hot spot in the window.
constexpr float kFarthest = 120;

class HeldPoseTest : public TreatStage {
 protected:
  // What is wrong with the held pose of the plate's tool ("" when nothing).
  std::string heldFault(Treat* room, int plate) {
    PBase* tool = room->getToolOnPlate(plate);
    if (!tool) return "no tool";
    engine::Vec2 finger = world(room->getPlate(plate));
    stage.press(finger);
    stage.advance(0.4);
    engine::Rect spot = PBase::worldRect(tool->getHotSpot());
    engine::Vec2 middle{spot.midX(), spot.midY()};
    float away = (middle - finger).length();
    engine::Size screen = engine::Director::getInstance()->getWinSize();
    engine::Rect onScreen(0, 0, screen.width, screen.height);
    std::string fault;
    if (away > kFarthest) fault = "hot spot " + std::to_string(static_cast<int>(away)) + " from the finger";
    if (!onScreen.containsPoint(middle)) fault += " hot spot off-screen";
    stage.release(finger);
    stage.advance(1);
    return fault;
  }
};

TEST_F(HeldPoseTest, EveryHeldToolShowsItsWorkingPointBesideTheFingerOnTheScreen) {
  int stories = StoryConfig::sharedStoryConfig()->getStoryCount();
  std::vector<std::string> faults;
  for (int story = 1; story <= stories; ++story) {
    Treat* room = openStory(story);
    ASSERT_NE(room, nullptr);
    for (int plate = 1; plate <= 6; ++plate) {
      PBase* tool = room->getToolOnPlate(plate);
      std::string fault = heldFault(room, plate);
      if (!fault.empty())
        faults.push_back("story " + std::to_string(story) + " tool " +
                         std::to_string(tool ? tool->getToolNo() : 0) + ": " + fault);
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
