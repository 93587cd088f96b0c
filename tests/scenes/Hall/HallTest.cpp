/*
 * Opens the hall on a written roster and checks who sits where, what a tap starts and how a day
 * ends. Waiting patients can be tapped to open their case card; cured ones wave, pay their hearts
 * and go; once someone has left and nobody waits, the task board opens. Roster, settings and level
 * models shape the hall as it is built, so tests write them before openHall(). Several checks come
 * in pairs just before and after a moment on the virtual clock, so a changed delay or animation
 * length can break them.
 */
#include "scenes/Hall/Hall.h"

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/LevelUpConfig.h"
#include "app/PData.h"
#include "app/SettingKeys.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/ProgressTimer.h"
#include "framework/QVButton.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "kit/ConfirmDialog.h"
#include "kit/ZFPopupMenu.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Prepare/Prepare.h"
#include "scenes/Roster.h"
#include "scenes/SceneStage.h"
#include "scenes/Task/Task.h"
#include "screens/ScreenChecks.h"

namespace {


using mibbo::testing::Seated;
using mibbo::testing::statusOf;
using mibbo::testing::writeRoster;

class HallTest : public mibbo::testing::SceneStage {
 protected:
  void SetUp() override {
    SceneStage::SetUp();
    standIn({"title", "cloth", "upgrade", "treat"});
    game()->setJumpType(kJumpTitleToHall);  // no curtain to wait for
    QVUtils::canClick(0);  // the tap throttle measures from now, whatever earlier tests clicked
  }
  void TearDown() override {
    LevelUpConfig::destory();  // tests change level values in memory
    SceneStage::TearDown();
  }
  // The extra frame lets the new scene run once before it is inspected. The result is null if that
  // scene is not a Hall.
  Hall* openHall() {
    stage.run(Hall::scene());
    stage.frame();
    return runningAs<Hall>();
  }
  static bool boardShows(Hall* hall) {
    engine::Node* board = hall->getChildByTag(Task::kTag);
    return board && board->isVisible();
  }
  static engine::Vec2 worldOf(engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }
  // Aims at the middle of the content rectangle, so anchors do not matter. On a null node the
  // ASSERT ends this helper, not the calling test.
  void tapNode(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::Rect box = QVBase::convertToQVBase(node)->getContentRectInWorld();
    stage.tap({box.midX(), box.midY()});
  }
  // Taps the patient's seat and waits for its sigh to open the case card.
  Prepare* openCaseCard(Hall* hall, const char* name) {
    stage.advance(0.6);  // past the tap throttle
    tapNode(hall->getHallLayout()->getSubNodeByKey(std::string(name) + "_layer"));
    stage.advance(4);
    // Null when no card has opened, which callers must check.
    return dynamic_cast<Prepare*>(hall->getChildByTag(Prepare::kTag));
  }
  // Leave on the card, then yes on the question.
  void giveUp(Prepare* card) {
    stage.advance(0.6);
    tapNode(card->getLayout()->getSubNodeByKey("leave"));
    stage.advance(1);
    auto* dialog = dynamic_cast<zf::ConfirmDialog*>(card->getChildByTag(zf::ConfirmDialog::kTag));
    ASSERT_NE(dialog, nullptr);
    tapNode(dialog->getLayout()->getSubNodeByKey("yes"));
  }
  // Gives the name of the animation on track 0, or an empty string for a null skeleton or an empty
  // track, so a check fails instead of crashing.
  static std::string trackZero(QVSkeletonAnimation* skeleton) {
    const engine::skeleton::TrackEntry* entry = skeleton ? skeleton->getCurrent(0) : nullptr;
    return entry ? entry->animation->name() : "";
  }
};

const char* const kNames[] = {"vampire", "monster", "dragon", "zombie", "wolf", "primitiveman", "boy"};

TEST_F(HallTest, ShowsExactlyTheRostersWaitingAndCuredPatientsOnTheirSeats) {
  // A row holds name, status, seat and story. Status 0 is waiting and 1 is cured; the dragon with
  // 3 and the zombie with 2 are in the roster but must not appear in the hall.
  writeRoster({{"monster", 0, 2, 3}, {"wolf", 0, 5, 10}, {"boy", 1, 1, 13}, {"dragon", 3, 4, 5},
               {"zombie", 2, 6, 7}});
  Hall* hall = openHall();
  ASSERT_NE(hall, nullptr);
  QVLayerJson* layout = hall->getHallLayout();
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    std::string n = name;
    QVSkeletonAnimation* patient = hall->getPatient(name);
    bool waiting = n == "monster" || n == "wolf";
    bool shown = waiting || n == "boy";
    ASSERT_EQ(patient != nullptr, shown);
    if (!shown) continue;
    EXPECT_NE(patient->getSkeletonDataFile().find(n + (waiting ? "Ill" : "Stand")), std::string::npos);
    EXPECT_EQ(trackZero(patient), waiting ? "aniIdle" : "aniBye");
    int seat = n == "monster" ? 2 : n == "wolf" ? 5 : 1;
    engine::Node* seatLayer = layout->getSubNodeByKey(QVUtils::stringAddInt("patient", seat, 2));
    EXPECT_EQ(layout->getSubNodeByKey(name)->getPosition(), seatLayer->getPosition());
    EXPECT_TRUE(layout->getSubNodeByKey(name)->isVisible());
  }
  EXPECT_EQ(hall->getArrows().size(), 2u);  // one per waiting patient
  EXPECT_TRUE(hall->isGoodbyeVoicePlayed());
}

