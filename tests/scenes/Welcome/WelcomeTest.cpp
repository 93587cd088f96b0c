/*
 * Drives the title scene on the virtual clock: the intro with its car and trees, the skip, the
 * toolbar, the info panel and the way to the hall. The jump type set before the scene is built
 * decides how it opens, with the intro by default or in its final state when coming home from the
 * hall. Tests of buttons and of the car mostly take the second way to save the wait. Messages to
 * the platform shell land in a recording bridge, where tests read them back.
 */
#include "scenes/Welcome/Welcome.h"

#include <algorithm>
#include <utility>

#include "app/AppDelegate.h"
#include "app/SettingKeys.h"
#include "characters/Mibbo.h"
#include "framework/QVLayer.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/layout/QVSpritePList.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "kit/ZFModalDialog.h"
#include "platform/ShellAction.h"
#include "platform/ShellBridge.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/SceneStage.h"

namespace {

using mibbo::testing::SceneStage;

// Keeps the void actions in the order they were sent, so a test can look at the last one or count
// them. The version query alone gets a real answer, "2.1", which must turn up again in the
// feedback mail.
struct RecordingShell : ShellBridge {
  void actionVoid(int action, const std::string& text) override { sent.emplace_back(action, text); }
  std::string actionReturnString(int action, const std::string&) override {
    return action == ShellAction::kVersion ? "2.1" : "";
  }
  std::vector<std::pair<int, std::string>> sent;
};

engine::Vec2 centreOf(QVBase* node) {
  engine::Rect rect = node->getContentRectInWorld();
  return {rect.midX(), rect.origin.y + rect.size.height / 2};
}

class WelcomeTest : public SceneStage {
 protected:
  void SetUp() override {
    SceneStage::SetUp();
    ShellBridge::install(&shell);
    standIn({"hall"});
  }
  // The bridge was given a pointer to a member of this fixture, so it is taken out before the
  // fixture goes away.
  void TearDown() override {
    ShellBridge::install(nullptr);
    SceneStage::TearDown();
  }
  Welcome* open(JumpType arrivingBy = kJumpNone) {
    // Has to be set before the scene is created, since it selects between intro and final state.
    game()->setJumpType(arrivingBy);
    stage.run(Welcome::scene());
    return runningAs<Welcome>();
  }
  // The position plus half the content width: x 500 and width 200 give 600.
  static float carEdge(Welcome* title) {
    QVLayer* car = title->getCarLayer();
    return car->getPosition().x + car->getContentSize().width / 2;
  }
  // One missing piece makes the whole answer false. An enabled play button is not enough, as the
  // intro must have stopped and the car, logo, hospital, doctor and trees must be there too.
  static bool showsFinalState(Welcome* title) {
    bool all = title->getPlayButton()->isVisible() && title->getPlayButton()->isEnabled() &&
               title->getCarLayer()->isEnabled() && title->getLogo()->isVisible() &&
               title->getHospital()->isVisible() && title->getDoctor()->isVisible() &&
               !title->isIntroRunning();
    for (int i = 1; i <= Welcome::kTreeCount; ++i) all = all && title->getTree(i)->isVisible();
    return all;
  }
  static constexpr engine::Vec2 kSky{512, 560};  // open sky between the logo and the hospital

  RecordingShell shell;
};

// Brackets the intro's milestones: the music starts between 4.4 s and 4.6 s, the button is visible
// but disabled at 8.4 s, and the final state is missing at 10.4 s but there at 10.55 s.
TEST_F(WelcomeTest, IntroReachesTheFinalStateAtTenAndAHalfSeconds) {
  Welcome* title = open();
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->isIntroRunning());
  EXPECT_FALSE(title->getPlayButton()->isVisible());
  stage.advance(4.4);
  EXPECT_FALSE(title->isMusicStarted());
  stage.advance(0.2);
  EXPECT_TRUE(title->isMusicStarted());
  stage.advance(3.8);  // 8.4 s: the play button is spinning in, not yet enabled
  EXPECT_TRUE(title->getPlayButton()->isVisible());
  EXPECT_FALSE(title->getPlayButton()->isEnabled());
  EXPECT_EQ(title->getLogo()->getAnimationName(), "aniFlash");  // after flying in and setting up
  stage.advance(2.0);  // 10.4 s
  EXPECT_FALSE(showsFinalState(title));
  EXPECT_TRUE(title->getPlayButton()->isEnabled());
  stage.advance(0.15);
  EXPECT_TRUE(showsFinalState(title));
  // The car ends mirrored, 763 to the left of its saved position. The car tests build on this
  // parking place.
  EXPECT_FLOAT_EQ(title->getCarLayer()->getScaleX(), -1);
  EXPECT_FLOAT_EQ(title->getCarLayer()->getPosition().x, title->getCarLayer()->getSavedPosition().x - 763);
  // The toolbar needs a little longer than the final state, so its place is checked at about 10.85
  // s.
  stage.advance(0.3);
  QVSprite* info = title->getToolbarItem(Welcome::kInfoTag);
  EXPECT_EQ(info->getPosition(), info->getSavedPosition());
}

