/*
 * Plays the spray tool on patients and checks that each counted spray shrinks a foot's cloud by a
 * fixed step until the foot's mark is gone. A test opens a room through open44, which keeps it in
 * the fixture for the later pick-up, then moves the spray over a foot. The result is read from two
 * places, the tool's marks and the particle system tied to the foot.
 */
#include "tools/held/P044.h"

#include <string>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "engine/scene/ParticleSystem.h"
#include "tools/HeldToolStage.h"

namespace {

using mibbo::testing::HeldToolStage;

class P044Test : public HeldToolStage {
 protected:
  // Tool 44 stands first in the story, so it is asked for on plate 1. A room that did not open
  // gives null, which a test must check before use.
  P044* open44(const std::string& model) {
    writeStory({44, 1, 1, 1, 1, 1}, 2, model);
    room = open();
    return room ? toolOn<P044>(room, 1) : nullptr;
  }
  Treat* room = nullptr;
};

TEST_F(P044Test, SprayingBothFeetUntilTheirCloudsVanishCuresThePatient) {
  for (const char* model : {"monster", "primitiveman", "boyLeg"}) {
    SCOPED_TRACE(model);
    P044* spray = open44(model);
    ASSERT_NE(spray, nullptr);
    std::vector<engine::Node*> feet = spray->getMarks().marks();
    ASSERT_EQ(feet.size(), 2u);
    EXPECT_EQ(static_cast<DiseaseSprite*>(feet[0])->getBoneName(), "foot1");
    EXPECT_EQ(static_cast<DiseaseSprite*>(feet[1])->getBoneName(), "foot2");
    engine::ParticleSystem* clouds = P044::cloudsOf(feet[0]);
    ASSERT_NE(clouds, nullptr);
    float start = clouds->getStartSize(), end = clouds->getEndSize();
    // One spray must leave some cloud over, or the sizes read after it would say little about the
    // step.
    ASSERT_GT(start, P044::kSprayShrink);

    pickUp(room, spray);
    layOn(spray, feet[0]);  // the first spray
    EXPECT_FLOAT_EQ(clouds->getStartSize(), start - P044::kSprayShrink);
    EXPECT_FLOAT_EQ(clouds->getEndSize(), end - P044::kSprayShrink);
    for (engine::Node* foot : feet) {
      // At the pace of 3 moves in 50 ms, 60 moves last one second, time for about ten sprays.
      rubOver(spray, foot, 60);  // a spray every 100 ms
      EXPECT_FALSE(spray->getMarks().contains(foot));
      // Stopped clouds remove themselves once their last particle has died.
      if (engine::ParticleSystem* left = P044::cloudsOf(foot)) {
        EXPECT_LT(left->getStartSize(), 1);
        EXPECT_FALSE(left->isActive()) << "no more clouds";
      }
    }
    EXPECT_TRUE(spray->getIsCompleted());
    letGo();
    EXPECT_EQ(spray->getIcon()->getPosition(), spray->getIcon()->getSavedPosition());
  }
}

TEST_F(P044Test, SpraysCountAtMostEvery100Milliseconds) {
  P044* spray = open44("monster");
  ASSERT_NE(spray, nullptr);
  engine::Node* foot = spray->getMarks().marks().front();
  float start = spray->getMarks().strengthOf(foot);
  pickUp(room, spray);
  rubOver(spray, foot, 3);  // 50 ms of moves
  // The first touch counts at once and the next spray is due only after 100 ms, so exactly one
  // step is gone.
  EXPECT_FLOAT_EQ(spray->getMarks().strengthOf(foot), start - P044::kSprayShrink);
}

TEST_F(P044Test, APatientWithoutFeetHasNothingToSpray) {
  P044* spray = open44("vampire");
  ASSERT_NE(spray, nullptr);
  EXPECT_TRUE(spray->getMarks().empty());
}

TEST_F(P044Test, TheRoomIsDrawnWithTheSprayOnAFoot) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  P044* spray = open44("primitiveman");
  ASSERT_NE(spray, nullptr);
  driver->advance(1);  // the clouds rise
  pickUp(room, spray);
  rubOver(spray, spray->getMarks().marks().front(), 8);
  save(screen.capture(), "treat-p44-spray.png");
}

}  // namespace