TEST_F(HallTest, AnEmptyRosterGivesAnEmptyHallWithoutHints) {
  writeRoster({});
  Hall* hall = openHall();
  ASSERT_NE(hall, nullptr);
  for (const char* name : kNames) EXPECT_EQ(hall->getPatient(name), nullptr);
  // Ten seconds is longer than the wait of about eight after which a hint arrow shows when someone
  // is waiting.
  stage.advance(10);
  EXPECT_EQ(hall->getCurrentArrow(), nullptr);
  EXPECT_FALSE(boardShows(hall));  // nobody waits, but the day's end opens only when someone left
}

TEST_F(HallTest, HintArrowShowsOverAWaitingPatientAndStopsWhenTapped) {
  writeRoster({{"vampire", 0, 3, 1}});
  Hall* hall = openHall();
  ASSERT_NE(hall, nullptr);
  QVSprite* arrow = hall->getCurrentArrow();
  ASSERT_NE(arrow, nullptr);
  engine::Vec2 rest = arrow->getPosition();
  // Brackets the delay of the hint: still hidden at 7.9 seconds, visible by 8.7.
  stage.advance(7.9);
  EXPECT_FALSE(arrow->isVisible());
  stage.advance(0.8);
  EXPECT_TRUE(arrow->isVisible());
  // The tap lands on the arrow yet counts as one on its patient: the arrow hides and returns to
  // its place, and the patient plays its click animation.
  stage.tap(worldOf(arrow));
  EXPECT_FALSE(arrow->isVisible());
  EXPECT_EQ(arrow->getPosition(), rest);
  EXPECT_EQ(trackZero(hall->getPatient("vampire")), "aniClick");
}

TEST_F(HallTest, ATappedPatientSighsThenOpensItsCaseCard) {
  writeRoster({{"dragon", 0, 4, 6}});
  Hall* hall = openHall();
  ASSERT_NE(hall, nullptr);
  engine::Node* area = hall->getHallLayout()->getSubNodeByKey("dragon_layer");
  stage.advance(0.6);  // past the tap throttle
  tapNode(area);
  EXPECT_EQ(trackZero(hall->getPatient("dragon")), "aniClick");
  tapNode(area);  // a second tap while it sighs changes nothing
  stage.advance(4);
  auto* card = dynamic_cast<Prepare*>(hall->getChildByTag(Prepare::kTag));
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isVisible());
  EXPECT_EQ(card->getStory(), 6);
  EXPECT_EQ(card->getPatientNode(), hall->getPatient("dragon"));
  EXPECT_EQ(trackZero(hall->getPatient("dragon")), "aniIdle");
}

