/*
 * Checks that the scissors cut hair tufts when their hot spot touches them, that a cut tuft falls
 * away, and that the patient is cured once the tool has no tufts left. The finger is tracked in
 * `heldFinger`: holdTool picks the scissors up, moves are then worked out from the hot spot's
 * offset, and liftFinger ends the hold. Two ways of moving are used, moveSpotOnto to travel to a
 * tuft and jumpSpotOnto to reach it in a single move. Cuts are limited in rate, so the time
 * between moves decides whether a tuft is cut.
 */
#include "tools/held/P041.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/render/Image.h"
#include "engine/testing/RenderStage.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "scenes/Treat/TreatStage.h"

namespace {

using mibbo::testing::TreatStage;

// The scissors on the monster's head (story "monster01": monsterHead on bed 3).
class P041Test : public TreatStage {
 protected:
  Treat* openWithScissors(const std::string& model = "monsterHead", int bed = 3) {
    writeStory({41, 41, 41, 41, 41, 41}, bed, model);
    return open();
  }
  P041* scissors(Treat* room, int plate) { return dynamic_cast<P041*>(room->getToolOnPlate(plate)); }
  // One move of the finger that puts the hot spot on the target, crossing nothing on the way.
  void jumpSpotOnto(engine::Node* spot, engine::Node* target) {
    // The finger is shifted by the distance the spot still lacks. With the spot at (100, 100) and
    // the target at (160, 80) it moves by (60, -20). The tool must already be held, since the sum
    // starts from the last value of `heldFinger`.
    heldFinger = heldFinger + centre(target) - centre(spot);
    driver->move(heldFinger);
    driver->frame();
  }
  void cutAll(Treat* room, int plate) {
    holdTool(room, plate);
    P041* tool = scissors(room, plate);
    for (engine::Node* tuft : tool->getMarks().marks()) {
      moveSpotOnto(tool->getHotSpot(), tuft);
      // A tenth of a second is well over the 25 ms between snips, so the next tuft is not refused
      // for coming too soon.
      driver->advance(0.1);
    }
    liftFinger();
  }
};

TEST_F(P041Test, SixScissorsCutEveryTuftAndCureThePatientOnce) {
  Treat* room = openWithScissors();
  ASSERT_NE(room, nullptr);
  for (int plate = 1; plate <= 6; ++plate) {
    P041* tool = scissors(room, plate);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->getMarks().size(), 3u) << "one tuft on each of the three hair bones";
    cutAll(room, plate);
    EXPECT_TRUE(tool->getMarks().empty()) << "plate " << plate;
    EXPECT_TRUE(tool->getIsCompleted()) << "plate " << plate;
    EXPECT_FALSE(room->isSceneZoomIn());
    EXPECT_TRUE(tool->getIcon()->isEnabled());
  }
  // Used again the scissors only snip the air.
  holdTool(room, 1);
  moveSpotOnto(scissors(room, 1)->getHotSpot(), room->getModel()->getSkeleton());
  liftFinger();
  driver->advance(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(P041Test, ACutTuftFliesOffFadingAndNoLongerFollowsItsBone) {
  Treat* room = openWithScissors();
  P041* tool = scissors(room, 1);
  auto* tuft = dynamic_cast<DiseaseSprite*>(tool->getMarks().marks().front());
  // The extra reference keeps the tuft alive after the tool has dropped it from its marks, so that
  // it can still be examined below.
  engine::RefPtr<DiseaseSprite> kept(tuft);
  engine::Vec2 before = tuft->getPosition();
  holdTool(room, 1);
  // A single jump touches no other tuft on the way, which is why exactly two must remain
  // afterwards.
  jumpSpotOnto(tool->getHotSpot(), tuft);
  EXPECT_FALSE(tool->getMarks().contains(tuft));
  // An empty bone name means that the tuft is no longer tied to the skeleton and can fly on its
  // own.
  EXPECT_TRUE(tuft->getBoneName().empty());
  driver->advance(P041::kFlySeconds + P041::kFallSeconds + 0.1);
  EXPECT_FALSE(tuft->isVisible());
  EXPECT_LT(tuft->getPositionY(), before.y) << "it fell";
  EXPECT_EQ(tool->getMarks().size(), 2u);
  EXPECT_FALSE(tool->getIsCompleted());
  liftFinger();
}

// One snip per 25 ms: a tuft reached in the same frame as the last cut stays until the limit is over.
TEST_F(P041Test, SnipsFasterThanTheLimitCutOnce) {
  Treat* room = openWithScissors();
  P041* tool = scissors(room, 1);
  // The list is copied before the first cut, so that index 1 still means the same tuft after the
  // first one has left the marks.
  std::vector<engine::Node*> tufts = tool->getMarks().marks();
  holdTool(room, 1);
  jumpSpotOnto(tool->getHotSpot(), tufts[0]);
  ASSERT_EQ(tool->getMarks().size(), 2u);
  // The move is worked out by hand because jumpSpotOnto would also run a frame. The earlier jump
  // has already run one, about 17 ms, which is still below the limit; the two frames below take
  // the total to about 50 ms.
  engine::Vec2 onSecond = heldFinger + centre(tufts[1]) - centre(tool->getHotSpot());
  driver->move(onSecond);  // no time has passed
  EXPECT_TRUE(tool->getMarks().contains(tufts[1]));
  driver->frames(2);  // 33 ms
  // The finger is shifted by one unit so that the scissors get a new move to act on once the limit
  // has passed.
  driver->move(onSecond + engine::Vec2{1, 0});
  EXPECT_FALSE(tool->getMarks().contains(tufts[1]));
  liftFinger();
}

TEST_F(P041Test, APatientWithoutHairGetsNoTuftsAndTheScissorsStillReturn) {
  Treat* room = openWithScissors("boy", 3);
  P041* tool = scissors(room, 1);
  EXPECT_TRUE(tool->getMarks().empty());
  // The resting position is noted before the scissors are lifted, to prove that they return even
  // when there was nothing to cut.
  engine::Vec2 rest = tool->getIcon()->getPosition();
  holdTool(room, 1);
  moveSpotOnto(tool->getHotSpot(), room->getModel()->getSkeleton());
  liftFinger();
  EXPECT_EQ(tool->getIcon()->getPosition(), rest);
  EXPECT_FALSE(tool->getIsCompleted());
}

// Draws the scissors over the monster's head, one tuft cut and flying (a picture to look at).
TEST_F(P041Test, TheRoomIsDrawnWithTheScissorsCuttingATuft) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  Treat* room = openWithScissors();
  P041* tool = scissors(room, 1);
  std::vector<engine::Node*> tufts = tool->getMarks().marks();
  holdTool(room, 1);
  // The spot on the screen is remembered now, because the tuft itself moves away once it is cut.
  engine::Vec2 second = centre(tufts[1]);
  engine::Image before = screen.capture();
  jumpSpotOnto(tool->getHotSpot(), tufts[0]);
  driver->advance(0.2);
  engine::Image cutting = screen.capture();
  jumpSpotOnto(tool->getHotSpot(), tufts[1]);
  driver->advance(1.2);
  engine::Image after = screen.capture();
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(cutting.saveToFile(folder + "haircut.png"));
  // Compares the first three components of one pixel, where the second tuft was, before and after
  // the cut.
  EXPECT_FALSE(std::equal(pixelAt(before, second), pixelAt(before, second) + 3, pixelAt(after, second)))
      << "the cut tuft is gone from its place";
  liftFinger();
}

}  // namespace
