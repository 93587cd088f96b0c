#include "scenes/Task/Task.h"

#include <string>
#include <vector>

#include "app/Calendar.h"
#include "app/LevelUpConfig.h"
#include "app/LevelUpModel.h"
#include "app/PData.h"
#include "app/SettingKeys.h"
#include "engine/base/Plist.h"
#include "engine/scene/LabelTTF.h"
#include "framework/QVButton.h"
#include "framework/QVLayer.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "kit/ConfirmDialog.h"
#include "play/Reach.h"
#include "scenes/Hall/Hall.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Middle/Middle.h"
#include "scenes/Prepare/Prepare.h"
#include "scenes/SceneStage.h"

namespace {

using engine::PlistValue;

// One patient to put on today's roster. The name is a borrowed pointer, so the string behind it
// must live until writeRoster() returns.
struct OnRoster {
  const char* name;
  int status;
  int story;
};

class TaskTest : public mibbo::testing::SceneStage {
 protected:
  void SetUp() override {
    SceneStage::SetUp();
    // Only scenes made through the registry are replaced. openBoard() calls Hall::scene() itself
    // and so still gets the real hall, while a hall reached by ending the day is a NamedLayer.
    standIn({"hall", "upgrade", "prepare"});
    QVUtils::canClick(0);
  }
  // Today's roster: exactly these patients are chosen, in file order.
  static void writeRoster(const std::vector<OnRoster>& today) {
    std::string path = PData::getPatientFileName();
    auto roster = engine::Plist::readDictionary(path);
    // A failed ASSERT leaves only this function; the calling test runs on with the roster
    // unwritten.
    ASSERT_TRUE(roster.has_value());
    auto& patients = *roster->find("patients")->asArray();
    int seat = 0;
    for (std::size_t i = 0; i < patients.size(); ++i) {
      auto& patient = *patients.at(i).asDictionary();
      // Clearing the flag on each patient first drops those chosen by an earlier call, which
      // matters to tests that write several rosters in a loop.
      patient.set("ischoosed", PlistValue("false"));
      for (const OnRoster& p : today) {
        if (patient.getString("name") != p.name) continue;
        patient.set("ischoosed", PlistValue("true"));
        patient.set("status", PlistValue(std::to_string(p.status)));
        // Seats are numbered from 1 as the file is walked, so they follow the file's order and not
        // the order of `today`.
        patient.set("sitNum", PlistValue(std::to_string(++seat)));
        patient.set("story", PlistValue(std::to_string(p.story)));
      }
    }
    ASSERT_TRUE(engine::Plist::writeFile(path, PlistValue(*roster)));
  }
  // The roster's names in file order, so that tests put patients where the board shows them.
  static std::vector<std::string> names() {
    auto roster = engine::Plist::readDictionary(PData::getPatientFileName());
    std::vector<std::string> result;
    auto& patients = *roster->find("patients")->asArray();
    for (std::size_t i = 0; i < patients.size(); ++i)
      result.push_back(patients.at(i).asDictionary()->getString("name"));
    return result;
  }
  // Gives the i-th status to the i-th patient of the file, with story i + 1. {cured, waiting}
  // makes the first patient cured with story 1 and the second waiting with story 2, so button
  // number, story and list position agree.
  void writeStatuses(const std::vector<int>& statuses) {
    std::vector<std::string> all = names();
    ASSERT_GE(all.size(), statuses.size());
    std::vector<OnRoster> today;
    // The entries point into the strings of `all`, which must therefore stay unchanged until the
    // roster is written.
    for (std::size_t i = 0; i < statuses.size(); ++i)
      today.push_back({all[i].c_str(), statuses[i], static_cast<int>(i) + 1});
    writeRoster(today);
  }
  // A new hall for today's roster, with the board popped in over it (onShowed ran).
  Task* openBoard() {
    game()->setJumpType(kJumpTitleToHall);  // no curtain to wait for
    stage.run(Hall::scene());
    stage.frame();
    Task* board = Task::show(runningAs<Hall>());
    // By the end of this half second the award, if one is due, is already in the game state; tests
    // read getPaidHearts() right after. The board belongs to the hall just made, so after another
    // openBoard() only the newly returned pointer counts.
    stage.advance(0.5);
    return board;
  }
  Hall* hall() { return runningAs<Hall>(); }
  // A missing label gives an empty string, which cannot be mistaken for a count of "0".
  std::string heartCounter() {
    engine::LabelTTF* number = hall()->getUILayout()->getSubLabelByKey("num");
    return number ? number->getString() : "";
  }
  engine::Node* key(Task* board, const std::string& name) {
    return board->getLayout()->getSubNodeByKey(name);
  }
  // False for a hidden node and also for a key the layout lacks, so a negative check alone does
  // not prove that the node exists.
  bool shown(Task* board, const std::string& name) {
    engine::Node* node = key(board, name);
    return node && node->isVisible();
  }
  // Sends the touch to the middle of the node's box on the screen and not to the node itself.
  // Whatever lies on top there can take it, which the question and curtain tests depend on.
  void tapNode(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::Rect box = QVBase::convertToQVBase(node)->getContentRectInWorld();
    stage.tap({box.midX(), box.midY()});
  }
  // The node is looked up after the wait, so the board must still be there 0.6 seconds later.
  // Tests that need a tap at an exact moment call tapNode() instead.
  void tapKey(Task* board, const std::string& name) {
    stage.advance(0.6);  // past the tap throttle
    tapNode(key(board, name));
  }
};

TEST_F(TaskTest, TheBoardShowsTheDayAndEachPatientsResult) {
  writeStatuses({kPatientCured, kPatientWaiting, kPatientGaveUp});
  Task* board = openBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getParent(), hall()) << "the board lies on the hall";
  EXPECT_EQ(board->getTag(), Task::kTag);
  EXPECT_EQ(board->getZOrder(), 20000);
  EXPECT_EQ(Task::show(hall()), board) << "one board per hall";
  EXPECT_EQ(board->getLayout()->getSubLabelByKey("day")->getString(), "1");
  EXPECT_EQ(board->getLayout()->getSubLabelByKey("month")->getString(), "JAN.");
  struct Row {
    int j;
    bool visible, check, clickable, enabled;
  };
  // Cured: a check mark, enabled but not clickable. Waiting: no mark, clickable and enabled. Gave
  // up: no mark and disabled. The fourth button has no patient and is hidden, so its last two
  // values are not compared.
  for (const Row& row : {Row{1, true, true, false, true}, Row{2, true, false, true, true},
                         Row{3, true, false, true, false}, Row{4, false, false, false, true}}) {
    auto* button = board->getLayout()->getSubButtonByKey(QVUtils::stringAddInt("patient", row.j, 2));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isVisible(), row.visible) << row.j;
    EXPECT_EQ(shown(board, QVUtils::stringAddInt("check", row.j, 1)), row.check) << row.j;
    if (!row.visible) continue;
    EXPECT_EQ(button->clickAble, row.clickable) << row.j;
    EXPECT_EQ(button->isEnabled(), row.enabled) << row.j;
    EXPECT_EQ(button->getTag(), row.j) << "the tag is the story";
  }
  // Three patients: two hearts to earn, dropped while somebody waits; nothing paid.
  EXPECT_TRUE(shown(board, "heart01"));
  EXPECT_TRUE(shown(board, "heart02"));
  EXPECT_FALSE(shown(board, "heart03"));
  EXPECT_EQ(game()->getHeartNum(), 0);
}