// One piece of furniture and the variant a level gives it. The member set points to the model's
// setter, and skeleton tells an animated piece from a plain picture.
struct FurnitureCase {
  const char* key;
  void (LevelUpModel::*set)(int);
  int variant;
  bool skeleton;
};

TEST_F(HallTest, FurnitureFollowsTheLevelAndVariantZeroHidesIt) {
  const FurnitureCase cases[] = {
      {"flower", &LevelUpModel::setFlowerLevel, 0, true},
      {"room", &LevelUpModel::setRoomLevel, 3, true},
      {"chairup", &LevelUpModel::setChairUpLevel, 0, false},
      {"counterfront", &LevelUpModel::setConterFrontLevel, 2, false},
      {"light03", &LevelUpModel::setLight03Level, 0, false},
  };
  writeRoster({});
  // The model is shared and changed in memory, so this has to happen before the hall is built from
  // it.
  LevelUpModel* level = LevelUpConfig::sharedLevelUpConfig()->getLevelUpModelByLevel(1);
  ASSERT_NE(level, nullptr);
  for (const FurnitureCase& c : cases) (level->*c.set)(c.variant);
  Hall* hall = openHall();
  ASSERT_NE(hall, nullptr);
  for (const FurnitureCase& c : cases) {
    SCOPED_TRACE(c.key);
    QVSprite* sprite = hall->getHallLayout()->getSubSpriteByKey(c.key);
    ASSERT_NE(sprite, nullptr);
    // An animated piece keeps its layout sprite hidden whether or not its skeleton exists: variant
    // 3 of room loads room3.json, while variant 0 of flower makes no skeleton at all.
    if (c.skeleton) {
      QVSkeletonAnimation* piece = hall->getFurniture(c.key);
      ASSERT_EQ(piece != nullptr, c.variant != 0);
      EXPECT_FALSE(sprite->isVisible());
      if (piece) {
        std::string file = std::string(c.key) + std::to_string(c.variant) + ".json";
        EXPECT_NE(piece->getSkeletonDataFile().find(file), std::string::npos);
      }
      continue;
    }
    // A plain piece changes the sprite itself: counterfront with 2 shows a picture ending in
    // 2.png, and variant 0 hides the sprite.
    EXPECT_EQ(sprite->isVisible(), c.variant != 0);
    if (c.variant) {
      EXPECT_NE(sprite->getSpriteFileName().find(std::to_string(c.variant) + ".png"), std::string::npos);
    }
  }
}

TEST_F(HallTest, TappedFurnitureJumpsInSurpriseWithABurstOfStarsAndSettlesBack) {
  writeRoster({});
  Hall* hall = openHall();
  ASSERT_NE(hall, nullptr);
  for (const char* key : {"room", "bin", "pharmacy"}) {
    SCOPED_TRACE(key);
    QVSkeletonAnimation* piece = hall->getFurniture(key);
    ASSERT_NE(piece, nullptr);
    // The star burst is the attachment of the slot "pop", empty at rest and filled while the click
    // animation plays. The jump is read from the height of the bone "piece", so its resting height
    // is taken before the tap.
    engine::skeleton::Slot* burst = piece->findSlot("pop");
    ASSERT_NE(burst, nullptr);
    engine::skeleton::Bone* body = piece->findBone("piece");
    ASSERT_NE(body, nullptr);
    float resting = body->worldY;
    EXPECT_EQ(burst->attachment(), nullptr);
    stage.advance(0.6);  // past the tap throttle
    tapNode(hall->getHallLayout()->getSubNodeByKey(std::string(key) + "_lv1"));
    stage.advance(0.15);
    EXPECT_EQ(trackZero(piece), "aniClick");
    EXPECT_NE(burst->attachment(), nullptr);
    EXPECT_GT(body->worldY - resting, 25);  // far more than a wobble
    stage.advance(1);
    EXPECT_EQ(trackZero(piece), "aniIdle");
    EXPECT_EQ(burst->attachment(), nullptr);
  }
}

