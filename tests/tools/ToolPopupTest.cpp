/*
 * Checks the life of a popup in a treatment room: created as a child of the room, opened, closed
 * by its button or by code, then kept for another opening or removed. The waits after open and
 * close let the dialog finish its animation, since its visibility and the popup's parent change
 * only later than the call.
 */
#include "tools/parts/ToolPopup.h"

#include <gtest/gtest.h>

#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "kit/ZFModalDialog.h"
#include "scenes/Treat/TreatStage.h"

namespace {

using mibbo::testing::TreatStage;

class ToolPopupTest : public TreatStage {
 protected:
  static constexpr const char* kLayout = "game/json/p02_pop.json";  // a close-up with a "close" button

  Treat* room() {
    writeStory({1, 1, 1, 1, 1, 1});
    return open();
  }
  void tapClose(ToolPopup* popup) {
    stage.tap(world(popup->getLayout()->getSubNodeByKey(ToolPopup::kCloseKey)));
    stage.frame();
  }
};

TEST_F(ToolPopupTest, OpensOverTheRoomAndItsCloseButtonClosesItOnce) {
  Treat* treat = room();
  ToolPopup* popup = ToolPopup::create(treat, kLayout);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getParent(), treat);
  EXPECT_EQ(popup->getZOrder(), ToolPopup::kZOrder);
  int closed = 0;
  popup->setOnClosed([&closed](ToolPopup*) { ++closed; });
  popup->open();
  stage.advance(0.5);
  EXPECT_TRUE(popup->isOpen());
  EXPECT_TRUE(popup->getDialog()->isShowing());
  tapClose(popup);
  EXPECT_FALSE(popup->isOpen());
  EXPECT_EQ(closed, 1);
  tapClose(popup);  // closing: the button no longer answers
  // Closing by code while the popup is already closing must not call the callback again either.
  popup->close();
  EXPECT_EQ(closed, 1);
  stage.advance(1);
  EXPECT_FALSE(popup->getDialog()->isVisible());
  EXPECT_EQ(popup->getParent(), treat);  // kept for the next opening
  popup->open();
  stage.advance(0.5);
  EXPECT_TRUE(popup->getDialog()->isShowing());
}

TEST_F(ToolPopupTest, TheOpenPopupKeepsTheRoomsTouches) {
  Treat* treat = room();
  ToolPopup* popup = ToolPopup::create(treat, kLayout);
  popup->open();
  stage.advance(0.5);
  // The same drag would carry the tool off plate 1 if the room received it; the icon staying at
  // home shows that the popup took the touches.
  PBase* tool = treat->getToolOnPlate(1);
  engine::Vec2 home = tool->getIcon()->getPosition();
  stage.press(world(treat->getPlate(1)));
  stage.move(world(treat->getPlate(1)) + engine::Vec2{200, 100});
  stage.frame();
  stage.release();
  stage.frame();
  EXPECT_EQ(tool->getIcon()->getPosition(), home);
}

TEST_F(ToolPopupTest, ARemovingCloseLeavesTheRoomAfterTheDialogHasClosed) {
  Treat* treat = room();
  // The removal drops the room's reference, so this one keeps the popup alive for the getParent
  // check at the end.
  engine::RefPtr<ToolPopup> popup(ToolPopup::create(treat, kLayout));
  popup->open();
  stage.advance(0.5);
  popup->close(true);
  // Still in the room 0.3 s after the call, gone by 0.9 s: the removal waits for the dialog.
  stage.advance(0.3);
  EXPECT_EQ(popup->getParent(), treat);
  stage.advance(0.6);
  EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(ToolPopupTest, NoRoomGivesNoPopupAndAMissingLayoutAnEmptyOneThatStillCloses) {
  Treat* treat = room();
  EXPECT_EQ(ToolPopup::create(nullptr, kLayout), nullptr);
  ToolPopup* empty = ToolPopup::create(treat, "game/json/none.json");
  ASSERT_NE(empty, nullptr);
  empty->open();
  stage.advance(0.5);
  empty->close();
  stage.advance(1);
  EXPECT_FALSE(empty->getDialog()->isVisible());
}

}  // namespace
