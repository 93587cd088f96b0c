// The game's routes walked through the real scenes by touches: from the task board into a cure and
// back to the hall, and every close, back and "Go home", each ending on a screen with a way on.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/layout/QVLayerJson.h"
#include "kit/ConfirmDialog.h"
#include "kit/ZFPopupMenu.h"
#include "scenes/Cloth/Cloth.h"
#include "scenes/Complete/Complete.h"
#include "scenes/Hall/Hall.h"
#include "scenes/Prepare/Prepare.h"
#include "scenes/Roster.h"
#include "scenes/Task/Task.h"
#include "scenes/Treat/TreatStage.h"
#include "scenes/Upgrade/Upgrade.h"
#include "scenes/Welcome/Welcome.h"
#include "screens/ScreenChecks.h"

namespace {

using mibbo::testing::statusOf;
using mibbo::testing::writeRoster;

constexpr int kStory = 1;                // the test catalogue's vampire with six thermometers
constexpr double kCurtainSeconds = 4;    // closing, routing, opening, the plates flying in

class RouteWalkTest : public mibbo::testing::TreatStage {
 public:  // the routes' walks play through these
  using SceneStage::runningAs;
  using SceneStage::stage;

  void SetUp() override {
    TreatStage::SetUp();
    Treat::setCompletionOpener(nullptr);  // the real completion card
    writeStory({1, 1, 1, 1, 1, 1});
    QVUtils::canClick(0);
  }

  // The running scene offers a way on: its buttons on top, reachable and on screen.
  void expectWayOn(const std::string& where) {
    stage.advance(1);
    for (const std::string& problem : mibbo::testing::wayOnProblems(stage)) ADD_FAILURE() << where << ": " << problem;
  }

  Hall* openHall() {
    game()->setJumpType(kJumpTitleToHall);  // no curtain to wait for
    stage.run(Hall::scene());
    stage.advance(1);
    return runningAs<Hall>();
  }
  void tap(engine::Node* node, const std::string& what) {
    ASSERT_NE(node, nullptr) << what;
    ASSERT_TRUE(mibbo::testing::isShown(node)) << what;
    stage.advance(0.6);  // past the tap throttle
    stage.tap(mibbo::testing::centreOf(QVBase::convertToQVBase(node)));
  }
  void tapKey(QVLayerJson* layout, const std::string& key) {
    ASSERT_NE(layout, nullptr) << key;
    tap(layout->getSubNodeByKey(key), key);
  }
  // "yes" on the question the node has asked.
  void answerYes(engine::Node* asker) {
    stage.advance(1);
    auto* dialog = dynamic_cast<zf::ConfirmDialog*>(asker->getChildByTag(zf::ConfirmDialog::kTag));
    ASSERT_NE(dialog, nullptr);
    tapKey(dialog->getLayout(), "yes");
  }
  Prepare* cardOn(Hall* hall) { return dynamic_cast<Prepare*>(hall->getChildByTag(Prepare::kTag)); }
  Task* boardOn(Hall* hall) { return dynamic_cast<Task*>(hall->getChildByTag(Task::kTag)); }
  Prepare* openCard(Hall* hall) {
    tapKey(hall->getHallLayout(), "vampire_layer");
    stage.advance(4);  // the sigh, then the card drops in
    Prepare* card = cardOn(hall);
    return card && card->isVisible() ? card : nullptr;
  }
  // The room opened on its own, then its back button, through the curtain to the hall.
  template <class Room>
  void leaveByBack(const std::string& where) {
    stage.run(Room::scene());
    stage.advance(2);
    expectWayOn(where);
    tapKey(runningAs<Room>()->getLayout(), "back");
    stage.advance(kCurtainSeconds);
    EXPECT_NE(runningAs<Hall>(), nullptr) << where;
  }
  // The board's button of the story's patient.
  engine::Node* patientButton(Task* board, int story) {
    for (int j = 1; j <= Task::kPatientButtons; ++j) {
      engine::Node* button = board->getLayout()->getSubNodeByKey(QVUtils::stringAddInt("patient", j, 2));
      if (button && button->isVisible() && button->getTag() == story) return button;
    }
    return nullptr;
  }
};

TEST_F(RouteWalkTest, FromTheTaskBoardIntoACureAndBackToTheHallWhereTheDayEnds) {
  writeRoster({{"vampire", kPatientWaiting, 1, kStory}});
  Hall* hall = openHall();
  ASSERT_NE(hall, nullptr);
  expectWayOn("the hall");

  tapKey(hall->getHallLayout(), "task");
  stage.advance(0.5);
  Task* board = boardOn(hall);
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible());
  expectWayOn("the task board");