struct ThoughtCase {
  int dayCount;
  bool canClick;
  bool shown;
};

// Days 3, 6 and 9 divide by three and show the bubble, days 1, 2 and 4 do not; on day 9 a cleared
// click flag hides it as well.
TEST_F(HallTest, ThoughtBubbleOnlyEveryThirdDayUntilTheDoctorIsTapped) {
  const ThoughtCase cases[] = {{1, true, false}, {2, true, false}, {3, true, true}, {4, true, false},
                               {6, true, true},  {9, true, true},  {9, false, false}};
  writeRoster({});
  for (const ThoughtCase& c : cases) {
    SCOPED_TRACE(c.dayCount);
    SettingKeys::kDayCount.write(c.dayCount);
    SettingKeys::kToughtCanClick.write(c.canClick);
    Hall* hall = openHall();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->getHallLayout()->getSubSpriteByKey("thought")->isVisible(), c.shown);
    EXPECT_EQ(hall->getHallLayout()->getSubSpriteByKey("icon")->isVisible(), c.shown);
  }
  SettingKeys::kDayCount.write(3);
  SettingKeys::kToughtCanClick.write(true);
  Hall* hall = openHall();
  stage.advance(0.6);
  QVSprite* thought = hall->getHallLayout()->getSubSpriteByKey("thought");
  engine::Rect box = thought->getContentRectInWorld();
  stage.tap({box.midX(), box.midY()});
  // The tap itself clears the flag, before the jump to the dressing room, so a hall opened again
  // on the same day 3 no longer shows the bubble.
  EXPECT_FALSE(SettingKeys::kToughtCanClick.read());
  stage.advance(4);
  ASSERT_FALSE(created.empty());
  EXPECT_EQ(created.back().name, "cloth");  // the cheering doctor goes to dress up
  created.clear();
  EXPECT_FALSE(openHall()->getHallLayout()->getSubSpriteByKey("thought")->isVisible());
}

TEST_F(HallTest, GivingUpAfterTheLeaveQuestionEndsTheDayOnceNobodyWaits) {
  writeRoster({{"vampire", 0, 1, 1}, {"wolf", 0, 6, 9}});
  Hall* hall = openHall();
  ASSERT_NE(hall, nullptr);
  Prepare* card = openCaseCard(hall, "vampire");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(statusOf("vampire"), 0);  // nothing before the answer
  // Giving up writes status 3 and removes the hint arrow at once. The patient's skeleton and tap
  // layer are looked at 1.2 seconds later, which leaves time for the patient to go.
  giveUp(card);
  EXPECT_EQ(statusOf("vampire"), 3);
  EXPECT_EQ(statusOf("wolf"), 0);
  EXPECT_TRUE(game()->isShowEx());
  EXPECT_TRUE(hall->getMarker()->isVisible());
  EXPECT_EQ(hall->getArrows().size(), 1u);
  stage.advance(1.2);
  EXPECT_EQ(hall->getPatient("vampire"), nullptr);
  EXPECT_EQ(hall->getHallLayout()->getSubNodeByKey("vampire_layer"), nullptr);
  EXPECT_FALSE(boardShows(hall));  // the wolf still waits

  card = openCaseCard(hall, "wolf");
  ASSERT_NE(card, nullptr);
  giveUp(card);
  EXPECT_EQ(statusOf("wolf"), 3);
  // Brackets the opening of the board after the last patient gives up: still shut at 1.05 seconds,
  // open at 1.15.
  stage.advance(1.05);
  EXPECT_FALSE(boardShows(hall));
  stage.advance(0.1);
  EXPECT_TRUE(boardShows(hall)) << "the task board opens over the hall";
  EXPECT_FALSE(hall->getHallLayout()->getSubButtonByKey("task")->isEnabled());
}

