// A whole cure through the real scenes: the hall, the case card, the curtain, the treatment room,
// the completion card and back to the hall, played by synthetic touches on the virtual clock.

#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "app/PatientStatus.h"
#include "engine/scene/LabelTTF.h"
#include "framework/layout/QVLayerJson.h"
#include "play/Reach.h"
#include "scenes/Complete/Complete.h"
#include "scenes/Hall/Hall.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Prepare/Prepare.h"
#include "scenes/Roster.h"
#include "scenes/Treat/TreatStage.h"

namespace {

using mibbo::testing::statusOf;
using mibbo::testing::writeRoster;

constexpr int kStory = 1;  // the test catalogue's vampire with six thermometers
constexpr double kCurtainSeconds = 4;  // closing, routing, opening, the plates flying in

class WholeCureTest : public mibbo::testing::TreatStage {
 protected:
  void SetUp() override {
    TreatStage::SetUp();
    Treat::setCompletionOpener(nullptr);  // the real completion card
    standIn({"title", "cloth", "upgrade"});
    writeStory({1, 1, 1, 1, 1, 1});
    writeRoster({{"vampire", kPatientWaiting, 1, kStory}});
    QVUtils::canClick(0);
  }

  Hall* openHall() {
    game()->setJumpType(kJumpTitleToHall);  // no curtain to wait for
    stage.run(Hall::scene());
    stage.frame();
    return runningAs<Hall>();
  }
  // Past the tap throttle, a tap on the layout's node of that key, which must be shown.
  void tapKey(QVLayerJson* layout, const char* key) { ASSERT_TRUE(mibbo::play::tapKey(stage, layout, key)) << key; }
  // From the hall: the patient's seat, then the card's cure or challenge button, through the curtain.
  Treat* enterTreatment(Hall* hall, const char* button) {
    stage.advance(0.6);
    tapKey(hall->getHallLayout(), "vampire_layer");
    stage.advance(4);  // the sigh, then the card
    auto* card = dynamic_cast<Prepare*>(hall->getChildByTag(Prepare::kTag));
    if (!card) return nullptr;
    tapKey(card->getLayout(), button);
    stage.advance(kCurtainSeconds);
    return runningAs<Treat>();
  }
  void cureAll(Treat* room, int from = 1) {
    for (int plate = from; plate <= Treat::kPlateCount; ++plate) cure(room, plate);
  }
  Complete* completionCard(Treat* room) {
    stage.advance(5);  // the finishing sequence, the card and its hearts
    return dynamic_cast<Complete*>(room->getChildByTag(Complete::kTag));
  }
  Hall* leaveCard(Complete* card, const char* button) {
    tapKey(card->getLayout(), button);
    stage.advance(kCurtainSeconds);
    return runningAs<Hall>();
  }
  std::string heartCounter(Hall* hall) {
    engine::LabelTTF* number = hall->getUILayout()->getSubLabelByKey("num");
    return number ? number->getString() : "";
  }
};

TEST_F(WholeCureTest, AWaitingPatientIsCuredWithSixThermometersAndPaysItsHeartInTheHall) {
  Hall* hall = openHall();
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(heartCounter(hall), "0");
  Treat* room = enterTreatment(hall, "cure");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(game()->getGameMode(), kGameModeCure);
  EXPECT_EQ(room->getStory(), kStory);
  cureAll(room);
  Complete* card = completionCard(room);
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->isTimed());
  EXPECT_EQ(card->getHearts(), 1);
  EXPECT_EQ(game()->getWinHeart(kStory), 1);
  tapKey(card->getLayout(), "next");
  EXPECT_EQ(statusOf("vampire"), kPatientCured);
  stage.advance(kCurtainSeconds);
  hall = runningAs<Hall>();
  ASSERT_NE(hall, nullptr);
  stage.advance(6);  // the goodbye wave, the hearts flying into the counter
  EXPECT_EQ(statusOf("vampire"), kPatientDischarged);
  EXPECT_EQ(game()->getHeartNum(), 1);
  EXPECT_EQ(game()->getWinHeart(kStory), 0);
  EXPECT_EQ(heartCounter(hall), "1");
}

// The timed cure, played slowly (a heart lost at 75 s) and replayed quickly from the card; the
// best time is the quick one unless an earlier best was better.
struct BestTimeCase {
  int earlierBestMs;  // 0: none
  bool quickRunIsBest;
};

class WholeTimedCureTest : public WholeCureTest, public ::testing::WithParamInterface<BestTimeCase> {};

TEST_P(WholeTimedCureTest, ASlowCureLosesAHeartAndTheQuickReplayPaysThreeAndKeepsTheBetterTime) {
  if (GetParam().earlierBestMs) game()->setCureTime(GetParam().earlierBestMs, kStory);
  int bestBefore = game()->getCureTime(kStory);
  Hall* hall = openHall();
  Treat* room = enterTreatment(hall, "challenge");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(game()->getGameMode(), kGameModeChallenge);
  cureAll(room, 2);
  stage.advance(80 - room->getClockElapsed() / 1000.0);  // past the first lost heart
  cure(room, 1);
  Complete* card = completionCard(room);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isTimed());
  EXPECT_EQ(card->getHearts(), 2);
  EXPECT_EQ(game()->getWinHeart(kStory), 2);

  tapKey(card->getLayout(), "rest");
  stage.advance(kCurtainSeconds);
  room = runningAs<Treat>();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(game()->getCureTime(kStory), bestBefore);  // replaying saves no time
  cureAll(room);
  card = completionCard(room);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getHearts(), 3);
  std::int64_t quick = room->getCureElapsedTime();
  EXPECT_LT(quick, 75000);
  hall = leaveCard(card, "next_cure");
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(game()->getCureTime(kStory), GetParam().quickRunIsBest ? quick : bestBefore);
  stage.advance(6);
  EXPECT_EQ(statusOf("vampire"), kPatientDischarged);
  EXPECT_EQ(game()->getHeartNum(), 3);
  EXPECT_EQ(heartCounter(hall), "3");
}

INSTANTIATE_TEST_SUITE_P(EarlierBest, WholeTimedCureTest,
                         ::testing::Values(BestTimeCase{0, true}, BestTimeCase{20000, false}));

}  // namespace
