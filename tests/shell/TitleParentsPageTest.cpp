// The grown-up question and the parents' page as the game reaches them: from the title's parents
// button, with the game's own application behind "start again".
#include <gtest/gtest.h>

#include "RecordingShell.h"
#include "app/AppDelegate.h"
#include "app/PData.h"
#include "app/SessionTimer.h"
#include "app/SettingKeys.h"
#include "app/Splash.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "scenes/SceneStage.h"
#include "scenes/Welcome/Welcome.h"
#include "shell/desktop/GatedShellBridge.h"
#include "shell/desktop/GrownUpGate.h"
#include "shell/desktop/ParentsPage.h"
#include "shell/desktop/StartOverQuestion.h"
#include "support/SavedStore.h"

namespace {

using mibbo::desktop::GatedShellBridge;
using mibbo::desktop::GrownUpGate;
using mibbo::desktop::ParentsPage;
using mibbo::desktop::StartOverQuestion;

// Puts the gated bridge in front of a recording shell, so a test can reach the question and the
// page the bridge opens and also see which actions were passed on behind it.
class TitleParentsPageTest : public mibbo::testing::SceneStage {
 protected:
  TitleParentsPageTest() : shell_(folder_), gated_(shell_, 18) {}
  void SetUp() override {
    SceneStage::SetUp();
    ShellBridge::install(&gated_);
    standIn({"hall"});
  }
  void TearDown() override {
    ShellBridge::install(nullptr);
    SceneStage::TearDown();
  }

  std::string roster() const { return settings.folder().read(PData::kFileName); }
  // Enters the number as two digits, tens first: for 47 the keys are 47 / 10 = 4 and 47 % 10 = 7.
  // The number must stay below 100.
  void answer(GrownUpGate* gate) {
    stage.tap(gate->keyPoint(gate->number() / 10));
    stage.tap(gate->keyPoint(gate->number() % 10));
  }
  // Finds the open question among the running scene's direct children. Closed ones still attached
  // are skipped, the last child wins if several are open, and the result is null when none is.
  StartOverQuestion* question() {
    StartOverQuestion* found = nullptr;
    for (engine::Node* child : director().getRunningScene()->getChildren())
      if (auto* q = dynamic_cast<StartOverQuestion*>(child); q && !q->isClosed()) found = q;
    return found;
  }

  // The order of these members matters: the shell keeps a reference to the folder and the bridge
  // is built from the shell, so each must exist before its user.
  mibbo::testing::TemporaryFolder folder_;
  mibbo::testing::RecordingShell shell_;
  GatedShellBridge gated_;
};

// The first run's store and roster; days of play; the parents' button, the question, the page,
// its music switch; two yeses: the store and the roster are the first run's again.
TEST_F(TitleParentsPageTest, StartingAgainFromTheTitleLeavesWhatTheFirstRunLeft) {
  AppDelegate application;
  // The same seed is set again just before the second yes, so that random choices made while
  // writing the first-run state repeat and the rosters can be compared as text.
  srand48(11);
  ASSERT_TRUE(SessionTimer::writeFirstRunDefaults());
  const std::map<std::string, std::string> firstRun = mibbo::testing::savedKeys();
  const std::string firstRoster = roster();
  // Moves level, hearts, day count and patients away from the first-run state, so the comparison
  // at the end cannot pass merely because nothing had changed.
  game()->setLevel(3);
  game()->addHeartNum(25);
  SettingKeys::kDayCount.write(9);
  PData::setNextPatinets();

  stage.run(Welcome::scene());
  stage.advance(12);  // the title's entrance is over
  auto* title = runningAs<Welcome>();
  ASSERT_NE(title, nullptr);
  stage.tap(title->getLayout()->getSubSpriteByKey("parents")->getContentRectInWorld().origin + engine::Vec2{20, 20});
  GrownUpGate* gate = gated_.openGate();
  ASSERT_NE(gate, nullptr) << "the parents' button asks first";
  answer(gate);
  ParentsPage* page = gated_.openPage();
  ASSERT_NE(page, nullptr);
  stage.tap(page->musicSwitchPoint());
  EXPECT_EQ(SettingKeys::kBGMusicMute.read(), 1);

  stage.tap(page->startOverPoint());
  ASSERT_NE(question(), nullptr);
  stage.tap(question()->yesPoint());
  // The question is looked up afresh after each tap, so the check holds whether the same object
  // moves to its second step or a new one takes its place.
  ASSERT_NE(question(), nullptr);
  EXPECT_EQ(question()->step(), StartOverQuestion::kSecond);
  EXPECT_EQ(SettingKeys::kLevel.read(), 3) << "nothing is gone after one yes";
  srand48(11);
  stage.tap(question()->yesPoint());
  stage.advance(1);
  EXPECT_NE(runningAs<Splash>(), nullptr) << "the game starts again with its splash";
  EXPECT_EQ(mibbo::testing::savedKeys(), firstRun);
  EXPECT_EQ(roster(), firstRoster);
  // The running game's own values must be back too, not just the files: mute at 0 after the switch
  // made it 1, level at 1 after 3.
  EXPECT_EQ(QVUtils::getIsBGMusicMute(), 0);
  EXPECT_EQ(game()->getLevel(), 1);
  EXPECT_TRUE(shell_.done.empty()) << "nothing went out of the game";
}

}  // namespace