TEST(TaskTimeOfDay, TheShareOfWaitingPatientsSetsTheWindowPicture) {
  struct Case {
    int waiting, patients;
    const char* expected;
  };
  // The pairs bracket the limits: 4/5 is still noon and only 4/4 is morning; 1/2 is noon while
  // 7/20, a share of 0.35, is already evening. 0/0 covers a day without patients, where no share
  // can be worked out.
  for (const Case& c : {Case{4, 4, "morning"}, Case{3, 4, "noon"}, Case{1, 2, "noon"}, Case{4, 5, "noon"},
                        Case{7, 20, "evening"}, Case{1, 3, "evening"}, Case{1, 4, "evening"},
                        Case{0, 4, "evening"}, Case{0, 0, "evening"}})
    EXPECT_STREQ(Task::timeOfDay(c.waiting, c.patients), c.expected) << c.waiting << "/" << c.patients;
}

TEST_F(TaskTest, TheWindowShowsOnlyTheDaysWeatherAtItsTimeOfDay) {
  SettingKeys::kWeather.write("rain");
  // One of two patients waiting is a share of one half, which makes it noon and so calls for
  // "rain_noon" below.
  writeStatuses({kPatientWaiting, kPatientCured});
  Task* board = openBoard();
  engine::Node* weather = key(board, "weather");
  ASSERT_NE(weather, nullptr);
  // The count catches a second picture left visible, which the check by key would miss.
  int visible = 0;
  for (engine::Node* child : weather->getChildren()) visible += child->isVisible() ? 1 : 0;
  EXPECT_EQ(visible, 1);
  EXPECT_TRUE(shown(board, "rain_noon"));
}