  tap(patientButton(board, kStory), "the vampire's button");
  stage.advance(1);
  Prepare* card = cardOn(hall);
  ASSERT_TRUE(card && card->isVisible());
  EXPECT_FALSE(board->isVisible());
  expectWayOn("the case card from the board");

  tapKey(card->getLayout(), "cure");
  stage.advance(kCurtainSeconds);
  Treat* room = runningAs<Treat>();
  ASSERT_NE(room, nullptr);
  expectWayOn("the treatment room");

  for (int plate = 1; plate <= Treat::kPlateCount; ++plate) cure(room, plate);
  stage.advance(5);  // the finishing sequence, the card and its hearts
  auto* complete = dynamic_cast<Complete*>(room->getChildByTag(Complete::kTag));
  ASSERT_NE(complete, nullptr);
  expectWayOn("the completion card");

  tapKey(complete->getLayout(), "next");
  stage.advance(kCurtainSeconds);
  hall = runningAs<Hall>();
  ASSERT_NE(hall, nullptr);
  stage.advance(6);  // the goodbye wave, the hearts into the counter: nobody waits any more
  board = boardOn(hall);
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible()) << "the day's end opens the board over the hall";
  expectWayOn("the task board at the day's end");
}

// Each route starts from a fresh hall with two waiting patients.
struct Route {
  const char* name;
  std::function<void(RouteWalkTest&, Hall*)> walk;
};

TEST_F(RouteWalkTest, EveryCloseBackAndGoHomeEndsOnAScreenWithAWayOn) {
  const Route routes[] = {
      {"the case card's close", [](RouteWalkTest& t, Hall* hall) {
         Prepare* card = t.openCard(hall);
         ASSERT_NE(card, nullptr);
         t.tapKey(card->getLayout(), "close");
       }},
      {"the case card's Go home, yes", [](RouteWalkTest& t, Hall* hall) {
         Prepare* card = t.openCard(hall);
         ASSERT_NE(card, nullptr);
         t.tapKey(card->getLayout(), "leave");
         t.answerYes(card);
         t.stage.advance(2);
         EXPECT_EQ(statusOf("vampire"), kPatientGaveUp);
       }},
      {"the task board's close", [](RouteWalkTest& t, Hall* hall) {
         t.tapKey(hall->getHallLayout(), "task");
         t.stage.advance(0.5);
         t.tapKey(t.boardOn(hall)->getLayout(), "close");
       }},
      {"the treatment room's back, yes", [](RouteWalkTest& t, Hall* hall) {
         Prepare* card = t.openCard(hall);
         ASSERT_NE(card, nullptr);
         t.tapKey(card->getLayout(), "cure");
         t.stage.advance(kCurtainSeconds);
         Treat* room = t.runningAs<Treat>();
         ASSERT_NE(room, nullptr);
         t.tapKey(room->getLayout(), "back");
         t.answerYes(room);
         t.stage.advance(kCurtainSeconds);
         EXPECT_NE(t.runningAs<Hall>(), nullptr);
       }},
      {"the dress-up room's back", [](RouteWalkTest& t, Hall*) { t.leaveByBack<Cloth>("the dress-up room"); }},
      {"the upgrade scene's back", [](RouteWalkTest& t, Hall*) { t.leaveByBack<Upgrade>("the upgrade scene"); }},
      {"the hall's Home, then play", [](RouteWalkTest& t, Hall* hall) {
         t.tap(hall->getPopupMenu()->getChildByTag(Hall::kMenuTag), "the menu");
         t.stage.advance(0.5);
         t.tap(hall->getPopupMenu()->getChildByTag(Hall::kHomeTag), "Home");
         t.stage.advance(12);  // the fade and the title's opening story
         Welcome* title = t.runningAs<Welcome>();
         ASSERT_NE(title, nullptr);
         t.expectWayOn("the title");
         t.tapKey(title->getLayout(), "play");
         t.stage.advance(2);
         EXPECT_NE(t.runningAs<Hall>(), nullptr);
       }},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    writeRoster({{"vampire", kPatientWaiting, 1, kStory}, {"wolf", kPatientWaiting, 4, 9}});
    Hall* hall = openHall();
    ASSERT_NE(hall, nullptr);
    route.walk(*this, hall);
    stage.advance(1);
    expectWayOn(std::string("after ") + route.name);
  }
}

// Sending the last waiting patient home ends the day: the board opens over the hall.
TEST_F(RouteWalkTest, TheLastPatientSentHomeOpensTheTaskBoard) {
  writeRoster({{"vampire", kPatientWaiting, 1, kStory}});
  Hall* hall = openHall();
  Prepare* card = openCard(hall);
  ASSERT_NE(card, nullptr);
  tapKey(card->getLayout(), "leave");
  answerYes(card);
  stage.advance(3);
  Task* board = boardOn(hall);
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible());
  expectWayOn("the task board after the last patient went home");
}

}  // namespace
