/*
 * Plays the treatment room from its opening to its finish and checks the timed clock, the tools on
 * their plates, the cheering and the layout on several screen shapes. Most tests write a one-story
 * catalogue with six thermometers, open the room, which already uses up kEntrySeconds, and then
 * advance the stage to moments just before and after an expected change. Calling
 * playFinishAllTreatAni on a tool stands for its whole cure, so the finish can be tested without
 * playing the tools. The fixture's completion opener only counts, unless a test removes it to get
 * the real card.
 */
#include "scenes/Treat/Treat.h"

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "characters/Mibbo.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Bone.h"
#include "framework/QVSprite.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "kit/ConfirmDialog.h"
#include "platform/QVUtils.h"
#include "scenes/Complete/Complete.h"
#include "scenes/PauseScene/PauseScene.h"
#include "scenes/Task/CheckList.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/base/ToolRegistry.h"
#include "tools/ToolPictures.h"
#include "tools/own/P001.h"
#include "tools/own/P029.h"

namespace {

using mibbo::testing::TreatStage;

class TreatTest : public TreatStage {
 protected:
  bool heartShown(Treat* room, const char* key) {
    return room->getLayout()->getSubNodeByKey(key)->isVisible();
  }

  // The application goes to the background for `seconds` while the room runs, with a scene on top.
  void pauseFor(Treat* room, double seconds) {
    // The pause moment is stored while the room is still on screen, and the jump type is set
    // before the pop, so both are in place when the room comes back. The last frame lets the
    // return take effect before a test reads the clock.
    room->setPauseMoment(QVUtils::millisecond());
    director().pushScene(engine::Scene::create());
    stage.advance(seconds);
    game()->setJumpType(kJumpResumeFromPause);
    director().popScene();
    stage.frame();
  }
};

TEST_F(TreatTest, TheTimedClockTakesAHeartAt75And150SecondsAndTheLastAtTheEnd) {
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open(kGameModeChallenge);
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->getLayout()->getSubNodeByKey("clock_layer")->isVisible());
  // Opening the room has already run 3 s of the clock, so advancing 71 s brings it to 74, one
  // second before the first heart goes. The later steps lead to 76, 151 and 201 s.
  stage.advance(74 - kEntrySeconds);
  EXPECT_TRUE(heartShown(room, "heart03"));
  stage.advance(2);
  EXPECT_FALSE(heartShown(room, "heart03"));
  EXPECT_TRUE(heartShown(room, "heart02"));
  stage.advance(75);  // 151 s
  EXPECT_FALSE(heartShown(room, "heart02"));
  EXPECT_TRUE(heartShown(room, "heart01"));
  EXPECT_EQ(completions, 0);
  stage.advance(50);  // 201 s: time is up
  EXPECT_FALSE(heartShown(room, "heart01"));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(room->isClockRunning());
  // The clock stops at its full 200 s although 201 s have passed. The further 10 s below show that
  // the end of time is handled once and not on every later frame.
  EXPECT_NEAR(room->getClockElapsed(), 200000, 100);
  stage.advance(10);
  EXPECT_EQ(completions, 1);
}

TEST_F(TreatTest, APauseOf40SecondsDoesNotShortenTheClock) {
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open(kGameModeChallenge);
  stage.advance(30 - kEntrySeconds);
  pauseFor(room, 40);
  EXPECT_NEAR(room->getClockElapsed(), 30000, 100);
  // If the pause were counted, the clock would stand at 110 s here and the third heart would have
  // gone at 75. With the 40 s taken off it reads 70, and the 6 s that follow carry it over the
  // limit to 76.
  stage.advance(40);  // 70 s on the clock, 110 s since the room opened
  EXPECT_TRUE(heartShown(room, "heart03"));
  stage.advance(6);
  EXPECT_FALSE(heartShown(room, "heart03"));
  EXPECT_NEAR(room->getClockElapsed(), 76000, 100);
}