// The clouds drift 400 units across, wider than the glass: the glass clips them and the rain.
TEST_F(TaskTest, TheWindowsGlassClipsItsPictures) {
  writeStatuses({kPatientWaiting});
  Task* board = openBoard();
  auto* weather = dynamic_cast<QVLayer*>(key(board, "weather"));
  ASSERT_NE(weather, nullptr);
  EXPECT_TRUE(weather->isClipAreaEnabled());
  engine::Rect glass = weather->getContentRectInWorld();
  engine::Rect frame = QVBase::convertToQVBase(key(board, "window"))->getContentRectInWorld();
  // Both boxes are upright rectangles, so two opposite corners inside the frame put the whole
  // glass inside it.
  EXPECT_TRUE(frame.containsPoint(glass.origin) && frame.containsPoint({glass.maxX(), glass.maxY()}))
      << "the clip lies within the window frame";
  // The drift is in layout units and the box in screen units, hence the scale. A glass as wide as
  // the drift would not need to clip it.
  EXPECT_LT(glass.size.width, 400 * TO_SCALE_HEIGHT);
}

TEST_F(TaskTest, AFinishedDayPaysItsAwardOnceAndLocksTheButtonsWhileTheHeartsFly) {
  writeStatuses({kPatientCured, kPatientDischarged, kPatientCured, kPatientGaveUp});
  Task* board = openBoard();
  // The game state has both hearts at once, while the hall's counter still reads 0 until they
  // land. The two are checked apart for that reason.
  EXPECT_EQ(board->getPaidHearts(), 2);
  EXPECT_EQ(game()->getHeartNum(), 2);
  EXPECT_TRUE(SettingKeys::kGetAward.read());
  auto* close = board->getLayout()->getSubButtonByKey("close");
  EXPECT_FALSE(close->isEnabled());
  EXPECT_FALSE(board->getLayout()->getSubButtonByKey("skip")->isEnabled());
  EXPECT_EQ(heartCounter(), "0") << "the hearts are counted as they land";
  // The sum is 1.8 seconds, so 1.9 is just past the moment the buttons unlock.
  stage.advance(1.9);  // 0.4 x 2 + 1.0 s after the award
  EXPECT_TRUE(close->isEnabled());
  EXPECT_TRUE(shown(board, "heart03")) << "the unearned heart stays a dropped heart";
  stage.advance(1);
  EXPECT_EQ(heartCounter(), "2") << "both hearts flew into the hall's counter";
  for (const char* flown : {"heart01", "heart02"}) {
    engine::Node* heart = key(board, flown);  // still in the tree the layout's keys point into
    ASSERT_NE(heart, nullptr);
    EXPECT_NE(heart->getParent(), nullptr) << flown;
    EXPECT_FALSE(heart->isVisible()) << flown;
  }

  // The same day again: the award is taken, no hearts are shown or paid.
  board = openBoard();
  // That the award was taken is kept in a setting, not in the board, so it outlasts the old hall
  // and a new board pays nothing.
  EXPECT_EQ(board->getPaidHearts(), 0);
  EXPECT_EQ(game()->getHeartNum(), 2);
  for (const char* heart : {"heart01", "heart02", "heart03"}) EXPECT_FALSE(shown(board, heart)) << heart;
}