TEST_F(WelcomeTest, TreesGrowOneByOneWhenTheCarsMiddlePassesThem) {
  Welcome* title = open();
  std::vector<int> order;
  // The time limit ends the loop if a tree never grows; the comparison of the order then fails
  // instead of the test hanging.
  while (order.size() < Welcome::kTreeCount && stage.elapsedSeconds() < 6) {
    // Taken before the frame and again after it, to enclose the crossing. For a tree at x 400, an
    // edge going from 410 to 395 passes: 410 is beyond 400, and 395 is within 400 + 30.
    float edgeBefore = carEdge(title);
    stage.frame();
    for (int i = 1; i <= Welcome::kTreeCount; ++i) {
      QVSkeletonAnimation* tree = title->getTree(i);
      // `order` also serves as the set of trees already seen, so a tree is examined once, in the
      // frame it first becomes visible.
      bool grewNow = tree->isVisible() && std::find(order.begin(), order.end(), i) == order.end();
      if (!grewNow) continue;
      SCOPED_TRACE(i);
      EXPECT_GT(edgeBefore, tree->getPosition().x);  // not before the car reached it
      EXPECT_LE(carEdge(title), tree->getPosition().x + 30);  // and within the frame it did
      EXPECT_EQ(tree->getPlayingAnimationName(), "aniTree");
      order.push_back(i);
    }
  }
  EXPECT_EQ(order, (std::vector<int>{6, 5, 4, 3, 2, 1}));  // the car drives to the left
  stage.advance(3);
  for (int i = 1; i <= Welcome::kTreeCount; ++i) EXPECT_TRUE(title->getTree(i)->isSkeletonAniCompleted());
}

TEST_F(WelcomeTest, TapDuringTheIntroSkipsToTheFinalStateOnce) {
  Welcome* title = open();
  stage.advance(3);
  // By itself the music would start about a second and a half later, so hearing it after the tap
  // shows that the skip starts it as well.
  EXPECT_FALSE(title->isMusicStarted());
  stage.tap(kSky);
  stage.frame();
  EXPECT_TRUE(showsFinalState(title));
  EXPECT_TRUE(title->isMusicStarted());
  // The car stands and can be sent off; a second tap on the scene does not skip again and so
  // leaves the drive going.
  stage.tap(centreOf(title->getCarLayer()));
  stage.advance(0.5);
  engine::Vec2 driving = title->getCarLayer()->getPosition();
  stage.tap(kSky);
  stage.advance(0.5);
  EXPECT_GT(title->getCarLayer()->getPosition().x, driving.x);
}

// The position is compared after 6 s, long enough for a delayed drive to show up as movement.
TEST_F(WelcomeTest, ComingHomeFromTheHallOpensInTheFinalStateWithoutADrive) {
  Welcome* title = open(kJumpHallToTitle);
  EXPECT_TRUE(showsFinalState(title));
  EXPECT_TRUE(title->isMusicStarted());
  engine::Vec2 parked = title->getCarLayer()->getPosition();
  stage.advance(6);
  EXPECT_EQ(title->getCarLayer()->getPosition(), parked);
  EXPECT_TRUE(title->getTree(5)->isVisible());
}

// With a saved x of 1200 and a width of 300, the first tap takes the car out to 1500 and brings it
// back from the other side to 137. It is now turned round, and the second tap takes it 600 further
// left, to -463.
TEST_F(WelcomeTest, EachTapOnTheStandingCarSendsItOutAndBackTurnedRound) {
  Welcome* title = open(kJumpHallToTitle);
  QVLayer* car = title->getCarLayer();
  engine::Vec2 saved = car->getSavedPosition();
  float width = car->getContentSize().width;
  stage.tap(centreOf(car));  // facing right: out to the right, back from the right
  // The car is disabled while it drives, so a tap on the way cannot start a second drive; it is
  // enabled again once it stands.
  EXPECT_FALSE(car->isEnabled());
  stage.advance(2.55);
  EXPECT_FLOAT_EQ(car->getPosition().x, saved.x + width);
  stage.advance(8);
  EXPECT_TRUE(car->isEnabled());
  EXPECT_FLOAT_EQ(car->getScaleX(), 1);
  EXPECT_FLOAT_EQ(car->getPosition().x, saved.x - (width + 763));
  stage.tap(centreOf(car));  // facing left now: out to the left
  stage.advance(2.55);
  EXPECT_FLOAT_EQ(car->getPosition().x, saved.x - (width + 1363));
}

// The dress-up room's choice shows on the title too: the title's doctor carries a dressed doctor's
// pictures in its slots.
TEST_F(WelcomeTest, TheTitlesDoctorWearsTheChosenOutfit) {
  // Written before either doctor is created, so that both are built with the hat already chosen.
  SettingKeys::kDressSlot.writeKey(SettingKeys::kDressSlot.keyFor("hat"), "game/cloth/hat/image/hat03.png");
  Welcome* title = open();
  ASSERT_NE(title, nullptr);
  Mibbo* dressed = Mibbo::create();
  ASSERT_NE(dressed, nullptr);
  // Without this check the comparison below would also pass if neither doctor wore anything.
  EXPECT_GT(title->getDoctor()->slotReplacementCount(), 0u);
  EXPECT_EQ(title->getDoctor()->slotReplacementCount(), dressed->getSkeleton()->slotReplacementCount());
}

