// The desktop asks before the game's back action ends it, in the game's own confirm dialog.

#include <gtest/gtest.h>

#include "framework/QVBase.h"
#include "framework/layout/QVLayerJson.h"
#include "kit/ConfirmDialog.h"
#include "platform/ShellAction.h"
#include "scenes/SceneStage.h"
#include "shell/desktop/DesktopShellBridge.h"
#include "shell/desktop/InGameLeaveQuestion.h"
#include "support/render/HeadlessGL.h"

namespace {

using mibbo::desktop::DesktopOpener;
using mibbo::desktop::DesktopShellBridge;
using mibbo::testing::TempFolder;

// Installs a real desktop bridge over a plain running scene, so a leave request travels through
// the bridge to the question shown in the game.
class InGameLeaveQuestionTest : public mibbo::testing::SceneStage {
 protected:
  void SetUp() override {
    SceneStage::SetUp();
    bridge_.setLeaveQuestion(mibbo::desktop::askToLeaveInTheGame);
    ShellBridge::install(&bridge_);
    stage.run(engine::Scene::create());
    QVUtils::canClick(0);
  }
  void TearDown() override {
    // The bridge is a member of this fixture, so the installed pointer is cleared before the
    // member is destroyed.
    ShellBridge::install(nullptr);
    SceneStage::TearDown();
  }
  // Sends the leave action, lets a second pass, then looks by tag among the running scene's direct
  // children. The result is null when no such child exists or it is of another type.
  zf::ConfirmDialog* ask() {
    QVUtils::callaction_void(ShellAction::kLeave, "");
    stage.advance(1);
    return dynamic_cast<zf::ConfirmDialog*>(director().getRunningScene()->getChildByTag(zf::ConfirmDialog::kTag));
  }
  // The button's rectangle is read before the 0.6 second wait and tapped after it, so the button
  // must not move in between.
  void answer(zf::ConfirmDialog* dialog, const char* key) {
    engine::Rect box = QVBase::convertToQVBase(dialog->getLayout()->getSubNodeByKey(key))->getContentRectInWorld();
    stage.advance(0.6);
    stage.tap({box.midX(), box.midY()});
    stage.frames(2);
  }

  TempFolder folder_;
  DesktopShellBridge bridge_{{folder_.file("tmp") + "/", folder_.file("Pictures"), folder_.file("Documents")},
                             DesktopOpener(false)};
};

TEST_F(InGameLeaveQuestionTest, TheGamesDialogAsksAndOnlyYesLeaves) {
  zf::ConfirmDialog* dialog = ask();
  ASSERT_NE(dialog, nullptr) << "the question is the game's confirm dialog, on the running scene";
  EXPECT_EQ(dialog->getDialogType(), zf::ConfirmDialog::kQuit);
  EXPECT_TRUE(dialog->getLayout()->getSubNodeByKey("text_quit")->isVisible());
  EXPECT_FALSE(director().hasEnded()) << "nothing before the answer";
  answer(dialog, "no");
  EXPECT_FALSE(director().hasEnded());

  // Asking again must show the same dialog object, not a second one stacked on the first.
  ASSERT_EQ(ask(), dialog);
  answer(dialog, "yes");
  EXPECT_TRUE(director().hasEnded());
}

}  // namespace