TEST_F(TreatTest, TheApplicationsPauseSceneReturnsToTheRoomWithItsClockDiscounted) {
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open(kGameModeChallenge);
  stage.advance(30 - kEntrySeconds);
  AppDelegate app;  // its background handling only; the room is already running
  app.applicationDidEnterBackground();
  stage.advance(40);
  app.applicationWillEnterForeground();
  stage.frame();
  PauseScene* pause = nullptr;
  // The pause scene is looked for among the children of whatever scene is now running, because the
  // application put it there and the test has no pointer to it.
  for (engine::Node* child : director().getRunningScene()->getChildren())
    if (!pause) pause = dynamic_cast<PauseScene*>(child);
  ASSERT_NE(pause, nullptr);
  // The play button's handler is called directly, without a touch. One frame later the same room
  // object has to be running again, not a newly built one.
  pause->onPlayButtonClick(nullptr, nullptr);
  stage.frame();
  EXPECT_EQ(runningAs<Treat>(), room);
  EXPECT_NEAR(room->getClockElapsed(), 30000, 200);
  // A fresh opening would put the plate 500 units outside its saved place, so finding it at home
  // one frame after the return shows that the entry was not replayed.
  EXPECT_EQ(room->getLayout()->getSubSpriteByKey("plate01")->getPosition(),
            room->getLayout()->getSubSpriteByKey("plate01")->getSavedPosition())
      << "no second fly-in";
}

TEST_F(TreatTest, TheOrdinaryCureHasNoClock) {
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open(kGameModeCure);
  EXPECT_FALSE(room->getLayout()->getSubNodeByKey("clock_layer")->isVisible());
  // 250 s is well past the 200 s at which a timed cure ends, so a clock that was merely hidden but
  // still running would show up as a lost heart or a completion.
  stage.advance(250);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(heartShown(room, "heart03"));
}

TEST_F(TreatTest, AToolNumberWithoutAClassLeavesItsPlateEmptyAndTheCureNeverEnds) {
  // No class is registered for tool 7, so the sixth plate gets no tool. The finish needs six cures
  // and only five can happen here, so the count of completions has to stay at zero.
  writeStory({1, 1, 1, 1, 1, 7});
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->getTools().size(), 5u);
  EXPECT_EQ(room->getToolOnPlate(6), nullptr);
  stage.tap(world(room->getPlate(6)));  // nothing to pick up
  for (int plate = 1; plate <= 5; ++plate) {
    auto* tool = dynamic_cast<P001*>(room->getToolOnPlate(plate));
    tool->playFinishAllTreatAni({0, 0});
  }
  stage.advance(10);
  EXPECT_EQ(completions, 0);
}

TEST_F(TreatTest, OnlyNumbersWithAToolClassMakeATool) {
  for (int toolNo : {-1, 0, 7, 17, 45}) EXPECT_FALSE(ToolRegistry::hasTool(toolNo)) << toolNo;
  EXPECT_TRUE(ToolRegistry::hasTool(1));
  for (int toolNo = -1; toolNo <= 45; ++toolNo) {
    // The loop runs one step past the list at both ends, from -1 to 45, so createToolByNo must
    // answer null for bad numbers and agree with hasTool. The RefPtr owns each tool just for its
    // turn of the loop.
    engine::RefPtr<PBase> tool(Treat::createToolByNo(toolNo));
    EXPECT_EQ(tool != nullptr, ToolRegistry::hasTool(toolNo)) << toolNo;
    if (tool) {
      EXPECT_EQ(tool->getToolNo(), toolNo);
    }
  }
}

TEST(ToolRegistryTest, OutOfRangeNumbersCannotBeRegisteredAndAReplacementCanBeUndone) {
  ToolRegistry::Factory thermometer = [] { return static_cast<PBase*>(P001::create()); };
  EXPECT_FALSE(ToolRegistry::registerTool(45, thermometer));
  EXPECT_FALSE(ToolRegistry::hasTool(45));
  // registerTool hands back the factory that was there before, which is empty for the unused
  // number 7. Registering that empty factory again clears the entry. This has to be done because
  // the registry is shared by the whole process, and other tests here rely on 7 having no class.
  ToolRegistry::Factory previous = ToolRegistry::registerTool(7, thermometer);
  EXPECT_FALSE(previous);
  EXPECT_TRUE(ToolRegistry::hasTool(7));
  ToolRegistry::registerTool(7, std::move(previous));
  EXPECT_FALSE(ToolRegistry::hasTool(7));
}

TEST_F(TreatTest, TheCaseRecordGreysWhilePressedAndDoesNotMove) {
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open();
  engine::Node* area = room->getLayout()->getSubNodeByKey("record_layer");
  auto* record = dynamic_cast<QVSkeletonAnimation*>(room->getLayout()->getSubNodeByKey("record"));
  ASSERT_NE(record, nullptr);
  engine::Vec2 place = area->getPosition();
  // The touch point lies five units up and right of the area's position, converted through its
  // parent because positions are local to the parent while touches are in world coordinates.
  engine::Vec2 at = area->getParent()->convertToWorldSpace(area->getPosition()) + engine::Vec2{5, 5};
  stage.press(at);
  stage.frame();
  EXPECT_EQ(record->getColor2(), engine::Color3B(166, 166, 166));
  // A 60 unit move turns the press into a drag. Lifting the finger must bring the white colour
  // back, leave the area where it was and open nothing.
  stage.move(at + engine::Vec2{60, 0});
  stage.release();
  stage.frame();
  EXPECT_EQ(record->getColor2(), engine::Color3B::white());
  EXPECT_EQ(area->getPosition(), place);
  EXPECT_EQ(room->getChildByTag(CheckList::kTag), nullptr) << "a drag is no tap";
  stage.advance(1);
  stage.tap(at);
  stage.frame();
  EXPECT_NE(room->getChildByTag(CheckList::kTag), nullptr) << "a tap opens the check list";
}

