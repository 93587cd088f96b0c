/*
 * Checks the card shown when a cure is over, using a fake room whose clock the test sets. Game
 * mode and the share of the clock left decide the hearts, and these decide which buttons and rows
 * show. The hearts are written when the card opens; a tap on next marks a successful cure, while
 * rest replays the treatment and leaves the patient waiting. Story, mode and clock must be set
 * before Complete::show(), which finish() does in that order.
 */
#include "scenes/Complete/Complete.h"

#include "app/PData.h"
#include "engine/base/FileUtils.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "scenes/Complete/CompleteRoom.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Middle/Middle.h"
#include "scenes/SceneStage.h"

namespace {

using mibbo::testing::SceneStage;

// A treatment room whose cure is over: its clock shows what the test sets.
class FakeRoom : public QVLayer, public CompleteRoom {
 public:
  static FakeRoom* create() { return engine::createAutoreleased<FakeRoom>(); }
  std::int64_t getCureElapsedTime() const override { return elapsed; }
  float getClockPercentage() const override { return percentage; }

  // Same unit as the saved cure times it is compared with.
  std::int64_t elapsed = 0;
  // Share of the clock still left: 100 is a full clock, 0 has run out.
  float percentage = 100;
};

// Works from the content rectangle, so the result is its middle whatever the node's anchor is.
engine::Vec2 centreOf(engine::Node* node) {
  engine::Rect rect = QVBase::convertToQVBase(node)->getContentRectInWorld();
  return {rect.midX(), rect.origin.y + rect.size.height / 2};
}

// Gives -1 for an unknown story, so a failed lookup does not pass for a waiting or cured patient.
int statusOf(int story) {
  auto patient = PData::getPatientByStoryId(story);
  return patient ? static_cast<int>(patient->getInteger("status")) : -1;
}

class CompleteTest : public SceneStage {
 protected:
  void SetUp() override {
    SceneStage::SetUp();
    standIn({"hall", "treat"});
    PData::createPatientPlist();
    story = static_cast<int>(PData::getPatients().at(0).getInteger("story"));
    openRoom();
  }
  // Runs a new scene each time. The scene owns the room and the member is a plain pointer, so it
  // must be set anew once a tap has left that scene.
  void openRoom() {
    engine::Scene* scene = engine::Scene::create();
    room = FakeRoom::create();
    scene->addChild(room);
    stage.run(scene);
    // The tap throttle is process-wide and each test's virtual clock starts afresh, so a click
    // of an earlier test may still lie ahead of this test's clock.
    for (int i = 0; i < 600 && !QVUtils::canClick(500); ++i) stage.advance(0.1);
  }
  Complete* finish(GameMode mode, float percentage, std::int64_t elapsed = 60000) {
    game()->setStoryId(story);
    game()->setGameMode(mode);
    room->percentage = percentage;
    room->elapsed = elapsed;
    Complete* card = Complete::show(room);
    stage.advance(2.5);  // scaled in, title and hearts done
    return card;
  }
  // False covers both a hidden node and a missing one.
  bool shows(Complete* card, const char* key) {
    engine::Node* node = card->getLayout()->getSubNodeByKey(key);
    return node && node->isVisible();
  }
  // Waits out the close time and a little more, so the jump and the scene change are done when
  // this returns.
  void tap(Complete* card, const char* key) {
    stage.tap(centreOf(card->getLayout()->getSubNodeByKey(key)));
    stage.advance(Middle::kCloseSeconds + 0.1);
  }

  FakeRoom* room = nullptr;
  int story = 0;
};

// The five flags tell whether the layout node of that name should show for this mode and clock.
struct HeartCase {
  GameMode mode;
  float percentage;
  int hearts;
  bool next, nextCure, rest, sorry, time;
};

// In a challenge the hearts fall with the clock left: three at 70 and 62.5, two at 40, one at 10,
// none at 0. Three hearts offer next_cure alone; fewer offer next and rest.
TEST_F(CompleteTest, HeartsByModeAndClockLeftAreWrittenAndChooseTheButtons) {
  const HeartCase cases[] = {
      {kGameModeCure, 100, 1, true, false, true, false, false},
      {kGameModeChallenge, 70, 3, false, true, false, false, true},
      {kGameModeChallenge, 62.5f, 3, false, true, false, false, true},
      {kGameModeChallenge, 40, 2, true, false, true, false, true},
      {kGameModeChallenge, 10, 1, true, false, true, false, true},
      {kGameModeChallenge, 0, 0, true, false, true, true, false},
  };
  for (const HeartCase& c : cases) {
    SCOPED_TRACE(c.percentage);
    // Seven is a count no case expects, so the check below proves that the hearts are written,
    // zero included.
    game()->setWinHeart(story, 7);
    Complete* card = finish(c.mode, c.percentage);
    EXPECT_EQ(card->getHearts(), c.hearts);
    EXPECT_EQ(game()->getWinHeart(story), c.hearts);
    EXPECT_EQ(card->isSuccess(), c.hearts > 0);
    EXPECT_EQ(shows(card, "next"), c.next);
    EXPECT_EQ(shows(card, "next_cure"), c.nextCure);
    EXPECT_EQ(shows(card, "rest"), c.rest);
    EXPECT_EQ(shows(card, "sorry"), c.sorry);
    for (const char* part : {"time", "time_people", "time_people_back"})
      EXPECT_EQ(shows(card, part), c.time) << part << ": the time row shows or hides whole";
    EXPECT_EQ(shows(card, "heart01"), c.mode == kGameModeChallenge);
    EXPECT_TRUE(shows(card, "heart02"));
    // Ran out, the patient is still waiting for the cure, not smiling as a cured one.
    std::string photo = card->getLayout()->getSubSpriteByKey("photo")->getSpriteFileName();
    EXPECT_EQ(photo.find("_waiting") != std::string::npos, c.sorry) << photo;
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(photo)) << photo;
  }
}

