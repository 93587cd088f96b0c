/*
 * Plays the ointment on scratched patients with the same steps as the other held tools: open the
 * room, pick the tool up, rub the marks, let go. Here each move counts as a stroke, so the number
 * of frames given to `rubOver` translates directly into lost strength. The tests also follow what
 * happens around the cure, when the tool goes back to its plate while the finger is still down.
 */
#include "tools/held/P005.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "tools/HeldToolStage.h"

namespace {

using mibbo::testing::HeldToolStage;

class P005Test : public HeldToolStage {
 protected:
  // Gives null when the room does not open; otherwise `room` is the one just opened, and a loop
  // over models gets a new one per pass.
  P005* open5(const std::string& model) {
    writeStory({5, 1, 1, 1, 1, 1}, 1, model);
    room = open();
    return room ? toolOn<P005>(room, 1) : nullptr;
  }
  Treat* room = nullptr;
};

TEST_F(P005Test, TheOintmentRubsEveryScratchAwayOnTheModelsTheStoriesGiveIt) {
  for (const char* model : {"vampire", "wolfBack", "boyLeg"}) {
    SCOPED_TRACE(model);
    P005* ointment = open5(model);
    ASSERT_NE(ointment, nullptr);
    // Copied before any rubbing, because cured marks leave the tool's list but are still counted
    // and checked below.
    std::vector<engine::Node*> marks = ointment->getMarks().marks();
    ASSERT_GE(marks.size(), 2u);
    ASSERT_LE(marks.size(), 3u) << "the models have three scratch bones";
    std::set<std::string> bones;
    for (engine::Node* mark : marks) bones.insert(static_cast<DiseaseSprite*>(mark)->getBoneName());
    EXPECT_EQ(bones.size(), marks.size());

    pickUp(room, ointment);
    rubOver(ointment, marks.front(), 50);
    // 50 moves of 2 take 100 off, and 255 - 100 = 155 is also the opacity expected next.
    EXPECT_FLOAT_EQ(ointment->getMarks().strengthOf(marks.front()), 255 - 50 * P005::kStrokeStrength)
        << "every move counts";
    EXPECT_EQ(marks.front()->getOpacity(), 155);
    for (engine::Node* mark : marks) {
      // The first mark has had 50 moves already and needs 52 more; the others need all 102. So 110
      // is enough for each of them.
      rubOver(ointment, mark, 110);  // 102 moves of 2 take 255 to 51
      EXPECT_FALSE(ointment->getMarks().contains(mark));
    }
    // The first scratch was rubbed in two goes and must still have been heard once only.
    EXPECT_EQ(ointment->getPainsSaid(), static_cast<int>(marks.size())) << "one pain clip per scratch";
    EXPECT_TRUE(ointment->getIsCompleted());
    // The marks are cured at once but fade out, so their visibility is checked after a wait.
    driver->advance(0.6);
    for (engine::Node* mark : marks) EXPECT_FALSE(mark->isVisible());
    letGo();
    EXPECT_FALSE(room->isSceneZoomIn());
    EXPECT_EQ(ointment->getIcon()->getPosition(), ointment->getIcon()->getSavedPosition());
  }
}

TEST_F(P005Test, TheFingerStillDownAfterTheCureDoesNotPickTheOintmentUpAgain) {
  P005* ointment = open5("vampire");
  ASSERT_NE(ointment, nullptr);
  pickUp(room, ointment);
  for (engine::Node* mark : ointment->getMarks().marks()) rubOver(ointment, mark, 110);
  ASSERT_TRUE(ointment->getIsCompleted());
  driver->advance(0.5);  // back on the plate, enabled again
  engine::Vec2 rest = ointment->getIcon()->getPosition();
  // The finger was never lifted, so these are moves without a new press; the icon must stay where
  // it rests although it can be touched again.
  rubOver(ointment, room->getModel(), 10);
  EXPECT_EQ(ointment->getIcon()->getPosition(), rest);
  driver->release();
  driver->frame();
}

TEST_F(P005Test, TheRoomIsDrawnWithTheOintmentOnAScratch) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  P005* ointment = open5("vampire");
  ASSERT_NE(ointment, nullptr);
  pickUp(room, ointment);
  // 30 moves take 60 off, leaving the scratch clearly visible under the tool.
  rubOver(ointment, ointment->getMarks().marks().front(), 30);
  save(screen.capture(), "treat-p05-ointment.png");
}

}  // namespace