TEST_F(TreatTest, OnlyTheSixthCureStartsTheFinishingSequenceTwoSecondsLater) {
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open();
  for (int plate = 1; plate <= 5; ++plate) room->getToolOnPlate(plate)->playFinishAllTreatAni({0, 0});
  stage.advance(10);
  EXPECT_EQ(completions, 0);
  room->getToolOnPlate(6)->playFinishAllTreatAni({0, 0});
  // 1.9 s and then 0.2 s more bracket the two-second delay: the back button is still visible at
  // 1.9 s and hidden at 2.1 s, when the cheering has begun.
  stage.advance(1.9);
  EXPECT_TRUE(room->getLayout()->getSubNodeByKey("back")->isVisible());
  stage.advance(0.2);
  EXPECT_FALSE(room->getLayout()->getSubNodeByKey("back")->isVisible());  // cheering
  // This is 2.6 s after the sixth cure, or 0.6 s into the cheering. Cheers have started at 0 and
  // 0.4 s, and each adds 3 + 1 bursts, which makes the 8 counted below.
  stage.advance(0.5);  // two cheers so far, each three bursts of confetti and one of stars
  engine::Node* cheers = room->getLayout()->getSubNodeByKey("cheer1")->getParent();
  int bursts = 0;
  for (engine::Node* child : cheers->getChildren())
    if (dynamic_cast<engine::ParticleSystem*>(child)) ++bursts;
  EXPECT_EQ(bursts, 8);
  // Now 4.4 s have passed since the sixth cure. The cheering takes 5 x 0.4 + 0.2 = 2.2 s after the
  // two-second delay, so the completion is due at 4.2 s.
  stage.advance(1.8);  // five cheers 0.4 s apart, then 0.2 s
  EXPECT_EQ(completions, 1);
  room->getToolOnPlate(1)->playFinishAllTreatAni({0, 0});  // a tool used again after its cure
  stage.advance(10);
  EXPECT_EQ(completions, 1);
}

// The dressed doctor joins the cheering: it rises from below into the bottom-left corner of what the
// screen shows, whatever its shape, with both arms up, before the completion card opens.
TEST_F(TreatTest, AtTheFinishTheDoctorPopsUpInTheBottomLeftCornerCheeringWithArmsUp) {
  writeStory({1, 1, 1, 1, 1, 1});
  for (engine::Size frame : {engine::Size{1024, 768}, engine::Size{2340, 1080}}) {
    SCOPED_TRACE(frame.width);
    mibbo::testing::ScreenOfSize screen(frame, true);
    // open() plays on whatever driver points to, so it is switched to this screen. The screen
    // lives for one turn of the loop only, which is why driver goes back to stage before the turn
    // ends.
    driver = &screen;
    Treat* room = open();
    ASSERT_NE(room, nullptr);
    for (int plate = 1; plate <= 6; ++plate) room->getToolOnPlate(plate)->playFinishAllTreatAni({0, 0});
    screen.advance(1.9);
    EXPECT_EQ(room->getCheeringDoctor(), nullptr) << "not before the cheering";
    // The total of 2.5 s is half a second into the cheering, when the doctor has risen but the
    // card is not yet due. Stopping here also keeps completions at zero for the second screen
    // shape.
    screen.advance(0.6);
    Mibbo* doctor = room->getCheeringDoctor();
    ASSERT_NE(doctor, nullptr);
    EXPECT_EQ(doctor->getSkeleton()->getAnimationName(), "aniHappy02") << "both arms up";
    EXPECT_EQ(completions, 0) << "seen before the card";
    engine::Rect shown{screen.director().getVisibleOrigin(), screen.director().getVisibleSize()};
    QVSkeletonAnimation* skeleton = doctor->getSkeleton();
    // The bone's position is in the skeleton's own space and has to be converted before it can be
    // compared with the visible rectangle.
    engine::Vec2 head = skeleton->convertToWorldSpace(skeleton->findBone("head")->worldPosition());
    EXPECT_TRUE(shown.containsPoint(head)) << head.x << "," << head.y;
    EXPECT_LT(head.x - shown.minX(), shown.size.width / 4) << "by the left edge";
    EXPECT_LT(head.y - shown.minY(), shown.size.height / 2) << "low in the corner";
    EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "finish-doctor-" + std::to_string(int(frame.width))));
    driver = &stage;
  }
}

