/*
 * Checks the heart monitor, a treatment in three steps that must follow one another. The probe is
 * dragged to the heart and let go, which brings up the screen and the pacemaker; the pacemaker is
 * dragged to the heart until it locks, which raises the bar; then taps on it add beats until the
 * heart is cured. The helpers follow these steps and each waits out the animation it starts, since
 * input during a count-up is ignored. Room and tool are set by openWith, which must come first.
 */
#include "tools/own/P024.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "engine/render/Image.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "scenes/Treat/TreatStage.h"
#include "screens/ScreenChecks.h"

namespace {

using mibbo::testing::TreatStage;

constexpr double kScreenSeconds = 3.5;  // the probe's glide, the weak trace, the pacemaker's entry
constexpr double kCountUpSeconds = 2.6;  // the flash and the four steps of the rate

class P024Test : public TreatStage {
 protected:
  // The heart monitor on plate 1 of the given patient, thermometers on the others.
  Treat* openWith(const std::string& model) {
    writeStory({24, 1, 1, 1, 1, 1}, 3, model);
    room = open();
    tool = room ? dynamic_cast<P024*>(room->getToolOnPlate(1)) : nullptr;
    return room;
  }
  engine::Vec2 heart() { return world(tool->getHeartMark()); }
  // Picks the probe up and moves the finger to `to`, in ten steps; lifted there unless told not to.
  void moveProbe(engine::Vec2 to, bool lift = true) {
    // With lift set to false the finger stays down at the target, so the caller can check the
    // probe in flight or move it on.
    engine::Vec2 from = plateAt(room, 1);
    driver->press(from);
    driver->advance(0.25);
    for (int i = 1; i <= 10; ++i) {
      driver->move(from + (to - from) * (i / 10.0f));
      driver->frame();
    }
    if (lift) driver->release();
    driver->frame();
  }
  // The probe's tip (its top right corner) over the heart.
  void probeTheHeart() {
    // The finger has to stop 65 to the left of the heart and 50 below it for the tip to lie on it:
    // for a heart at (500, 300) that is (435, 250). The release comes one frame after the probe
    // has arrived.
    moveProbe(heart() - engine::Vec2{25, 20} - engine::Vec2{40, 30}, false);
    driver->release();
    driver->advance(kScreenSeconds);
  }
  engine::Vec2 pacemakerMiddle() { return middleOf(tool->getPacemaker()); }
  // The pacemaker taken and its anchor moved to `to` and a little beyond, then let go.
  void dragPacemaker(engine::Vec2 to) {
    // Pressed in the middle but moved by its anchor: the pacemaker puts its anchor on the finger
    // and doesn't keep the distance to the point where it was grabbed. So the path starts from the
    // anchor and not from the press.
    driver->press(pacemakerMiddle());
    driver->advance(0.25);
    engine::Vec2 from = world(tool->getPacemaker());
    // The eleventh step overshoots by a tenth of the way. From x 700 to x 500, step ten stands at
    // 500 and step eleven at 480; it is during step eleven that the lock finds the pacemaker at
    // 500.
    for (int i = 1; i <= 11; ++i) {  // the lock is tested where the pacemaker was: one move more
      driver->move(from + (to - from) * (i / 10.0f));
      driver->frame();
    }
    driver->release();
    driver->advance(0.3);
  }
  // The anchor locks to the left of the mark's middle and below it: for a middle of (400, 300) the
  // target is (380, 250).
  engine::Vec2 lockTarget() {
    engine::Rect mark = PBase::worldRect(tool->getHeartMark());
    return {mark.midX() - 20, mark.midY() - 50};
  }
  // Needs a pacemaker that is placed and ready. The wait lasts until the count-up is over, so
  // calls can follow one another directly.
  void beat() {
    driver->tap(pacemakerMiddle());
    driver->advance(kCountUpSeconds);
  }
  float barPercentage() { return tool->getBeatBarFill()->getPercentage(); }