TEST_F(HallTest, ACuredPatientWavesPaysItsHeartsAndTheCounterCountsThem) {
  writeRoster({{"primitiveman", 1, 2, 11}});
  // Story 11 has won 3 hearts and 2 are already owned, so the total becomes 5 after the wave. The
  // won hearts drop to 0 at the same time, which keeps them from being paid twice.
  game()->setWinHeart(11, 3);
  game()->addHeartNum(2);
  Hall* hall = openHall();
  ASSERT_NE(hall, nullptr);
  auto* number = hall->getUILayout()->getSubLabelByKey("num");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->getString(), "2");
  float start = hall->getHeartBar()->getPercentage();
  stage.advance(3);  // one goodbye wave
  EXPECT_EQ(statusOf("primitiveman"), 2);
  EXPECT_EQ(game()->getHeartNum(), 5);
  EXPECT_EQ(game()->getWinHeart(11), 0);
  // The saved total changes first; the label and the bar count up to it afterwards, so they are
  // read three seconds later.
  stage.advance(3);
  EXPECT_EQ(number->getString(), "5");
  EXPECT_GT(hall->getHeartBar()->getPercentage(), start);
  EXPECT_TRUE(boardShows(hall));
}

// The Home item opens across the heart counter, and the case card lies over the dimmed hall: the
// counter is drawn under both.
TEST_F(HallTest, TheHeartCounterIsDrawnUnderTheCornerMenuAndTheCaseCard) {
  writeRoster({{"vampire", 0, 1, 1}});
  Hall* hall = openHall();
  ASSERT_NE(hall, nullptr);
  engine::Node* scene = director().getRunningScene();
  hall->getPopupMenu()->openMenu(false);
  stage.advance(0.5);
  engine::Node* home = hall->getPopupMenu()->getChildByTag(Hall::kHomeTag);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(mibbo::testing::drawnOver(scene, home, hall->getUILayout()));
  hall->getPopupMenu()->closeMenu(false, true);
  Prepare* card = openCaseCard(hall, "vampire");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(mibbo::testing::drawnOver(scene, card->getLayout(), hall->getUILayout()));
}

TEST_F(HallTest, OnWideScreensTheHeartCounterKeepsItsDistanceFromTheLeftEdgeAndClearOfTheStars) {
  // Zero means not measured yet. The 4 by 3 screen has to come first in the list, because its
  // distance is the base for the others.
  float fourByThree = 0;
  for (engine::Size frame : {engine::Size{1024, 768}, engine::Size{1280, 800}, engine::Size{1280, 720},
                            engine::Size{2340, 1080}}) {
    SCOPED_TRACE(frame.width);
    mibbo::testing::ScreenOfSize screen(frame);
    screen.run(Hall::scene());
    screen.frame();
    auto* hall = screen.runningAs<Hall>();
    ASSERT_NE(hall, nullptr);
    engine::Rect heart = QVBase::convertToQVBase(hall->getUILayout()->getSubNodeByKey("heartFrame"))
                             ->getContentRectInWorld();
    engine::Rect star = hall->getHallLayout()->getSubSpriteByKey("star1")->getContentRectInWorld();
    // Measured from the visible edge, because the visible area need not begin at x 0 on each
    // screen.
    float fromEdge = heart.minX() - screen.director().getVisibleOrigin().x;
    if (fourByThree == 0) fourByThree = fromEdge;
    // The distance may change just by the height scale of the current screen. The first screen is
    // checked against its own distance, so its factor has to be 1 within the tolerance.
    EXPECT_NEAR(fromEdge, fourByThree * TO_SCALE_HEIGHT, 0.5);
    EXPECT_LT(heart.maxX(), star.minX());
  }
}

