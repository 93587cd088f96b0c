/*
 * Opens the check list inside a treatment room and watches its six ticks over time. A test writes
 * a one-story catalogue, opens the room, marks tools as completed directly instead of playing the
 * cures, and shows the list by a tap on the case record or by a call. Stage time has to be
 * advanced between these steps, because the ticks appear through timed animation.
 */
#include "scenes/Task/CheckList.h"

#include <gtest/gtest.h>

#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"
#include "scenes/Treat/TreatStage.h"

namespace {

class CheckListTest : public mibbo::testing::TreatStage {
 protected:
  void SetUp() override {
    TreatStage::SetUp();
    QVUtils::canClick(0);
  }
  static QVSprite* check(CheckList* list, int i) {
    return list->getLayout()->getSubSpriteByKey(QVUtils::stringAddInt("check", i, 1));
  }
  static void expectTicks(CheckList* list, const std::vector<bool>& ticked, const char* when) {
    // The tick keys count from 1 and the vector from 0, so ticked[1] is the expectation for tick
    // 2.
    for (int i = 1; i <= 6; ++i)
      EXPECT_EQ(check(list, i)->isVisible(), ticked[i - 1]) << when << ": check" << i;
  }
  void tapRecord(Treat* room) {
    stage.advance(0.6);  // past the tap throttle
    engine::Rect box =
        QVBase::convertToQVBase(room->getLayout()->getSubNodeByKey("record_layer"))->getContentRectInWorld();
    stage.tap({box.midX(), box.midY()});
  }
};

TEST_F(CheckListTest, TheCaseRecordOpensTheListWithTheRoomsToolIconsAndNoTicks) {
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  tapRecord(room);
  auto* list = dynamic_cast<CheckList*>(room->getChildByTag(CheckList::kTag));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->getZOrder(), CheckList::kZOrder);
  for (int i = 1; i <= 6; ++i) {
    engine::Node* icon = list->getLayout()->getSubNodeByKey(QVUtils::stringAddInt("icon", i, 1));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible()) << i;
    EXPECT_GT(icon->getChildrenCount(), 0u) << "the tool's own icon in place " << i;
  }
  stage.advance(1);
  expectTicks(list, {false, false, false, false, false, false}, "before any cure");
  EXPECT_EQ(CheckList::show(room), list) << "one list per room";
}

// Each opening pops in only the ticks of the tools completed since the last one, 0.1 s apart.
TEST_F(CheckListTest, TicksFollowTheCompletedToolsAndPopInOnlyOnce) {
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open();
  room->getToolOnPlate(2)->setIsCompleted(true);
  room->getToolOnPlate(5)->setIsCompleted(true);
  CheckList* list = CheckList::show(room);
  ASSERT_NE(list, nullptr);
  // The saved scale is the size at rest, kept here to tell later whether tick 2 is standing still
  // or popping again.
  float saved = check(list, 2)->getSavedScale();
  // At 0.85 s tick 2 is out and tick 5 is not; at 0.95 s both are. Ticks 3 and 4 take no time slot
  // of their own, since their tools are not completed.
  stage.advance(0.3 + 0.55);  // popped in, then half a second and a little
  expectTicks(list, {false, true, false, false, false, false}, "the first tick");
  stage.advance(0.1);
  expectTicks(list, {false, true, false, false, true, false}, "0.1 s later");
  stage.advance(0.5);
  EXPECT_FLOAT_EQ(check(list, 5)->getScale(), check(list, 5)->getSavedScale());

  list->onCloseButtonClick(nullptr, nullptr);
  stage.advance(0.5);
  EXPECT_FALSE(list->isVisible());
  room->getToolOnPlate(3)->setIsCompleted(true);
  CheckList::show(room);
  // Early enough that tick 3 still has scale 0, so a tick 2 that popped again would be caught
  // below its full size.
  stage.advance(0.35);
  EXPECT_FLOAT_EQ(check(list, 2)->getScale(), saved) << "an old tick does not pop again";
  EXPECT_FLOAT_EQ(check(list, 3)->getScale(), 0) << "the new one waits to pop";
  stage.advance(1);
  expectTicks(list, {false, true, true, false, true, false}, "after the third cure");
}

}  // namespace
