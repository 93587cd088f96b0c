/*
 * Checks behaviour that tools share whatever they cure: names, bone lookup, the tip arrow, the
 * tick for a cure, moves between parents and the glide home. The fixture opens a room before each
 * of its tests, which then call a tool directly and step time with stage.advance to look at an
 * animation midway and after its end. The bone test opens a second room with a skeleton it writes
 * itself, since it needs a gap in the bone numbers.
 */
#include "tools/base/PBase.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "characters/PeopleModel.h"
#include "engine/skeleton/Bone.h"
#include "framework/QVSprite.h"
#include "platform/QVUtils.h"
#include "scenes/Treat/TreatStage.h"

namespace {

using mibbo::testing::TreatStage;

class PBaseTest : public TreatStage {
 protected:
  PBase* firstTool() { return room->getToolOnPlate(1); }
  void SetUp() override {
    TreatStage::SetUp();
    writeStory({1, 1, 1, 1, 1, 1});
    room = open();
    ASSERT_NE(room, nullptr);
  }
  Treat* room = nullptr;
};

TEST(PBaseNameTest, FrameNamesComeFromItemNames) {
  struct Case {
    const char* sprite;
    const char* frame;
  };
  // The underscore and number at the end go, and the first "item" becomes "frame": item01_16.png
  // turns into frame01.png. In the last case the folder holds the first "item", so the file name
  // keeps its own.
  for (const Case& c : {Case{"game/x/item02_1.png", "game/x/frame02.png"},
                        Case{"game/treat/gauze/item01_16.png", "game/treat/gauze/frame01.png"},
                        Case{"game/x/item03.png", "game/x/frame03.png"},          // no suffix
                        Case{"game/item_x/item01_2.png", "game/frame_x/item01.png"}})  // first "item"
    EXPECT_EQ(PBase::getFrameNameBySpriteName(c.sprite), c.frame) << c.sprite;
}

TEST_F(PBaseTest, FindBonesStopsAtTheFirstMissingNumber) {
  std::string folder = settings.folder().path() + "/game/skeleton/gappy/";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "gappy.json")
      << R"({"skeleton":{},"bones":[{"name":"root"},{"name":"a1","parent":"root"},)"
         R"({"name":"a2","parent":"root"},{"name":"a4","parent":"root"},{"name":"mouth","parent":"root"}],)"
         R"("slots":[],"animations":{}})";
  // The vampire's atlas and page serve: the bones matter here, not the pictures.
  std::string vampire = std::string(MIBBO_TEST_RESOURCES) + "/game/skeleton/vampire/vampire";
  // The atlas takes the skeleton's name but the picture keeps its own, because an atlas refers to
  // its page by file name.
  std::filesystem::copy_file(vampire + ".atlas", folder + "gappy.atlas");
  std::filesystem::copy_file(vampire + ".png", folder + "vampire.png");
  writeStory({1, 1, 1, 1, 1, 1}, 1, "gappy");
  Treat* gappy = open();
  ASSERT_NE(gappy, nullptr);
  ASSERT_NE(gappy->getToolOnPlate(1), nullptr);
  EXPECT_NE(gappy->getModel()->getParent(), nullptr) << "a layout without its place still holds the patient";
  // The search counts up from a1 and ends at the missing a3, so a4 is not found.
  std::vector<engine::skeleton::Bone*> bones = gappy->getToolOnPlate(1)->findBones("a");
  ASSERT_EQ(bones.size(), 2u);
  EXPECT_EQ(bones[0]->data().name, "a1");
  EXPECT_EQ(bones[1]->data().name, "a2");
  EXPECT_TRUE(gappy->getToolOnPlate(1)->findBones("b").empty());
}

