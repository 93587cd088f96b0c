/*
 * Checks the upgrade scene, where collected hearts move the hospital along a path of six levels. A
 * test first writes the saved progress, then opens the scene, because the reached level is
 * recorded while the path is being built. From there it steps the virtual clock and reads the
 * bars, labels, layout nodes and the living hospital back from the scene. Leaving or resetting
 * ends in a route whose target shows up in `created`. Heart amounts come from the level
 * configuration, so the cases follow its thresholds instead of fixed numbers.
 */
#include "scenes/Upgrade/Upgrade.h"

#include <algorithm>
#include <string>

#include "app/LevelUpConfig.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "framework/QVButton.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "kit/ConfirmDialog.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Middle/Middle.h"
#include "scenes/SceneStage.h"

namespace {

constexpr double kCurtainOpen = 1.0;  // the entering curtain no longer covers the buttons

class UpgradeTest : public mibbo::testing::SceneStage {
 protected:
  // The base must be set up first, since standIn works on the fixture it prepares. "upgrade" is on
  // the list because a reset routes back to it; the scene under test is still the real one, as
  // open() builds it directly through Upgrade::scene().
  void SetUp() override {
    SceneStage::SetUp();
    standIn({"hall", "upgrade"});
    QVUtils::canClick(0);  // the tap throttle measures from now, whatever earlier tests clicked
  }
  static int need(int level) {
    return LevelUpConfig::sharedLevelUpConfig()->getLevelUpModelByLevel(level)->getHeartNeed();
  }
  // The saved progress as a visit finds it: no upgrade recorded yet.
  void progress(int level, int hearts) {
    game()->setLevel(level);
    // addHeartNum adds to the stored amount, so the difference is passed: with 10 hearts saved and
    // 4 wanted it adds -6.
    game()->addHeartNum(hearts - game()->getHeartNum());
    // -1 stands for "no level recorded". Clearing this and the flag matters when one test opens
    // the scene several times, as each visit may store both.
    game()->setNextLevel(-1);
    game()->hallUpgradePending = false;
  }
  // Runs a single frame, so callers see the scene as built, before any timed step. Callers check
  // the result for null before using it.
  Upgrade* open() {
    stage.run(Upgrade::scene());
    stage.frame();
    return runningAs<Upgrade>();
  }
  static engine::Vec2 centreOf(engine::Node* node) {
    engine::Rect box = QVBase::convertToQVBase(node)->getContentRectInWorld();
    return {box.midX(), box.midY()};
  }
  // A level's node is either a picture or, once its hospital lives, a skeleton under the same key.
  // Without a picture the level counts as reached only if the skeleton is there. With one, the
  // file name decides: for level 3 a name containing "lv3_" means not reached yet.
  static bool reached(Upgrade* upgrade, int level) {
    std::string key = "lv" + std::to_string(level);
    QVSprite* picture = upgrade->getLayout()->getSubSpriteByKey(key);
    if (!picture) return dynamic_cast<QVSkeletonAnimation*>(upgrade->getLayout()->getSubNodeByKey(key));
    return picture->getSpriteFileName().find(key + "_") == std::string::npos;
  }
  // An absent node counts as hidden, so callers may ask for any key.
  static bool shown(Upgrade* upgrade, const std::string& key) {
    engine::Node* node = upgrade->getLayout()->getSubNodeByKey(key);
    return node && node->isVisible();
  }
  // Gives an empty name both for a null skeleton and for a track with nothing on it, which lets
  // tests check that the idle has not started.
  static std::string trackZero(QVSkeletonAnimation* skeleton) {
    const engine::skeleton::TrackEntry* entry = skeleton ? skeleton->getCurrent(0) : nullptr;
    return entry ? entry->animation->name() : "";
  }
  // Null as long as no dialog hangs on the scene under its tag.
  zf::ConfirmDialog* dialogOf(Upgrade* upgrade) {
    return dynamic_cast<zf::ConfirmDialog*>(upgrade->getChildByTag(zf::ConfirmDialog::kTag));
  }
};

// What the path shows as it is built, before any climb.
TEST_F(UpgradeTest, ThePathShowsTheCurrentLevelAndRecordsTheLevelTheHeartsReach) {
  struct Case {
    const char* name;
    int level;
    int heartsOf;  // the need of this level; 0: no hearts
    int extra;
    const char* count;  // "" = the hearts in decimal
    int next;           // stored at once
    bool resetEnabled;
  };
  // Hearts are need(heartsOf) + extra, so {1, 2, -1} is one heart short of level 2. In the third
  // case level 2 holds the hearts for level 4, and 4 is stored directly without 3 being recorded
  // on the way.
  const Case cases[] = {
      {"fresh start", 1, 0, 0, "0", -1, false},
      {"short of level 2", 1, 2, -1, "", -1, true},
      {"levels 3 and 4 reached", 2, 4, 0, "", 4, true},
      {"one beyond the top need", 5, 6, 1, "max", 6, true},
      {"at the top", 6, 6, 0, "max", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int hearts = c.heartsOf ? need(c.heartsOf) + c.extra : 0;
    // Each pass must rewrite the progress before opening, or the level and flag stored by the
    // previous case would leak into this one.
    progress(c.level, hearts);
    Upgrade* upgrade = open();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(game()->getNextLevel(), c.next);
    EXPECT_EQ(game()->hallUpgradePending, c.next != -1);
    std::string count = *c.count ? c.count : std::to_string(hearts);
    EXPECT_EQ(upgrade->getLayout()->getSubLabelByKey("heartCount")->getString(), count);
    // The bar measures against the need of level 6 and stops at 100, which the case with one heart
    // beyond that need relies on.
    EXPECT_FLOAT_EQ(upgrade->getHeartBar()->getPercentage(),
                    std::min(100.0f, hearts * 100.0f / need(6)));
    EXPECT_EQ(upgrade->getLayout()->getSubButtonByKey("reset")->isEnabled(), c.resetEnabled);
    for (int i = 1; i <= 6; ++i) {
      SCOPED_TRACE(i);
      std::string lv = "lv" + std::to_string(i);
      EXPECT_EQ(reached(upgrade, i), i <= c.level);
      EXPECT_EQ(shown(upgrade, "point_" + lv), i <= c.level);
      // A level may have no count label, so the label is checked only where the layout has one. It
      // shows the need while the level is still ahead and hides once it is reached.
      if (upgrade->getLayout()->getSubNodeByKey(lv + "_count")) {
        EXPECT_EQ(upgrade->getLayout()->getSubLabelByKey(lv + "_count")->getString(),
                  std::to_string(need(i)));
        EXPECT_EQ(shown(upgrade, lv + "_count"), i > c.level);
      }
    }
    // Below the top the line rests exactly on the current level's mark, short of the next one. At
    // level 6 it is full, not merely at the sixth mark.
    float line = upgrade->getLineBar()->getPercentage();
    if (c.level == 6) {
      EXPECT_FLOAT_EQ(line, 100);
    } else {
      EXPECT_FLOAT_EQ(line, upgrade->getLinePercentageWithLevel(c.level));
      EXPECT_LT(line, upgrade->getLinePercentageWithLevel(c.level + 1));
    }
    // Without a pending upgrade the current level's hospital lives at once.
    EXPECT_EQ(upgrade->getHospital() != nullptr, c.next == -1);
  }
}

// The hearts match the level already held, so nothing is pending. Counting from an idle that
// starts at about 1 s, the samples after its end fall at roughly 0.15 s, 2.95 s and 3.15 s, which
// brackets the 3 s rest from both sides.
TEST_F(UpgradeTest, WithoutNewLevelsTheHospitalIdlesRestsAndIdlesAgain) {
  progress(3, need(3));
  Upgrade* upgrade = open();
  ASSERT_NE(upgrade, nullptr);
  QVSkeletonAnimation* hospital = upgrade->getHospital();
  ASSERT_NE(hospital, nullptr);
  EXPECT_EQ(upgrade->getLayout()->getSubNodeByKey("lv3"), hospital);
  EXPECT_NE(hospital->getSkeletonDataFile().find("hospital3.json"), std::string::npos);
  EXPECT_EQ(trackZero(hospital), "");
  EXPECT_EQ(upgrade->getLastVoice(), "voice_mibbo_upgrade_intro");  // at once
  stage.advance(1.05);
  EXPECT_EQ(trackZero(hospital), "aniIdle");
  float idle = hospital->getAnimation("aniIdle")->duration();
  stage.advance(idle + 0.1);  // the pass is over: the hospital rests 3 s
  EXPECT_TRUE(hospital->isSkeletonAniCompleted(0));
  stage.advance(2.8);
  EXPECT_TRUE(hospital->isSkeletonAniCompleted(0));
  stage.advance(0.2);
  EXPECT_FALSE(hospital->isSkeletonAniCompleted(0));  // and idles again
  EXPECT_EQ(upgrade->getTargetLevel(), -1);
  EXPECT_EQ(game()->getNextLevel(), -1);
  EXPECT_FALSE(game()->hallUpgradePending);
}

// From level 2 the hearts reach levels 3 and 4: one step a second, each a second after the last.
TEST_F(UpgradeTest, TheClimbRunsLevelByLevelAndTheHighestLevelComesAlive) {
  progress(2, need(4));
  Upgrade* upgrade = open();
  ASSERT_NE(upgrade, nullptr);
  float mark3 = upgrade->getLinePercentageWithLevel(3);
  float mark4 = upgrade->getLinePercentageWithLevel(4);
  // 4 was stored while the scene was built. Overwriting it with 6 makes a second write visible:
  // the check at the end would then find 4 instead of 6.
  game()->setNextLevel(6);  // the climb must not write the level (4) again
  stage.advance(1.0);
  ASSERT_NE(upgrade->getLinePiece(3), nullptr);
  ASSERT_NE(upgrade->getLinePiece(4), nullptr);
  // The product is negative only when the two vertical scales differ in sign, so one piece is
  // flipped against the other.
  EXPECT_LT(upgrade->getLinePiece(3)->getScaleY() * upgrade->getLinePiece(4)->getScaleY(), 0);
  stage.advance(1.0);  // 2 s
  EXPECT_NEAR(upgrade->getLineBar()->getPercentage(), mark3, 0.5);  // and starting on to level 4
  EXPECT_LT(upgrade->getLinePiece(3)->getPercentage(), 100);
  EXPECT_FALSE(shown(upgrade, "point_lv3"));
  stage.advance(0.12);  // 2.12 s
  EXPECT_FLOAT_EQ(upgrade->getLinePiece(3)->getPercentage(), 100);
  EXPECT_TRUE(shown(upgrade, "point_lv3"));
  EXPECT_TRUE(reached(upgrade, 3));
  EXPECT_FALSE(shown(upgrade, "lv3_count"));
  EXPECT_FALSE(reached(upgrade, 4));
  // Level 3 is just a stop on the way to 4, so no hospital comes alive and no voice plays here.
  EXPECT_EQ(upgrade->getHospital(), nullptr);
  EXPECT_EQ(upgrade->getLastVoice(), "");
  stage.advance(1.0);  // 3.12 s
  EXPECT_FLOAT_EQ(upgrade->getLineBar()->getPercentage(), mark4);
  EXPECT_TRUE(shown(upgrade, "point_lv4"));
  QVSkeletonAnimation* hospital = upgrade->getHospital();
  ASSERT_NE(hospital, nullptr);
  EXPECT_EQ(upgrade->getLayout()->getSubNodeByKey("lv4"), hospital);
  EXPECT_EQ(trackZero(hospital), "aniIdle");  // at once: the upgrade is pending
  EXPECT_EQ(upgrade->getLastVoice(), "voice_mibbo_upgrade0");
  int cheers = 0;  // five bursts and the star, beside the new hospital
  // The effects are siblings of the hospital, not its children. Order and type are tested together
  // so that other nodes beside it do not count.
  for (engine::Node* child : hospital->getParent()->getChildren())
    if (child->getZOrder() == 555 && dynamic_cast<engine::ParticleSystem*>(child)) ++cheers;
  EXPECT_EQ(cheers, 6);
  EXPECT_FALSE(shown(upgrade, "point_lv5"));
  EXPECT_FALSE(reached(upgrade, 5));
  EXPECT_EQ(upgrade->getTargetLevel(), 4);
  stage.advance(5);
  EXPECT_EQ(game()->getNextLevel(), 6);
  EXPECT_EQ(game()->getLevel(), 2);  // the hall commits the level
}

// The last climb has two parts: the line first runs to the sixth mark, then on to the full 100.
// The samples at 2.0 s, 2.2 s and 2.45 s catch it at the mark, between mark and end, and at the
// end.
TEST_F(UpgradeTest, ReachingTheTopFillsTheWholeLineAfterTheLastMark) {
  progress(5, need(6));
  Upgrade* upgrade = open();
  ASSERT_NE(upgrade, nullptr);
  float mark6 = upgrade->getLinePercentageWithLevel(6);
  // If the mark lay at the very end, the second part of the fill could not be told from the first.
  ASSERT_LT(mark6, 99);
  stage.advance(2.0);
  EXPECT_NEAR(upgrade->getLineBar()->getPercentage(), mark6, 2);
  stage.advance(0.2);
  EXPECT_LT(upgrade->getLineBar()->getPercentage(), 100);
  stage.advance(0.25);
  EXPECT_FLOAT_EQ(upgrade->getLineBar()->getPercentage(), 100);
}

// The hall commits "nextLevel" with the pending flag; leaving before the climb must hand it over.
TEST_F(UpgradeTest, BackGoesToTheHallOnceAndHandsOverTheReachedLevel) {
  progress(1, need(3));
  Upgrade* upgrade = open();
  ASSERT_NE(upgrade, nullptr);
  // The climb starts at about 1 s, so at 0.9 s no step has run and the level handed over can only
  // come from building the scene.
  stage.advance(0.9);
  engine::Vec2 back = centreOf(upgrade->getLayout()->getSubNodeByKey("back"));
  stage.tap(back);
  stage.tap(back);  // within the throttle
  EXPECT_EQ(game()->getJumpType(), kJumpUpgradeToHall);
  stage.advance(Middle::kCloseSeconds + 0.5);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].name, "hall");
  EXPECT_TRUE(game()->hallUpgradePending);
  EXPECT_EQ(game()->getNextLevel(), 3);
}