TEST_F(TaskTest, TheFirstDayWithOnePatientHasNoAward) {
  writeStatuses({kPatientCured});
  Task* board = openBoard();
  EXPECT_EQ(game()->getHeartNum(), 0);
  // With no hearts to fly there is nothing to wait for, so close is not locked even right after
  // opening.
  EXPECT_TRUE(board->getLayout()->getSubButtonByKey("close")->isEnabled());
  for (const char* heart : {"heart01", "heart02", "heart03"}) EXPECT_FALSE(shown(board, heart)) << heart;
}

TEST_F(TaskTest, CloseWhileSomebodyWaitsUncoversTheHallAndRestartsItsHintWithoutEndingTheDay) {
  writeStatuses({kPatientWaiting, kPatientCured});
  Task* board = openBoard();
  EXPECT_EQ(hall()->getCurrentArrow(), nullptr) << "the board stops the hall's hint";
  tapKey(board, "close");
  stage.advance(0.5);
  EXPECT_FALSE(board->isVisible());
  EXPECT_NE(hall(), nullptr) << "still the same hall, no scene change";
  EXPECT_NE(hall()->getCurrentArrow(), nullptr);
  EXPECT_EQ(SettingKeys::kDay.read(), 1);
  EXPECT_EQ(Task::show(hall()), board);
  stage.advance(0.5);
  EXPECT_TRUE(board->isVisible()) << "the task button opens it again";
}

// Next day with hearts for stories 3 and 9 still unpaid: by the hearts and the level, the upgrade
// route or the night curtain; the calendar moves on once however often close is tapped.
TEST_F(TaskTest, NextDayChangesTheCalendarOnceAndRoutesByHeartsAndLevel) {
  // Hearts needed to go from level 1 to level 2; the cases are set around it so that they follow
  // the configuration.
  int need = LevelUpConfig::sharedLevelUpConfig()->getLevelUpModelByLevel(2)->getHeartNeed();
  struct Case {
    int level, heartsBefore;
    const char* scene;
    JumpType jump;
  };
  // Closing adds 4 hearts to the starting number: 1 of award and 2 + 1 unpaid. From need - 5 that
  // makes need - 1, one short, so the night curtain leads to the hall; from need - 4 it makes
  // exactly need, which is enough for the upgrade. At level 6 even 1000 hearts lead to the hall.
  for (const Case& c : {Case{1, need - 5, "hall", kJumpNextDay},
                        Case{1, need - 4, "upgrade", kJumpToUpgrade},
                        Case{6, 1000, "hall", kJumpNextDay}}) {
    SCOPED_TRACE(c.scene + std::string(" at level ") + std::to_string(c.level));
    // The pass before has moved the calendar on and taken the award, so both are put back for this
    // one.
    for (const auto* day : {&SettingKeys::kDay, &SettingKeys::kMonth, &SettingKeys::kDayCount})
      day->write(1);
    SettingKeys::kGetAward.write(false);
    game()->setLevel(c.level);
    // Adding the difference sets the total whatever the last pass left. In the second pass it is
    // negative: need - 4 less the need - 1 left over gives -3.
    game()->addHeartNum(c.heartsBefore - game()->getHeartNum());
    game()->setWinHeart(3, 2);
    game()->setWinHeart(9, 1);
    writeStatuses({kPatientCured, kPatientCured});
    Task* board = openBoard();  // pays one heart of award
    stage.advance(2);
    tapKey(board, "close");
    stage.advance(0.55);  // past the tap throttle, before the curtain takes the board away
    // A second tap on the same close button; the day and the day count must still read 2 and not
    // 3.
    tapNode(key(board, "close"));
    EXPECT_EQ(SettingKeys::kDay.read(), 2);
    EXPECT_EQ(SettingKeys::kDayCount.read(), 2);
    EXPECT_EQ(game()->getWinHeart(3) + game()->getWinHeart(9), 0);
    EXPECT_EQ(game()->getHeartNum(), c.heartsBefore + 1 + 3);
    EXPECT_EQ(game()->getJumpType(), c.jump);
    EXPECT_GT(PData::getPatientsCountOfCurrentDay(), 0);
    // Nobody on the new day's roster has been treated yet, so the two counts are equal.
    EXPECT_EQ(PData::getNotCurePatientsCount(), PData::getPatientsCountOfCurrentDay()) << "a new roster";
    stage.advance(6);
    EXPECT_EQ(runningName(), c.scene);
  }
}