  Treat* room = nullptr;
  P024* tool = nullptr;
};

// The parameter is added in a subclass, so the tests on one fixed patient can go on using the
// plain fixture.
class P024OnItsPatients : public P024Test, public ::testing::WithParamInterface<const char*> {};

// The stories put the heart monitor on these three patients.
TEST_P(P024OnItsPatients, FourBeatsOfThePacemakerCureTheWeakHeart) {
  ASSERT_NE(openWith(GetParam()), nullptr);
  ASSERT_NE(tool, nullptr);
  probeTheHeart();
  ASSERT_TRUE(tool->getScreen()->isVisible());
  EXPECT_EQ(tool->getScreen()->getParent(), room->getLayout());
  EXPECT_TRUE(mibbo::testing::drawnOver(director().getRunningScene(), room->getPlate(4), tool->getScreen()))
      << "the screen lies under the plates, which stay in sight";
  // The weak rate may be any value from 1 to 5, so it is kept here and the later checks look at
  // the growth from it and not at fixed rates.
  int weak = tool->getHeartRate();
  EXPECT_GE(weak, 1);
  EXPECT_LE(weak, 5);
  EXPECT_EQ(tool->getScan()->getAnimationName(1), "aniStep1");
  EXPECT_EQ(tool->getScan()->getAnimationName(5), "aniStep5");
  EXPECT_EQ(tool->getPacemaker()->getPosition(), P024::readyPoint());
  EXPECT_NE(tool->getPacemakerSkeleton(), nullptr);
  EXPECT_TRUE(tool->getIcon()->isEnabled()) << "the probe is back on its plate";
  EXPECT_FALSE(room->arePlatesEnabled());

  dragPacemaker(lockTarget());
  ASSERT_TRUE(tool->isPacemakerPlaced());
  EXPECT_FLOAT_EQ(barPercentage(), 0);
  EXPECT_GT(world(tool->getBeatBar()).y, 0) << "the bar rose into view";

  // The count stands at 1 before any tap, so three taps make four beats. The bar shows the beats
  // added out of three: at beat 2 a third, at beat 3 two thirds, at beat 4 all of it.
  const float shown[] = {100.0f / 3, 200.0f / 3, 100};
  for (int n = 0; n < 3; ++n) {
    EXPECT_FALSE(tool->getIsCompleted());
    beat();
    EXPECT_EQ(tool->getBeats(), n + 2);
    EXPECT_NEAR(barPercentage(), shown[n], 0.01);
    EXPECT_EQ(tool->getScan()->getAnimationName(n + 2), "aniStep" + std::to_string(n + 2));
    int grown = tool->getHeartRate() - weak;
    // A beat adds 24 to 28, so after three the rate has grown by 72 to 84. Starting from a weak
    // rate of 1 to 5, it ends between 73 and 89.
    EXPECT_GE(grown, 24 * (n + 1)) << "beat " << n + 2;
    EXPECT_LE(grown, 28 * (n + 1)) << "beat " << n + 2;
  }
  EXPECT_TRUE(tool->getIsCompleted());
  EXPECT_FALSE(room->arePlatesEnabled());
  // The last beat() already used 2.6 s of those 4 s; with 2.5 more, 5.1 s have passed since the
  // tap. Until then the plates stay disabled although the cure is already reported.
  driver->advance(2.5);  // the screen and the pacemaker leave 4 s after the fourth beat
  EXPECT_FLOAT_EQ(tool->getScreen()->getScale(), 0);
  EXPECT_EQ(tool->getPacemaker()->getPosition(), P024::restPoint());
  EXPECT_TRUE(room->arePlatesEnabled());
}

INSTANTIATE_TEST_SUITE_P(Stories, P024OnItsPatients, ::testing::Values("dragon", "zombieBody", "boy"));

TEST_F(P024Test, TapsBeforeThePacemakerIsPlacedOrDuringACountUpAreIgnored) {
  ASSERT_NE(openWith("boy"), nullptr);
  probeTheHeart();
  driver->tap(pacemakerMiddle());
  driver->advance(0.5);
  EXPECT_EQ(tool->getBeats(), 1) << "not placed yet";
  EXPECT_EQ(tool->getPacemaker()->getPosition(), P024::readyPoint()) << "a tap is a release short of the heart";

  dragPacemaker(lockTarget());
  ASSERT_TRUE(tool->isPacemakerPlaced());
  driver->tap(pacemakerMiddle());
  // One second falls in the middle of the count-up: the beat is counted at the tap, but the
  // pacemaker isn't ready again yet.
  driver->advance(1);
  EXPECT_EQ(tool->getBeats(), 2);
  EXPECT_FALSE(tool->isPacemakerReady());
  driver->tap(pacemakerMiddle());  // during the count-up
  driver->advance(kCountUpSeconds);
  EXPECT_EQ(tool->getBeats(), 2);
  EXPECT_TRUE(tool->isPacemakerReady());
  beat();
  beat();
  EXPECT_EQ(tool->getBeats(), P024::kCuredBeats);
  // A tap on a cured heart must leave the count at kCuredBeats instead of going on to 5.
  beat();  // after the fourth beat
  EXPECT_EQ(tool->getBeats(), P024::kCuredBeats);
}

TEST_F(P024Test, APacemakerLetGoShortOfTheHeartGoesBackAndItsXStopsBeyondTheLimit) {
  ASSERT_NE(openWith("dragon"), nullptr);
  probeTheHeart();
  QVSprite* pacemaker = tool->getPacemaker();
  driver->press(pacemakerMiddle());
  driver->advance(0.25);
  driver->move({640, 200});
  driver->frame();
  EXPECT_FLOAT_EQ(pacemaker->getPositionX(), 640);
  // Beyond the limit x isn't clamped to 650: it keeps its last accepted value, 640, while y goes
  // on following the finger.
  driver->move({760, 260});
  driver->frame();
  EXPECT_FLOAT_EQ(pacemaker->getPositionX(), 640) << "x stays beyond 650";
  EXPECT_FLOAT_EQ(pacemaker->getPositionY(), 260) << "y still follows";
  EXPECT_FALSE(tool->isPacemakerPlaced());
  driver->release();
  driver->advance(0.3);
  EXPECT_EQ(pacemaker->getPosition(), P024::readyPoint());
  EXPECT_FALSE(tool->isPacemakerPlaced());
}

TEST_F(P024Test, TheProbeLetGoShortOfTheHeartGlidesBackAndShowsNoScreen) {
  ASSERT_NE(openWith("zombieBody"), nullptr);
  QVLayer* icon = tool->getIcon();
  engine::Vec2 rest = icon->getPosition();
  // Just short of the limit of 900, so x is still followed here and the next move is the first one
  // to be refused.
  moveProbe({880, 300}, false);
  EXPECT_TRUE(icon->getChildByTag(P024::kProbeLookTag)->isVisible());
  EXPECT_FALSE(icon->getChildByTag(P024::kIconPartTag)->isVisible());
  EXPECT_FALSE(room->arePlatesEnabled());
  float x = icon->getPositionX();
  driver->move({980, 340});
  driver->frame();
  EXPECT_FLOAT_EQ(icon->getPositionX(), x) << "x stays beyond 900";
  // The icon rides 20 above the finger: 340 + 20 = 360.
  EXPECT_FLOAT_EQ(icon->getPositionY(), 360);
  driver->release();
  driver->advance(0.4);
  EXPECT_EQ(icon->getPosition(), rest);
  EXPECT_TRUE(room->arePlatesEnabled());
  // The icon has two looks, one for resting and one for being carried. Coming back has to swap
  // them again and bring back the parts hidden at pick-up.
  EXPECT_TRUE(icon->getChildByTag(P024::kRestLookTag)->isVisible());
  EXPECT_FALSE(icon->getChildByTag(P024::kProbeLookTag)->isVisible());
  EXPECT_TRUE(icon->getChildByTag(P024::kIconPartTag)->isVisible());
  EXPECT_TRUE(tool->getRestMark()->isVisible());
  EXPECT_EQ(tool->getScreen(), nullptr) << "no screen";
}

TEST_F(P024Test, AfterTheCureTheProbeStartsNoScreen) {
  ASSERT_NE(openWith("boy"), nullptr);
  probeTheHeart();
  dragPacemaker(lockTarget());
  beat();
  beat();
  beat();
  // Together with the wait inside the last beat() this makes 4.6 s, enough for the screen and the
  // pacemaker to have left before the probe is tried again.
  driver->advance(2);
  ASSERT_TRUE(tool->getIsCompleted());
  probeTheHeart();
  // The screen from the treatment still exists, shrunk to nothing, so the scale is checked here
  // and not null as for a probe that missed the heart.
  EXPECT_FLOAT_EQ(tool->getScreen()->getScale(), 0) << "the screen stays away";
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
}

// Without a "heart" bone the invisible mark stays at the patient's origin; the game still plays there.
TEST_F(P024Test, APatientWithoutAHeartBoneIsTreatedAtItsOrigin) {
  ASSERT_NE(openWith("wolf"), nullptr);
  EXPECT_EQ(tool->getHeartMark()->getPosition(), engine::Vec2{});
  probeTheHeart();
  ASSERT_NE(tool->getScreen(), nullptr);
  dragPacemaker(lockTarget());
  ASSERT_TRUE(tool->isPacemakerPlaced());
  beat();
  beat();
  beat();
  EXPECT_TRUE(tool->getIsCompleted());
}

// The room drawn during the beats, to look at: the screen beside the patient, the pacemaker on the
// chest and the bar; the screen changes the picture where it stands.
TEST_F(P024Test, TheRoomIsDrawnWithTheScreenThePacemakerAndTheBar) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  ASSERT_NE(openWith("boy"), nullptr);
  engine::Image before = screen.capture();
  probeTheHeart();
  dragPacemaker(lockTarget());
  // A plain tap and not beat(), which would wait until the flash is over before the picture is
  // taken.
  driver->tap(pacemakerMiddle());
  driver->advance(0.2);  // the heart flashes
  engine::Image during = screen.capture();
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(during.saveToFile(folder + "p24-beat.png"));
  engine::Vec2 monitor = middleOf(tool->getScreen());
  // The image's rows run from the top down while y runs up, so the row is flipped: in an image 600
  // high, y 599 is row 0 and y 0 is row 599. A pixel takes four bytes. The point must lie inside
  // the image.
  auto pixel = [](const engine::Image& image, engine::Vec2 at) {
    std::size_t row = static_cast<std::size_t>(image.height() - 1 - static_cast<int>(at.y));
    return image.data() + (row * image.width() + static_cast<std::size_t>(at.x)) * 4;
  };
  EXPECT_FALSE(std::equal(pixel(before, monitor), pixel(before, monitor) + 3, pixel(during, monitor)));
}

}  // namespace