// A tool's own repeating work (the laser's insects hopping between their places) runs on the tool,
// which the action manager keeps alive: leaving the room must stop it, or it would go on moving
// the close-up's insects after the room that held them is gone.
TEST_F(TreatTest, LeavingTheRoomStopsTheWorkOfItsTools) {
  // This test depends on the generated catalogue: story 4 must have the laser on its first plate.
  // The cast and the assertion below fail if that changes.
  Treat* room = openStory(4);
  ASSERT_NE(room, nullptr);
  auto* laser = dynamic_cast<P029*>(room->getToolOnPlate(1));
  ASSERT_NE(laser, nullptr);
  holdTool(room, 1);
  moveSpotOnto(laser->getHotSpot(), laser->getMark());
  liftFinger();
  ASSERT_TRUE(laser->isCloseupOpen());
  // The final check for zero actions would prove nothing if the laser had never started any, so
  // its running work is confirmed first.
  ASSERT_GT(laser->numberOfRunningActions(), 0u);
  // These references keep the tools alive after the room has gone, so that their running actions
  // can still be counted.
  std::vector<engine::RefPtr<PBase>> tools(room->getTools());
  stage.run(engine::Scene::create());
  stage.advance(5);
  for (const engine::RefPtr<PBase>& tool : tools)
    EXPECT_EQ(tool->numberOfRunningActions(), 0u) << "tool " << tool->getToolNo();
}

TEST_F(TreatTest, EachBedShowsAloneAndThePlateColumnsFollowItsLeftSide) {
  for (int bed = 1; bed <= 3; ++bed) {
    writeStory({1, 1, 1, 1, 1, 1}, bed);
    Treat* room = open();
    ASSERT_NE(room, nullptr) << "bed " << bed;
    QVLayerJson* layout = room->getLayout();
    for (int j = 1; j <= 3; ++j)
      EXPECT_EQ(layout->getSubNodeByKey(QVUtils::stringAddInt("bed", j, 2))->isVisible(), j == bed)
          << "bed " << bed << " shows bed " << j;
    engine::Node* shown = layout->getSubNodeByKey(QVUtils::stringAddInt("bed", bed, 2));
    float left = layout->convertToNodeSpace(director().getVisibleOrigin()).x;
    float right = layout->convertToNodeSpace(director().getVisibleOrigin() +
                                             engine::Vec2{director().getWinSize().width, 0}).x;
    // Each column sits halfway between the visible edge and a point 50 units inside the bed's left
    // side. For example, with left 0, right 1024 and a 600 wide bed at x 512, the side is at 212,
    // column is (212 + 50) / 2 = 131, and the plates stand at 131 and 893.
    float column = (shown->getPositionX() - shown->getContentSize().width * 0.5f + 50 - left) * 0.5f;
    for (int plate = 1; plate <= 6; ++plate)
      EXPECT_NEAR(room->getPlate(plate)->getPositionX(), plate <= 3 ? left + column : right - column, 0.01)
          << "bed " << bed << " plate " << plate;
  }
}