// The second press comes after the tap throttle has run out, so the throttle cannot be what keeps
// the route single. With no hearts nothing is reached, and the pending flag must stay false.
TEST_F(UpgradeTest, TheBackKeyGoesToTheHall) {
  progress(2, 0);
  ASSERT_NE(open(), nullptr);
  stage.advance(kCurtainOpen);
  stage.back();
  stage.advance(0.55);
  stage.back();  // past the throttle, while the curtain closes
  stage.advance(Middle::kCloseSeconds + 0.5);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].name, "hall");
  EXPECT_FALSE(game()->hallUpgradePending);
}

TEST_F(UpgradeTest, ResetAsksFirstAndThenClearsOnlyHeartsLevelAndPendingFlag) {
  // Hearts for level 5 at level 3 make the scene set the pending flag on opening, so its clearing
  // by the reset can be observed.
  progress(3, need(5));
  // Records of story 4 that the reset must leave alone. Mind the argument order: setWinHeart takes
  // the story first, setCureTime takes it last.
  game()->setWinHeart(4, 2);
  game()->setCureTime(65000, 4);
  Upgrade* upgrade = open();
  ASSERT_NE(upgrade, nullptr);
  stage.advance(kCurtainOpen);
  engine::Vec2 reset = centreOf(upgrade->getLayout()->getSubNodeByKey("reset"));
  stage.tap(reset);
  zf::ConfirmDialog* dialog = dialogOf(upgrade);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->isShowing());
  EXPECT_EQ(dialog->getDialogType(), zf::ConfirmDialog::kReset);
  stage.advance(1);
  EXPECT_EQ(game()->getHeartNum(), need(5));  // nothing before the answer

  stage.tap(centreOf(dialog->getLayout()->getSubNodeByKey("no")));
  stage.advance(1);
  EXPECT_EQ(game()->getHeartNum(), need(5));
  EXPECT_EQ(game()->getLevel(), 3);
  EXPECT_TRUE(created.empty());

  // The dialog pointer from the first question is used again, so the dialog has to outlive the
  // "no" and be shown anew.
  stage.tap(reset);
  ASSERT_TRUE(dialog->isShowing());
  stage.advance(1);
  stage.tap(centreOf(dialog->getLayout()->getSubNodeByKey("yes")));
  // Checked before the clock moves: the progress is cleared by the tap on "yes" itself, not after
  // the curtain has closed.
  EXPECT_EQ(game()->getHeartNum(), 0);
  EXPECT_EQ(game()->getLevel(), 1);
  EXPECT_FALSE(game()->hallUpgradePending);
  EXPECT_EQ(game()->getWinHeart(4), 2);
  EXPECT_EQ(game()->getCureTime(4), 65000);
  EXPECT_EQ(game()->getJumpType(), kJumpUpgradeReset);
  stage.advance(Middle::kCloseSeconds + 0.5);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].name, "upgrade");
}

TEST_F(UpgradeTest, WithNoHeartsTheResetButtonAsksNothing) {
  Upgrade* upgrade = open();
  ASSERT_NE(upgrade, nullptr);
  stage.advance(kCurtainOpen);
  stage.tap(centreOf(upgrade->getLayout()->getSubNodeByKey("reset")));
  zf::ConfirmDialog* dialog = dialogOf(upgrade);
  // Both outcomes are fine, a dialog never created and one that exists but is not showing.
  EXPECT_TRUE(dialog == nullptr || !dialog->isShowing());
}

}  // namespace
