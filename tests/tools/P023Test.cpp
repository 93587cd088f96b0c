/*
 * Checks the nail clippers from the plate to the cure. The icon's hot spot is brought onto a long
 * nail of the patient, which opens a close-up; there a second clipper is dragged so that its jaw
 * passes over the enlarged nails and cuts them. When none is left, the close-up shuts after one
 * delay and the cure is reported after another. The fixture keeps the finger's last position,
 * because its moves are worked out from where the finger already is.
 */
#include "tools/own/P023.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/render/Image.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/parts/ToolPopup.h"

namespace {

using mibbo::testing::TreatStage;

// The clippers on plate 1 with five thermometers.
class P023Test : public TreatStage {
 protected:
  // Null means that the room did not open or that plate 1 holds something else. A second call
  // replaces room and clippers, so pointers taken from the earlier room must not be used after it.
  P023* openWith(const std::string& model) {
    writeStory({23, 1, 1, 1, 1, 1}, 2, model);
    room = open();
    clippers = room ? dynamic_cast<P023*>(room->getToolOnPlate(1)) : nullptr;
    return clippers;
  }
  // Steer starts from the remembered finger, so a press that steer is to continue has to go
  // through here and not straight to the driver.
  void press(engine::Vec2 at) {
    finger = at;
    driver->press(at);
  }
  // Moves the finger until the middle of spot lies on the middle of target.
  void steer(engine::Node* spot, engine::Node* target, int steps) {
    // The finger is shifted by the distance between the two middles, which works because spot
    // travels with the finger. With the finger at (100, 100), spot at (120, 160) and target at
    // (300, 200), it ends at (280, 140). The distance is measured once, so target must stand still
    // meanwhile.
    engine::Vec2 from = finger, to = finger + (middleOf(target) - middleOf(spot));
    for (int i = 1; i <= steps; ++i) {
      finger = from + (to - from) * (static_cast<float>(i) / steps);
      driver->move(finger);
      driver->frame();
    }
  }
  // The clippers from the plate onto the patient's first long nail: the close-up opens.
  void bringToNail() {
    press(world(room->getPlate(1)));
    driver->advance(0.2);
    // Picks the first nail at full opacity, which passes over those already cut. At least one long
    // nail must be left, or steer has no target.
    DiseaseSprite* nail = nullptr;
    for (std::size_t i = 0; i < clippers->getNails().size() && !nail; ++i)
      if (clippers->getNails()[i]->getOpacity() == 255) nail = clippers->getNails()[i];
    steer(clippers->getIcon()->getChildByTag(P023::kHotSpotTag), nail, 12);
    driver->release();
    driver->advance(0.6);  // the close-up has popped up
  }
  // The jaw of the close-up's clipper. The close-up is null until the first visit, so bringToNail
  // has to come before this.
  engine::Node* touchLayer() { return clippers->getCloseUp()->getLayout()->getSubNodeByKey("touchLayer"); }
  // Takes the clipper and moves its jaw over the close-up's nails first ... last, waitSeconds apart.
  void clipNails(int first, int last, double waitSeconds = 0.2) {
    // One press serves the whole run. Ten frames of travel plus the default wait make about 0.37 s
    // between nails, slow enough for the tool to accept each cut.
    press(middleOf(clippers->getClipper()));
    driver->frame();
    for (int i = first; i <= last; ++i) {
      steer(touchLayer(), clippers->getCloseUpNail(i), 10);
      driver->advance(waitSeconds);
    }
    driver->release();
    driver->frame();
  }