// On wider screens the plates move out towards the sides; each number badge and cure tick stays by its plate,
// and the case record by the visible right edge.
TEST_F(TreatTest, EachPlatesNumberAndTickStayByItsPlateAndTheRecordByTheEdgeOnEveryScreenShape) {
  writeStory({1, 1, 1, 1, 1, 1});
  for (engine::Size frame : {engine::Size{1024, 768}, engine::Size{1920, 1080}, engine::Size{2340, 1080}}) {
    SCOPED_TRACE(frame.width);
    mibbo::testing::ScreenOfSize screen(frame);
    driver = &screen;
    Treat* room = open();
    ASSERT_NE(room, nullptr);
    engine::Director& director = screen.director();
    float right = room->getLayout()->convertToNodeSpace(director.getVisibleOrigin() +
                                                        engine::Vec2{director.getWinSize().width, 0}).x;
    // The expected gap is 144 units. Both values are in the layout's own space, so the same number
    // holds on each screen shape.
    EXPECT_NEAR(right - room->getLayout()->getSubNodeByKey("record_layer")->getPositionX(), 1024 - 880, 1)
        << "the record's tap area keeps its distance from the right edge";
    for (int plate = 1; plate <= 6; ++plate) {
      struct Badge {
        std::string key;
        engine::Vec2 apart;  // from the plate, as laid out
      };
      for (const Badge& badge : {Badge{"no" + std::to_string(plate), {-70, 40}},
                                 Badge{QVUtils::stringAddInt("correct", plate, 2), {60, 40}}}) {
        engine::Node* node = room->getLayout()->getSubNodeByKey(badge.key);
        ASSERT_NE(node, nullptr) << badge.key;
        // World distances grow with the screen's scale. Dividing by TO_SCALE_HEIGHT turns them
        // back into layout units, so one pair of offsets serves all three screens.
        engine::Vec2 apart = (world(node) - world(room->getPlate(plate))) * (1 / TO_SCALE_HEIGHT);
        EXPECT_NEAR(apart.x, badge.apart.x, 0.5) << badge.key;
        EXPECT_NEAR(apart.y, badge.apart.y, 0.5) << badge.key;
      }
    }
    driver = &stage;
  }
}

TEST_F(TreatTest, PlatesFlyInFrom500UnitsOutsideOneEvery150Milliseconds) {
  writeStory({1, 1, 1, 1, 1, 1});
  game()->setStoryId(1);
  game()->setJumpType(kJumpToTreat);
  // The room is started by hand because open() would run on for 3 s and the flight would be over
  // before it could be seen.
  stage.run(Treat::scene());
  stage.frame();
  Treat* room = runningAs<Treat>();
  ASSERT_NE(room, nullptr);
  auto offset = [room](int plate) {
    QVSprite* sprite = room->getPlate(plate);
    return sprite->getPositionX() - sprite->getSavedPosition().x;
  };
  EXPECT_FLOAT_EQ(offset(1), -500);
  EXPECT_FLOAT_EQ(offset(6), 500);
  stage.advance(0.5 + 0.3 + 0.05);  // plate 1 is home, plate 6 has not left
  EXPECT_NEAR(offset(1), 0, 0.01);
  EXPECT_FLOAT_EQ(offset(6), 500);
  // This makes 1.6 s in all. Plate 6 starts five steps of 0.15 s after plate 1, at 0.5 + 0.75 =
  // 1.25 s, and with a 0.3 s flight it is home at 1.55 s.
  stage.advance(0.75);
  for (int plate = 1; plate <= 6; ++plate) EXPECT_NEAR(offset(plate), 0, 0.01) << plate;
  PBase* tool = room->getToolOnPlate(6);
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
}

TEST_F(TreatTest, AQuickTimedCureOpensTheCompletionCardWithThreeHearts) {
  // Removing the counting opener set by the fixture lets the room put up its real completion card,
  // which is then found by its tag.
  Treat::setCompletionOpener(nullptr);
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open(kGameModeChallenge);
  stage.advance(10);
  for (int plate = 1; plate <= 6; ++plate) room->getToolOnPlate(plate)->playFinishAllTreatAni({0, 0});
  // The card is due about 4.2 s after the last cure, so 5 s is enough. The clock stopped at 3 + 10
  // + 2 = 15 s, far below the 75 s that cost the first heart.
  stage.advance(5);
  auto* card = dynamic_cast<Complete*>(room->getChildByTag(Complete::kTag));
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isTimed());
  EXPECT_EQ(card->getHearts(), 3);
  EXPECT_FALSE(room->isClockRunning());
  EXPECT_NEAR(room->getCureElapsedTime(), (kEntrySeconds + 10 + 2) * 1000, 100);  // frozen at the cheering
  float left = room->getClockPercentage();
  stage.advance(30);
  EXPECT_FLOAT_EQ(room->getClockPercentage(), left);
}

TEST_F(TreatTest, TheBackButtonAsksAndYesGoesToTheHall) {
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open();
  standIn({"hall"});
  stage.tap(world(room->getLayout()->getSubNodeByKey("back")));
  stage.frame();
  ASSERT_NE(room->getChildByTag(zf::ConfirmDialog::kTag), nullptr);
  // The tap only has to bring up the dialog. The answer is then given straight to the room's
  // handler, and the 3 s leave time for the change of scene.
  room->onBackAnswer(nullptr, zf::ConfirmDialog::kBack);
  stage.advance(3);
  EXPECT_EQ(game()->getJumpType(), kJumpTreatToHall);
  EXPECT_EQ(runningName(), "hall");
}

}  // namespace