TEST_F(CompleteTest, TheCardTakesTapsOnlyOnceTheTitleHasFlownIn) {
  game()->setStoryId(story);
  game()->setGameMode(kGameModeCure);
  Complete* card = Complete::show(room);
  // Too early: the title is still flying, so this tap must leave the jump type untouched.
  stage.advance(0.4);
  stage.tap(centreOf(card->getLayout()->getSubNodeByKey("next")));
  stage.advance(Middle::kCloseSeconds + 0.1);
  EXPECT_EQ(game()->getJumpType(), kJumpNone);
  stage.advance(1);
  tap(card, "next");
  EXPECT_EQ(game()->getJumpType(), kJumpTreatToHall);
}

TEST_F(CompleteTest, NextMarksTheCureAndGoesToTheHall) {
  Complete* card = finish(kGameModeCure, 100);
  tap(card, "next");
  EXPECT_EQ(statusOf(story), kPatientCured);
  EXPECT_EQ(game()->getJumpType(), kJumpTreatToHall);
  EXPECT_EQ(runningName(), "hall");
  EXPECT_EQ(game()->getCureTime(story), GameManager::kNoCureTime);  // untimed: no best time
}

struct BestTimeCase {
  std::int64_t elapsed;
  int kept;
};

TEST_F(CompleteTest, ATimedCureKeepsTheBestTimeOnlyWhenBetter) {
  // The time is the first argument here. The cases build on each other: from 50000, a run of 60000
  // changes nothing, 40000 becomes the new best, and 45000 then loses to 40000.
  game()->setCureTime(50000, story);
  for (const BestTimeCase& c : {BestTimeCase{60000, 50000}, {40000, 40000}, {45000, 40000}}) {
    SCOPED_TRACE(c.elapsed);
    // The tap of the previous case left for the hall, so each case needs a new room.
    openRoom();
    Complete* card = finish(kGameModeChallenge, 70, c.elapsed);
    tap(card, "next_cure");
    EXPECT_EQ(game()->getCureTime(story), c.kept);
    EXPECT_EQ(runningName(), "hall");
  }
}

TEST_F(CompleteTest, ClockRanOutTheCardWorksAtOnceAndThePatientStaysWaiting) {
  game()->setStoryId(story);
  game()->setGameMode(kGameModeChallenge);
  room->percentage = 0;
  Complete* card = Complete::show(room);
  stage.advance(0.4);  // scaled in; no title flies
  EXPECT_FALSE(shows(card, "complete"));
  tap(card, "next");
  EXPECT_EQ(runningName(), "hall");
  EXPECT_EQ(statusOf(story), kPatientWaiting);
  EXPECT_EQ(game()->getWinHeart(story), 0);
  EXPECT_EQ(game()->getCureTime(story), GameManager::kNoCureTime);
}

TEST_F(CompleteTest, RestTreatsTheSamePatientAgainAndKeepsTheStatus) {
  Complete* card = finish(kGameModeChallenge, 40);
  tap(card, "rest");
  EXPECT_EQ(game()->getJumpType(), kJumpReplayTreat);
  EXPECT_EQ(runningName(), "treat");
  EXPECT_EQ(statusOf(story), kPatientWaiting);
  EXPECT_EQ(game()->getWinHeart(story), 2);
}

// The first of two taps leaves the room; the second falls on the curtain and changes nothing.
TEST_F(CompleteTest, ASecondTapWhileTheCardLeavesChangesNothing) {
  struct Case {
    const char* first;
    const char* again;
    JumpType jump;
    const char* scene;
    int status;
  };
  for (const Case& c : {Case{"next", "rest", kJumpTreatToHall, "hall", kPatientCured},
                        Case{"rest", "next", kJumpReplayTreat, "treat", kPatientWaiting},
                        Case{"next", "next", kJumpTreatToHall, "hall", kPatientCured},
                        Case{"rest", "rest", kJumpReplayTreat, "treat", kPatientWaiting}}) {
    SCOPED_TRACE(c.first + std::string(", then ") + c.again);
    // A case that ends with next leaves the patient cured, so the status is put back before the
    // following one.
    PData::changeStatus(kPatientWaiting, story);
    openRoom();
    Complete* card = finish(kGameModeChallenge, 40);  // two hearts: next and rest both show
    stage.tap(centreOf(card->getLayout()->getSubNodeByKey(c.first)));
    stage.advance(0.3);
    stage.tap(centreOf(card->getLayout()->getSubNodeByKey(c.again)));
    stage.advance(Middle::kCloseSeconds + 0.1);
    EXPECT_EQ(game()->getJumpType(), c.jump);
    EXPECT_EQ(runningName(), c.scene);
    EXPECT_EQ(statusOf(story), c.status);
  }
}

TEST_F(CompleteTest, OneCardPerRoomAndItsMaskSwallowsTheRoomsTouches) {
  Complete* card = finish(kGameModeCure, 100);
  EXPECT_EQ(Complete::show(room), card);
  EXPECT_EQ(room->getChildByTag(Complete::kTag), card);
  EXPECT_TRUE(card->getMask()->swallowTouches);
  // The qualified call picks QVBase's getter, whatever a derived class defines under that name.
  EXPECT_EQ(card->getMask()->QVBase::getTouchPriority(), Complete::kMaskTouchPriority);
}

}  // namespace
