#include "tools/base/ToolRoom.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"
#include "scenes/SceneStage.h"
#include "tools/FakeToolRoom.h"
#include "tools/base/PBase.h"
#include "tools/base/ToolRegistry.h"
#include "tools/parts/ToolItemPopup.h"

namespace {

using mibbo::testing::FakeToolRoom;
using mibbo::testing::SceneStage;

// The tools whose touch games test other nodes than the icon's hot spot.
const std::set<int> kWithoutHotSpot{1, 10, 12, 14, 15, 20, 21, 24, 29};

// Tools in a room of the least they need, touched by hand.
class ToolRoomTest : public SceneStage {
 protected:
  void SetUp() override {
    SceneStage::SetUp();
    room = FakeToolRoom::create(FakeToolRoom::writeLayout(settings.folder().path()), "vampire");
    ASSERT_NE(room, nullptr);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(room);
    stage.run(scene);
  }
  // Tool number toolNo, resting at (300, 200) of the room's layout as if on plate 1.
  PBase* place(int toolNo) {
    PBase* tool = ToolRegistry::createTool(toolNo);
    if (!tool) return nullptr;
    tools.emplace_back(tool);
    tool->setPlateNumber(1);
    tool->setStartPoint({300, 200});
    if (!tool->initTool(room)) return nullptr;
    tool->resumeSchedulerAndActions();
    return tool;
  }
  ToolTouch fingerAt(engine::Vec2 at) {
    fingers.emplace_back(engine::Touch::create(1, at));
    return {fingers.back().get(), nullptr};
  }

  FakeToolRoom* room = nullptr;
  std::vector<engine::RefPtr<PBase>> tools;
  std::vector<engine::RefPtr<engine::Touch>> fingers;
};

// Every tool's layout holds what the tools look up in it: the icon (which rests in the room's
// layout under "iconNN"), the rest mark under the icon, the node of the held pose and the hot spot.
TEST_F(ToolRoomTest, EveryToolFindsItsLayoutContract) {
  for (int toolNo : ToolRegistry::toolNumbers()) {
    SCOPED_TRACE(toolNo);
    PBase* tool = place(toolNo);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->getIcon()->getParent(), room->getLayout());
    EXPECT_EQ(room->getLayout()->getSubNodeByKey(QVUtils::stringAddInt("icon", toolNo, 2)), tool->getIcon());
    EXPECT_NE(tool->getRestMark(), nullptr);
    EXPECT_EQ(tool->getRestMark() ? tool->getRestMark()->getParent() : nullptr, tool->getIcon());
    // The thermometer has two poses of its own: in the hand and in the mouth.
    std::vector<std::string> poses = toolNo == 1 ? std::vector<std::string>{"item01", "item02"}
                                                 : std::vector<std::string>{PBase::kPoseKey};
    for (const std::string& pose : poses)
      EXPECT_NE(tool->getToolLayout()->getSubNodeByKey(pose), nullptr) << pose;
    // Tools that test their icon's hot spot against marks have one (else the whole icon would do).
    if (!kWithoutHotSpot.contains(toolNo)) {
      EXPECT_NE(tool->getIcon()->getChildByTag(PBase::kHotSpotTag), nullptr);
    }
  }
}

// Every item list of the contract belongs to a tool and offers items under its keys, from 1.
TEST_F(ToolRoomTest, EveryItemListOffersItsItems) {
  for (const ToolLayout::ItemList& list : ToolLayout::kItemLists) {
    SCOPED_TRACE(list.file);
    EXPECT_TRUE(ToolRegistry::hasTool(list.toolNo));
    ToolItemPopup* popup = ToolItemPopup::create(room, &list);
    ASSERT_NE(popup, nullptr);
    EXPECT_GE(popup->getItems().size(), 2u);
  }
}

TEST_F(ToolRoomTest, AHeldToolZoomsTheRoomWhileInTheFingerAndGlidesHome) {
  PBase* tweezers = place(16);
  ASSERT_NE(tweezers, nullptr);
  engine::Vec2 home = tweezers->getIcon()->getPosition();
  ToolTouch finger = fingerAt({600, 400});
  tweezers->onToolTouchAble(nullptr, finger);
  EXPECT_TRUE(tweezers->isHeld());
  EXPECT_TRUE(room->zoomedIn);
  EXPECT_FALSE(tweezers->getRestMark()->isVisible());
  stage.advance(0.2);
  EXPECT_NE(tweezers->getIcon()->getPosition(), home);
  tweezers->onToolTouchEnded(nullptr, finger);
  EXPECT_FALSE(tweezers->isHeld());
  EXPECT_FALSE(room->zoomedIn);
  EXPECT_FALSE(tweezers->getIcon()->isEnabled()) << "on its way home";
  stage.advance(PBase::kGlideSeconds + 0.1);
  EXPECT_EQ(tweezers->getIcon()->getPosition(), home);
  EXPECT_TRUE(tweezers->getIcon()->isEnabled());
  EXPECT_TRUE(tweezers->getRestMark()->isVisible());
}

TEST_F(ToolRoomTest, ATargetToolLetGoAwayFromItsMarkShutsThePlatesUntilItRestsAgain) {
  PBase* syringe = place(40);
  ASSERT_NE(syringe, nullptr);
  ToolTouch finger = fingerAt({20, 20});  // far from the patient
  syringe->onToolTouchAble(nullptr, finger);
  stage.advance(0.2);
  syringe->onToolTouchEnded(nullptr, finger);
  EXPECT_EQ(room->platesShut, 1);
  EXPECT_FALSE(room->platesEnabled);
  stage.advance(PBase::kGlideSeconds + 0.1);
  EXPECT_TRUE(room->platesEnabled);
  EXPECT_FALSE(syringe->getIsCompleted());
}

TEST_F(ToolRoomTest, TheCureIsReportedToTheRoomWithTheRecord) {
  PBase* tool = place(44);
  ASSERT_NE(tool, nullptr);
  tool->playFinishAllTreatAni({0, 0});
  EXPECT_TRUE(tool->getIsCompleted());
  EXPECT_EQ(room->records, 1);
  EXPECT_EQ(room->cureReports, 1);
}

}  // namespace