TEST_F(WelcomeTest, PlayFadesToTheHallRoute) {
  Welcome* title = open(kJumpHallToTitle);
  stage.tap(centreOf(title->getPlayButton()));
  // The route is set by the tap itself, while the hall takes over only when the fade ends, between
  // 0.3 s and 0.6 s later.
  EXPECT_EQ(game()->getJumpType(), kJumpTitleToHall);
  stage.advance(0.3);
  EXPECT_EQ(runningName(), "");  // still fading
  stage.advance(0.3);
  EXPECT_EQ(runningName(), "hall");
}

TEST_F(WelcomeTest, InfoPanelAndBackKeyTalkToTheShell) {
  Welcome* title = open(kJumpHallToTitle);
  stage.advance(0.5);
  stage.tap(centreOf(title->getToolbarItem(Welcome::kInfoTag)));
  ASSERT_TRUE(title->getInfoDialog()->isShowing());
  auto* panel = dynamic_cast<QVSpritePList*>(title->getInfoDialog()->getContent());
  ASSERT_NE(panel, nullptr);
  const std::pair<const char*, int> buttons[] = {
      {"btnLikeUs", ShellAction::kOpenUrl},
      {"btnContactUs", ShellAction::kSendMail},
      {"btnRateForUs", ShellAction::kRatingNow},
  };
  for (const auto& [key, action] : buttons) {
    SCOPED_TRACE(key);
    // Emptied for each button, so a message left by the previous one cannot satisfy the check.
    shell.sent.clear();
    stage.advance(0.6);  // past the tap throttle
    stage.tap(centreOf(panel->getSubSpriteByKey(key)));
    ASSERT_FALSE(shell.sent.empty());
    EXPECT_EQ(shell.sent.back().first, action);
    if (action == ShellAction::kSendMail) {
      EXPECT_NE(shell.sent.back().second.find("Feedback about Mibbo Hospital!(Android) V2.1"),
                std::string::npos);
    }
  }
  // The open panel must keep this tap from reaching the toolbar, so the mute switch stays off.
  stage.tap(centreOf(title->getToolbarItem(Welcome::kMusicTag)));  // covered by the panel
  EXPECT_EQ(QVUtils::getIsBGMusicMute(), 0);
  stage.tap(centreOf(panel->getSubSpriteByKey("btnClose")));
  EXPECT_FALSE(title->getInfoDialog()->isShowing());
  shell.sent.clear();
  // With the panel closed, the back key asks the shell to leave, and the cleared list proves that
  // it sends this one message and nothing else.
  stage.back();
  ASSERT_EQ(shell.sent.size(), 1u);
  EXPECT_EQ(shell.sent[0].first, ShellAction::kLeave);
}

// The first frame, 4:3, supplies the reference distance, and 0 marks it as not yet taken. The
// other frames must match it times their scale: a reference of 60 and a factor of 1.2 ask for 72,
// give or take 0.5.
TEST_F(WelcomeTest, ParentsButtonKeepsItsDistanceFromTheVisibleLeftEdgeOnEveryScreen) {
  float fourByThree = 0;
  for (engine::Size frame : {engine::Size{1024, 768}, engine::Size{800, 800}, engine::Size{1280, 600}}) {
    SCOPED_TRACE(frame.width);
    mibbo::testing::ScreenOfSize screen(frame);
    game()->setJumpType(kJumpHallToTitle);
    screen.run(Welcome::scene());
    screen.advance(0.3);
    auto* title = screen.runningAs<Welcome>();
    QVSprite* parents = title->getLayout()->getSubSpriteByKey("parents");
    // The visible area need not begin at x 0, so the distance counts from its own left edge.
    float fromEdge = centreOf(parents).x - screen.director().getVisibleOrigin().x;
    if (fourByThree == 0) fourByThree = fromEdge;
    EXPECT_NEAR(fromEdge, fourByThree * TO_SCALE_HEIGHT, 0.5);
  }
}

TEST_F(WelcomeTest, MusicSwitchMutesAndTheTitleMusicIsHeardOnceUnmuted) {
  Welcome* title = open(kJumpHallToTitle);
  stage.advance(0.5);
  QVSprite* music = title->getToolbarItem(Welcome::kMusicTag);
  stage.tap(centreOf(music));
  EXPECT_EQ(QVUtils::getIsBGMusicMute(), 1);
  EXPECT_EQ(music->getSpriteFileName(), "button/uiButton016.png");
  // Lets the tap throttle run out, or the second tap would be ignored and the music stay muted.
  stage.advance(0.6);
  stage.tap(centreOf(music));
  EXPECT_EQ(QVUtils::getIsBGMusicMute(), 0);
  EXPECT_TRUE(QVUtils::isBackgroundMusicPlaying());
}

}  // namespace