  Treat* room = nullptr;
  P023* clippers = nullptr;
  engine::Vec2 finger;
};

TEST_F(P023Test, EveryNailCutInTheCloseUpCuresThePatient) {
  for (const char* model : {"dragonBack", "wolfBack"}) {
    SCOPED_TRACE(model);
    ASSERT_NE(openWith(model), nullptr);
    ASSERT_EQ(clippers->getNails().size(), 4u);
    std::string patient = model[0] == 'd' ? "dragon" : "wolf";
    EXPECT_EQ(P023::closeUpFile(model), "game/json/p23_" + patient + ".json");
    bringToNail();
    ASSERT_NE(clippers->getCloseUp(), nullptr);
    ASSERT_TRUE(clippers->getCloseUp()->isOpen());
    EXPECT_FALSE(room->arePlatesEnabled());
    clipNails(0, 0);
    EXPECT_EQ(clippers->getClipperSkeleton()->getAnimationName(0), "aniAction");
    EXPECT_EQ(clippers->badNailCount(), 3);
    clipNails(1, 3);  // the jaw passes over the nails between, and cuts them on the way
    EXPECT_EQ(clippers->badNailCount(), 0);
    EXPECT_TRUE(clippers->getCloseUp()->isOpen()) << "the last nail is still falling";
    // Two delays follow the last cut: the first shuts the close-up, the second reports the cure.
    // Checking between them proves that the report doesn't come early.
    driver->advance(P023::kCloseDelay);
    EXPECT_FALSE(clippers->getCloseUp()->isOpen());
    EXPECT_FALSE(clippers->getIsCompleted());
    driver->advance(P023::kReportDelay + 0.1);
    EXPECT_TRUE(clippers->getIsCompleted());
    EXPECT_TRUE(room->arePlatesEnabled());
    for (DiseaseSprite* nail : clippers->getNails()) EXPECT_FALSE(nail->isVisible());
    driver->advance(2);
    // The five thermometers are still untreated, so curing this one tool must not complete the
    // room.
    EXPECT_EQ(completions, 0);
  }
}

TEST_F(P023Test, ASweepFasterThanTheLimitCutsOneNail) {
  ASSERT_NE(openWith("dragonBack"), nullptr);
  bringToNail();
  press(middleOf(clippers->getClipper()));
  driver->frame();
  steer(touchLayer(), clippers->getCloseUpNail(0), 4);
  steer(touchLayer(), clippers->getCloseUpNail(1), 4);  // reached 67 ms after the first cut
  // The jaw now rests on the second nail for longer than the limit, yet the count must stay at 3:
  // a nail reached too soon is not cut by merely waiting there.
  driver->advance(0.3);
  driver->release();
  EXPECT_EQ(clippers->badNailCount(), 3);
  // A nail that had been cut would have turned or vanished by the end of this second.
  driver->advance(1);
  EXPECT_TRUE(clippers->getCloseUpNail(1)->isVisible());
  EXPECT_FLOAT_EQ(clippers->getCloseUpNail(1)->getRotation(), 0) << "still on the paw";
}

TEST_F(P023Test, ClosedEarlyTheLongNailsWaitForTheNextVisit) {
  ASSERT_NE(openWith("wolfBack"), nullptr);
  bringToNail();
  clipNails(0, 0);
  driver->tap(middleOf(clippers->getCloseUp()->getLayout()->getSubNodeByKey("close")));
  driver->advance(1);
  EXPECT_FALSE(clippers->getCloseUp()->isOpen());
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_EQ(clippers->badNailCount(), 3);
  // The cut made in the close-up must also show on the patient, where the first nail is gone and
  // the second remains.
  EXPECT_FALSE(clippers->getNails()[0]->isVisible());
  EXPECT_TRUE(clippers->getNails()[1]->isVisible());

  bringToNail();  // onto nail 2 now
  ASSERT_TRUE(clippers->getCloseUp()->isOpen());
  EXPECT_FALSE(clippers->getCloseUpNail(0)->isVisible()) << "already cut";
  EXPECT_TRUE(clippers->getCloseUpNail(1)->isVisible());
  clipNails(1, 3);
  driver->advance(P023::kCloseDelay + P023::kReportDelay + 0.1);
  EXPECT_TRUE(clippers->getIsCompleted());
}

TEST_F(P023Test, LetGoAwayFromTheNailsTheClippersGlideBack) {
  ASSERT_NE(openWith("dragonBack"), nullptr);
  engine::Vec2 rest = clippers->getIcon()->getPosition();
  driver->drag(world(room->getPlate(1)), world(room->getPlate(1)) + engine::Vec2{100, -150}, 0.3, 6);
  driver->advance(0.5);
  EXPECT_EQ(clippers->getIcon()->getPosition(), rest);
  // The close-up is not even created until the clippers are let go on a nail, hence null and not
  // merely closed.
  EXPECT_EQ(clippers->getCloseUp(), nullptr);
  EXPECT_TRUE(room->arePlatesEnabled());
}

TEST_F(P023Test, APatientWithoutNailBonesHasNothingToCut) {
  ASSERT_NE(openWith("vampire"), nullptr);
  EXPECT_TRUE(clippers->getNails().empty());
  // Zero bad nails here means there was nothing to cut, not a finished treatment, so the drag
  // below must open no close-up.
  EXPECT_EQ(clippers->badNailCount(), 0);
  pickAndMove(world(room->getPlate(1)), clippers->getIcon(), clippers->getIcon(), room->getModel());
  driver->advance(0.5);
  EXPECT_EQ(clippers->getCloseUp(), nullptr);
}

TEST_F(P023Test, TheCloseUpIsDrawnWithThePawsAndTheClipper) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  for (const char* model : {"dragonBack", "wolfBack"}) {
    ASSERT_NE(openWith(model), nullptr);
    driver->frame();
    EXPECT_TRUE(screen.capture().saveToFile(folder + "p23-" + model + "-room.png"));
    bringToNail();
    press(middleOf(clippers->getClipper()));
    driver->frame();
    steer(touchLayer(), clippers->getCloseUpNail(0), 4);
    // The finger stays down while the picture is taken, so the clipper is drawn at the nail. It is
    // lifted afterwards, before the next patient's room opens.
    driver->advance(0.6);
    EXPECT_TRUE(screen.capture().saveToFile(folder + "p23-" + model + ".png"));
    driver->release();
  }
}

}  // namespace
