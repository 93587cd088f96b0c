/*
 * Plays the cream on patients with injuries: the tool is picked up from its plate, rubbed over the
 * marks until each has lost its strength, and goes back by itself once no mark is left. The tests
 * follow one order, with `open4` writing the story and opening the room, `pickUp` taking the tool,
 * `rubOver` stroking a mark for a number of frames and `letGo` lifting the finger. Strokes are
 * limited by time and not by distance, so the frame counts given to `rubOver` decide how far a
 * mark fades.
 */
#include "tools/held/P004.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "tools/HeldToolStage.h"

namespace {

using mibbo::testing::HeldToolStage;

class P004Test : public HeldToolStage {
 protected:
  // Gives null when the room does not open, which the tests assert on before using the tool. Each
  // call replaces `room`, so the pointers from an earlier call belong to the earlier room.
  P004* open4(const std::string& model) {
    writeStory({4, 1, 1, 1, 1, 1}, 2, model);
    room = open();
    return room ? toolOn<P004>(room, 1) : nullptr;
  }
  Treat* room = nullptr;
};

TEST_F(P004Test, TheCreamCuresEveryInjuryOfTheModelsTheStoriesGiveIt) {
  struct Case {
    const char* model;
    const char* kind;
  };
  for (const Case& c : {Case{"monster", "hit"}, Case{"dragonBack", "frost"}, Case{"wolfBack", "swollen"},
                        Case{"boyLeg", "hit"}}) {
    SCOPED_TRACE(c.model);
    P004* cream = open4(c.model);
    ASSERT_NE(cream, nullptr);
    EXPECT_EQ(cream->getKind(), c.kind);
    // A copy, because treated marks leave the tool's own list while this one is still needed to go
    // through them and check that they are hidden.
    std::vector<engine::Node*> marks = cream->getMarks().marks();
    ASSERT_GE(marks.size(), 4u);
    ASSERT_LE(marks.size(), 5u);
    std::set<std::string> bones;
    // The cast is unchecked and relies on this tool's marks being disease sprites, which carry the
    // bone's name.
    for (engine::Node* mark : marks) bones.insert(static_cast<DiseaseSprite*>(mark)->getBoneName());
    EXPECT_EQ(bones.size(), marks.size()) << "at most one mark per bone";

    pickUp(room, cream);
    EXPECT_TRUE(room->isSceneZoomIn());
    EXPECT_FALSE(room->getModel()->isAllowSpecial()) << "the patient holds still";
    for (engine::Node* mark : marks) {
      // 180 frames are three seconds, room for 15 strokes at one per 200 milliseconds, so the 11
      // needed fit with some to spare.
      rubOver(cream, mark, 60 * 3);  // 11 strokes of 20 take 255 to 35
      EXPECT_FALSE(cream->getMarks().contains(mark));
    }
    driver->advance(0.5);
    for (engine::Node* mark : marks) EXPECT_FALSE(mark->isVisible());
    EXPECT_TRUE(cream->getIsCompleted());
    EXPECT_FALSE(cream->isHeld()) << "the cured tool goes back by itself";
    // The finger has been down since the pick-up although the tool has left it; the zoom and the
    // patient's stillness are checked after it is lifted.
    letGo();
    EXPECT_EQ(cream->getIcon()->getPosition(), cream->getIcon()->getSavedPosition());
    EXPECT_FALSE(room->isSceneZoomIn());
    EXPECT_TRUE(room->getModel()->isAllowSpecial());
  }
}

TEST_F(P004Test, AFastRubCountsOneStrokePer200Milliseconds) {
  P004* cream = open4("monster");
  ASSERT_NE(cream, nullptr);
  engine::Node* mark = cream->getMarks().marks().front();
  pickUp(room, cream);
  rubOver(cream, mark, 60);
  // 60 frames make one second and so five strokes: 255 - 5 * 20 = 155, which the opacity must
  // match. If each move counted, the mark would be long gone.
  EXPECT_FLOAT_EQ(cream->getMarks().strengthOf(mark), 255 - 5 * P004::kStrokeStrength)
      << "one second of moves every frame";
  EXPECT_EQ(mark->getOpacity(), 155);
}

TEST_F(P004Test, ACreamLetGoAwayFromTheMarksGlidesBackAndTreatsNothing) {
  P004* cream = open4("dragonBack");
  ASSERT_NE(cream, nullptr);
  pickUp(room, cream);
  // Moves the shared finger position too, so that it stays true to where the driver's finger is.
  finger += engine::Vec2{120, 40};
  driver->move(finger);
  driver->frame();
  driver->release();
  // The glide is looked at twice: after 0.1 seconds it is still under way, after 0.5 it is over.
  driver->advance(0.1);
  EXPECT_FALSE(cream->getIcon()->isEnabled()) << "the plate ignores touches during the glide";
  driver->advance(0.4);
  EXPECT_TRUE(cream->getIcon()->isEnabled());
  EXPECT_EQ(cream->getIcon()->getPosition(), cream->getIcon()->getSavedPosition());
  for (engine::Node* mark : cream->getMarks().marks())
    EXPECT_FLOAT_EQ(cream->getMarks().strengthOf(mark), 255);
  EXPECT_FALSE(room->isSceneZoomIn());
  EXPECT_FALSE(cream->getIsCompleted());
}

TEST_F(P004Test, APatientWithoutInjuryBonesHasNothingToTreat) {
  P004* cream = open4("vampire");
  ASSERT_NE(cream, nullptr);
  // Without a matching bone no kind of injury is chosen, and the name stays empty.
  EXPECT_EQ(cream->getKind(), "");
  EXPECT_TRUE(cream->getMarks().empty());
  pickUp(room, cream);
  finger += engine::Vec2{200, 0};
  driver->move(finger);
  driver->frame();
  letGo();
  EXPECT_FALSE(cream->getIsCompleted());
  EXPECT_TRUE(cream->getIcon()->isEnabled());
}

TEST_F(P004Test, TheRoomIsDrawnWithTheCreamOnABruise) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  P004* cream = open4("monster");
  ASSERT_NE(cream, nullptr);
  engine::Node* mark = cream->getMarks().marks().front();
  pickUp(room, cream);
  // 40 frames are about two thirds of a second, far short of the 11 strokes of a cure, so the mark
  // is still there to be drawn.
  rubOver(cream, mark, 40);
  save(screen.capture(), "treat-p04-cream.png");
  EXPECT_LT(cream->getMarks().strengthOf(mark), 255);
}

}  // namespace
