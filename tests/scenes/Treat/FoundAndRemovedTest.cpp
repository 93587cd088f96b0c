// In every story of the generated catalogue, what a tool shows it has found on the patient is what its
// work then takes away, played through the real tool by the robot child's touches:
// - tweezers and pliers: the objects lodged in the patient are the ones the tray receives;
// - nail clippers: the close-up holds one nail for each long nail on the patient, and all are cut;
// - laser: the close-up burns the kind the patient's mark shows (insects or spots);
// - broken-bone x-ray: the break it finds and the dressing it puts on lie on the same limb;
// - belly x-ray: the swallowed object it finds is gone with the foods the water gun washes away.

#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "app/StoryConfig.h"
#include "app/StoryModel.h"
#include "characters/DiseaseSprite.h"
#include "framework/QVSprite.h"
#include "play/ToolPlays.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/held/PickTool.h"
#include "tools/own/P020.h"
#include "tools/own/P021.h"
#include "tools/own/P023.h"
#include "tools/own/P029.h"

namespace {

using mibbo::testing::TreatStage;

constexpr int kHammer = 12;

// Checks one tool around its cure: `before` reads what it found, the cure is played, `after`
// compares. Failures name the story and the tool.
struct FindAndRemove {
  std::function<void(PBase*)> before;
  std::function<void(PBase*)> after;
};

class FoundAndRemovedTest : public TreatStage {
 protected:
  // The world rectangle of a node, grown by `margin` on every side.
  static engine::Rect around(engine::Node* node, float margin) {
    engine::Rect r = PBase::worldRect(node);
    return {r.origin - engine::Vec2{margin, margin}, {r.size.width + 2 * margin, r.size.height + 2 * margin}};
  }

  void pickTool() {
    checks[16] = checks[22] = {
        [this](PBase* tool) {
          lodged = static_cast<PickTool*>(tool)->getLodged().size();
          EXPECT_GT(lodged, 0u) << "something to pull";
        },
        [this](PBase* tool) {
          auto* pick = static_cast<PickTool*>(tool);
          EXPECT_TRUE(pick->getLodged().empty());
          EXPECT_EQ(static_cast<std::size_t>(pick->getLandedCount()), lodged) << "each pulled into the tray";
        }};
  }
  void nailClippers() {
    checks[23] = {[](PBase*) {},
                  [](PBase* tool) {
                    auto* clippers = static_cast<P023*>(tool);
                    int nails = static_cast<int>(clippers->getNails().size());
                    EXPECT_GT(nails, 0);
                    for (int i = 0; i < nails; ++i) EXPECT_NE(clippers->getCloseUpNail(i), nullptr) << "nail " << i;
                    EXPECT_EQ(clippers->getCloseUpNail(nails), nullptr) << "a nail the patient does not show";
                    EXPECT_EQ(clippers->badNailCount(), 0);
                  }};
  }
  void laser() {
    checks[29] = {[this](PBase* tool) { markFile = static_cast<P029*>(tool)->getMark()->getSpriteFileName(); },
                  [this](PBase* tool) {
                    auto* laser = static_cast<P029*>(tool);
                    bool spots = markFile.find("/spot/") != std::string::npos;
                    EXPECT_TRUE(spots || markFile.find("/bug/") != std::string::npos) << markFile;
                    EXPECT_EQ(laser->isSpotMode(), spots) << markFile;
                    EXPECT_EQ(laser->getInsects().empty(), spots) << "insects burnt only for an insect mark";
                    for (QVSprite* insect : laser->getInsects()) EXPECT_FALSE(insect->isVisible()) << "an insect left";
                    EXPECT_TRUE(laser->isCured());
                  }};
  }
  void boneXray() {
    checks[20] = {[](PBase* tool) {
                    auto* xray = static_cast<P020*>(tool);
                    ASSERT_NE(xray->getBrokenLimb(), nullptr);
                    ASSERT_NE(xray->getDressingMark(), nullptr);
                    // The break's highlight and the dressing's place, on the patient, within a limb's reach.
                    engine::Vec2 found = PBase::worldPosition(xray->getBreakHighlight());
                    EXPECT_TRUE(around(xray->getBrokenLimb(), 0).containsPoint(found)) << "found on the broken limb";
                    EXPECT_TRUE(around(xray->getBrokenLimb(), 0).containsPoint(PBase::worldPosition(xray->getDressingMark())))
                        << "dressed on the broken limb";
                  },
                  [](PBase* tool) { EXPECT_TRUE(tool->getIsCompleted()); }};
  }
  void bellyXray() {
    checks[21] = {[](PBase* tool) { EXPECT_NE(static_cast<P021*>(tool)->getHiddenFood(), nullptr) << "something swallowed"; },
                  [](PBase* tool) {
                    auto* xray = static_cast<P021*>(tool);
                    EXPECT_EQ(xray->getHiddenFood(), nullptr);
                    EXPECT_TRUE(xray->getFoods().empty()) << "every food washed away";
                  }};
  }

  std::map<int, FindAndRemove> checks;
  std::size_t lodged = 0;
  std::string markFile;
};

TEST_F(FoundAndRemovedTest, InEveryStoryWhatIsFoundIsWhatIsTakenAway) {
  pickTool();
  nailClippers();
  laser();
  boneXray();
  bellyXray();
  int checked = 0;
  for (int story = 1; story <= StoryConfig::sharedStoryConfig()->getStoryCount(); ++story) {
    StoryModel* model = StoryConfig::sharedStoryConfig()->findStoryModel(story);
    ASSERT_NE(model, nullptr);
    for (int plate = 1; plate <= Treat::kPlateCount; ++plate) {
      auto check = checks.find(model->getToolByToolId(plate));
      if (check == checks.end()) continue;
      SCOPED_TRACE("story " + std::to_string(story) + " tool " + std::to_string(check->first));
      Treat* room = openStory(story);
      ASSERT_NE(room, nullptr);
      for (int other = 1; other <= Treat::kPlateCount; ++other) {  // the hammer breaks a patient's ice first
        if (model->getToolByToolId(other) == kHammer) {
          ASSERT_TRUE(mibbo::play::cureTool(stage, room, other));
        }
      }
      PBase* tool = room->getToolOnPlate(plate);
      ASSERT_NE(tool, nullptr);
      check->second.before(tool);
      ASSERT_TRUE(mibbo::play::cureTool(stage, room, plate));
      EXPECT_TRUE(tool->getIsCompleted());
      check->second.after(tool);
      ++checked;
    }
  }
  EXPECT_GE(checked, 12) << "every story's finding tools";
}

}  // namespace