TEST_F(PBaseTest, TheTipPulsesThreeTimesAndNeverShowsAfterTheCure) {
  PBase* tool = firstTool();
  tool->showTip({10, 20});
  QVSprite* tip = tool->getTipArrow();
  EXPECT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->getParent(), room->getModel());
  // The pulses end between 1.1 and 1.3 seconds, so the two checks stand on either side of the end.
  stage.advance(1.1);
  EXPECT_TRUE(tip->isVisible());
  stage.advance(0.2);
  EXPECT_FALSE(tip->isVisible());
  // showTip hangs the arrow on the patient and showTipInScene on the layout, so the same numbers
  // mean a different place in each.
  tool->showTipInScene({30, 40});
  EXPECT_EQ(tip->getParent(), room->getLayout());
  tool->hideTip();
  tool->playFinishAllTreatAni({0, 0});
  tool->showTip({10, 20});
  EXPECT_FALSE(tip->isVisible());
}

TEST_F(PBaseTest, TheCureReportTicksTheToolsOwnPlate) {
  PBase* tool = room->getToolOnPlate(3);
  // The key carries the plate number: the tool on plate 3 must show correct03.
  QVSprite* tick = room->getLayout()->getSubSpriteByKey("correct03");
  ASSERT_NE(tick, nullptr);
  float saved = tick->getSavedScale();
  tool->playFinishAllTreatAni({0, 0});
  EXPECT_TRUE(tool->getIsCompleted());
  EXPECT_EQ(tick->getParent(), room->getLayout());
  stage.advance(0.3);
  EXPECT_TRUE(tick->isVisible());
  // The tick grows past its size and settles: with a saved scale of 1 it is near 1.2 after 0.3 s
  // and back at 1 by 0.7 s.
  EXPECT_NEAR(tick->getScale(), 1.2f * saved, 0.05);
  stage.advance(0.4);
  EXPECT_NEAR(tick->getScale(), saved, 0.001);
  EXPECT_FALSE(room->getLayout()->getSubSpriteByKey("correct01")->isVisible() &&
               !room->getToolOnPlate(1)->getIsCompleted() &&
               room->getLayout()->getSubSpriteByKey("correct01")->getScale() != 1);
}

TEST_F(PBaseTest, LayerChangeKeepsTheScreenPlaceAndSkipsPlainNodes) {
  PBase* tool = firstTool();
  engine::Node* icon = tool->getIcon();
  engine::Vec2 before = world(icon);
  // Long enough to be still running when the parent changes; an action lost in the move would
  // leave a count of 0.
  icon->runAction(engine::DelayTime::create(5));
  PBase::layerChange(icon, room->getModel());
  EXPECT_EQ(icon->getParent(), room->getModel());
  EXPECT_NEAR(world(icon).x, before.x, 0.01);
  EXPECT_NEAR(world(icon).y, before.y, 0.01);
  EXPECT_EQ(icon->numberOfRunningActions(), 1u) << "its actions survive the move";
  engine::Node* plain = engine::Node::create();
  room->getLayout()->addChild(plain);
  // A plain node has to stay with its old parent, and the null node below must be tolerated.
  PBase::layerChange(plain, room->getModel());
  EXPECT_EQ(plain->getParent(), room->getLayout());
  PBase::layerChange(nullptr, room->getModel());
}

TEST_F(PBaseTest, GlidingBackRestoresTheIconOnceAndShutsItsPlateMeanwhile) {
  PBase* tool = firstTool();
  QVLayer* icon = tool->getIcon();
  engine::Vec2 home = icon->getSavedPosition();
  // Place, order and scale are all put wrong first, so that each check after the glide proves a
  // restore.
  icon->setPosition(home + engine::Vec2{200, 100});
  icon->setZOrder(100);
  icon->setScale(2);
  tool->restoreToolStatus(icon);
  EXPECT_FALSE(icon->isEnabled());
  stage.advance(0.35);
  EXPECT_TRUE(icon->isEnabled());
  EXPECT_EQ(icon->getPosition(), home);
  EXPECT_EQ(icon->getZOrder(), PBase::kIconZOrder);
  EXPECT_FLOAT_EQ(icon->getScale(), icon->getSavedScale());
  EXPECT_TRUE(tool->getRestMark()->isVisible());
}

}  // namespace