// The question's buttons lie over the patient buttons: its answers must reach the question.
TEST_F(TaskTest, SkipWhilePatientsWaitAsksFirstNoLeavesTheBoardAndYesEndsTheDay) {
  writeStatuses({kPatientWaiting, kPatientWaiting, kPatientCured});
  Task* board = openBoard();
  // Taps skip and returns the question lying on the board, or null if none came up. It is used
  // twice, to show that the same dialog is asked again after a "no".
  auto question = [&] {
    tapKey(board, "skip");
    stage.advance(1.1);
    return dynamic_cast<zf::ConfirmDialog*>(board->getChildByTag(zf::ConfirmDialog::kTag));
  };
  zf::ConfirmDialog* dialog = question();
  ASSERT_NE(dialog, nullptr);
  tapNode(dialog->getLayout()->getSubNodeByKey("no"));
  stage.advance(1);
  EXPECT_EQ(SettingKeys::kDay.read(), 1);
  EXPECT_TRUE(board->isVisible());
  EXPECT_FALSE(hall()->getChildByTag(Prepare::kTag)->isVisible()) << "no case card opened under the answer";
  EXPECT_TRUE(board->getLayout()->getSubButtonByKey("patient01")->clickAble);
  EXPECT_TRUE(board->getLayout()->getSubButtonByKey("skip")->clickAble);

  ASSERT_EQ(question(), dialog);
  EXPECT_EQ(SettingKeys::kDay.read(), 1) << "nothing before the answer";
  tapNode(dialog->getLayout()->getSubNodeByKey("yes"));
  // The day changes with the answer itself; only the change of scene waits for the curtain.
  EXPECT_EQ(SettingKeys::kDay.read(), 2);
  EXPECT_FALSE(board->getLayout()->getSubButtonByKey("skip")->clickAble);
  EXPECT_TRUE(board->isDayEnding());
  stage.advance(6);
  EXPECT_EQ(runningName(), "hall");
}