TEST_F(HallTest, TheCounterSaysMaxAtTheTopAndNeverGlowsThere) {
  writeRoster({});
  LevelUpModel* top = LevelUpConfig::sharedLevelUpConfig()->getLevelUpModelByLevel(6);
  game()->setLevel(6);
  game()->addHeartNum(top->getHeartNeed());
  Hall* hall = openHall();
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->getUILayout()->getSubLabelByKey("num")->getString(), "max");
  // A glowing frame would be a skeleton under this key; the null cast shows that the plain one is
  // in place.
  EXPECT_EQ(dynamic_cast<QVSkeletonAnimation*>(hall->getUILayout()->getSubNodeByKey("heartFrame")), nullptr);
  EXPECT_EQ(HallHearts::heartNeed(), top->getHeartNeed());
}

TEST_F(HallTest, TheUpgradeFillsTheNewStarsAndSwapsTheFurnitureThatChanged) {
  writeRoster({});
  // Full stars are one fewer than the level: level 2 fills star 1, level 4 fills stars 1 to 3.
  // This upgrade therefore fills two stars in one run.
  game()->setLevel(2);
  game()->setNextLevel(4);
  game()->hallUpgradePending = true;
  Hall* hall = openHall();
  ASSERT_NE(hall, nullptr);
  QVLayerJson* layout = hall->getHallLayout();
  auto starFull = [layout](int i) {
    QVSprite* star = layout->getSubSpriteByKey("star" + std::to_string(i));
    return star->getSpriteFileName() == "game/hall/star_full.png";
  };
  auto fileOf = [layout](const char* key) { return layout->getSubSpriteByKey(key)->getSpriteFileName(); };
  EXPECT_TRUE(starFull(1));
  EXPECT_FALSE(starFull(2));
  EXPECT_NE(hall->getFurniture("room")->getSkeletonDataFile().find("room1.json"), std::string::npos);
  stage.advance(1.1);  // the sequence is built: the level is saved at once
  EXPECT_EQ(game()->getLevel(), 4);
  // With -1 as next level and the flag cleared, nothing is left to start the same upgrade a second
  // time.
  EXPECT_EQ(game()->getNextLevel(), -1);
  EXPECT_FALSE(game()->hallUpgradePending);
  stage.advance(10);
  EXPECT_TRUE(starFull(2));
  EXPECT_TRUE(starFull(3));
  EXPECT_FALSE(starFull(4));
  EXPECT_NE(fileOf("chairdown").find("chairdown2.png"), std::string::npos);
  EXPECT_NE(fileOf("counterback").find("counterback2.png"), std::string::npos);
  // Asked for again, since the upgrade swaps the skeleton and a pointer taken earlier would not be
  // the new piece.
  ASSERT_NE(hall->getFurniture("room"), nullptr);
  EXPECT_NE(hall->getFurniture("room")->getSkeletonDataFile().find("room2.json"), std::string::npos);
  EXPECT_EQ(trackZero(hall->getFurniture("room")), "aniIdle");
}

TEST_F(HallTest, HomeGoesBackToTheTitle) {
  writeRoster({});
  Hall* hall = openHall();
  ASSERT_NE(hall, nullptr);
  engine::Node* home = hall->getPopupMenu()->getItemByTag(Hall::kHomeTag);
  ASSERT_NE(home, nullptr);
  // Calls the handler directly, so the menu need not be open. The jump type is set at once, and
  // the scene has changed a second later.
  hall->onButtonClick(home);
  EXPECT_EQ(game()->getJumpType(), kJumpHallToTitle);
  stage.advance(1);
  EXPECT_EQ(runningName(), "title");
}

}  // namespace