// Once the day ends the night curtain lies over the board and takes its taps: a second close or
// skip, soon after the first or later, neither closes the board over the ending hall, nor restarts
// the hall's hint, nor asks the skip question again, nor ends another day.
TEST_F(TaskTest, TheBoardsButtonsDoNothingOnceTheDayEnds) {
  struct Case {
    const char* name;
    std::vector<int> statuses;
    const char* first;  // "yes": skip, then yes on the question
    const char* again;
    double after;  // seconds after the first tap
  };
  const std::vector<int> done{kPatientCured, kPatientCured};
  const std::vector<int> waiting{kPatientWaiting, kPatientCured};
  for (const Case& c : {Case{"close, close soon after", done, "close", "close", 0.6},
                        Case{"close, close under the curtain", done, "close", "close", 3},
                        Case{"close, skip under the curtain", done, "close", "skip", 2},
                        Case{"skip, close soon after", done, "skip", "close", 0.6},
                        Case{"skip, skip under the curtain", done, "skip", "skip", 3},
                        Case{"yes, close soon after", waiting, "yes", "close", 0.6},
                        Case{"yes, skip under the curtain", waiting, "yes", "skip", 3},
                        Case{"yes, patient under the curtain", waiting, "yes", "patient01", 2}}) {
    SCOPED_TRACE(c.name);
    SettingKeys::kDay.write(1);
    SettingKeys::kGetAward.write(false);
    game()->setLevel(Task::kTopLevel);  // through the night curtain, never to the upgrade
    writeStatuses(c.statuses);
    Task* board = openBoard();
    stage.advance(2);  // past the award's locked buttons
    // Compared as a std::string because == on two char pointers would compare addresses, not text.
    if (std::string(c.first) == "yes") {
      tapKey(board, "skip");
      stage.advance(1.1);
      auto* dialog = dynamic_cast<zf::ConfirmDialog*>(board->getChildByTag(zf::ConfirmDialog::kTag));
      ASSERT_NE(dialog, nullptr);
      tapNode(dialog->getLayout()->getSubNodeByKey("yes"));
    } else {
      tapKey(board, c.first);
    }
    ASSERT_TRUE(board->isDayEnding());
    // Counted from the tap that ended the day, which is the one on "yes" where the question was
    // asked.
    stage.advance(c.after);
    ASSERT_EQ(hall()->getChildByTag(Task::kTag), board) << "the board still lies on the ending hall";
    // Tapped without tapKey(), whose extra 0.6 seconds would shift the moment the case is about.
    tapNode(key(board, c.again));
    stage.advance(0.5);
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(hall()->getCurrentArrow(), nullptr) << "no hint over the ending hall";
    // The dialog may never have been made, or may remain as a hidden child after its "yes"; both
    // are fine as long as it is not showing.
    auto* dialog = dynamic_cast<zf::ConfirmDialog*>(board->getChildByTag(zf::ConfirmDialog::kTag));
    EXPECT_TRUE(!dialog || !dialog->isShowing()) << "no question while the day ends";
    auto* card = dynamic_cast<Prepare*>(hall()->getChildByTag(Prepare::kTag));
    EXPECT_TRUE(!card || !card->isVisible()) << "no case card while the day ends";
    EXPECT_EQ(SettingKeys::kDay.read(), 2);
    stage.advance(6);
    EXPECT_EQ(runningName(), "hall");
  }
}

// The robot player's tap waits out the tap throttle between finding close and tapping it; the
// night ends in that wait and takes the hall and its board away. The tap must not touch them.
TEST_F(TaskTest, APlayersTapOnCloseAsTheNightEndsTouchesNothingThatIsGone) {
  game()->setLevel(Task::kTopLevel);  // through the night curtain
  writeStatuses({kPatientCured});
  Task* board = openBoard();
  tapKey(board, "close");
  ASSERT_TRUE(board->isDayEnding());
  // Stops half a throttle before the night is over. The player's tap then waits a full throttle,
  // so the hall goes away in the middle of that wait.
  stage.advance(Middle::kNightSeconds - mibbo::play::kTapThrottleSeconds / 2);
  ASSERT_EQ(hall()->getChildByTag(Task::kTag), board);
  // The layout is fetched while the board still exists. After this call `board` points to nothing
  // usable, so only the running scene is looked at.
  EXPECT_FALSE(mibbo::play::tapKey(stage, board->getLayout(), "close")) << "the board left during the wait";
  EXPECT_EQ(runningName(), "hall");
}

TEST_F(TaskTest, AWaitingPatientsButtonOpensItsCaseCardOverTheHallAndClosesTheBoard) {
  writeStatuses({kPatientCured, kPatientWaiting});
  Task* board = openBoard();
  tapKey(board, "patient02");
  stage.advance(0.5);
  auto* card = dynamic_cast<Prepare*>(hall()->getChildByTag(Prepare::kTag));
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isVisible());
  // The second patient was written with story 2, so the card must have taken its story from the
  // tapped button's patient.
  EXPECT_EQ(card->getStory(), 2);
  EXPECT_FALSE(board->isVisible());
}

}  // namespace
