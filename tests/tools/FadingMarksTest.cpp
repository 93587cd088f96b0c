/*
 * Checks a list of marks that strokes weaken until they are cured, and the limiter that spaces
 * strokes out in time. The fixture opens a room and puts three sprites on the patient; the list
 * cases each build their own list on the first plate's tool, so no strengths or callbacks carry
 * over. A stroke is judged by its result, by the look of the mark and by whether the tool becomes
 * completed. Fades run on the stage's time, so a case must advance the stage before a cured mark
 * is hidden.
 */
#include "tools/parts/FadingMarks.h"

#include <gtest/gtest.h>

#include "characters/PeopleModel.h"
#include "engine/base/Clock.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/QVSprite.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/parts/StrokeLimiter.h"

namespace {

using mibbo::testing::TreatStage;

// Three marks on the patient, listed for the first tool of a room of thermometers.
class FadingMarksTest : public TreatStage {
 protected:
  void SetUp() override {
    TreatStage::SetUp();
    writeStory({1, 1, 1, 1, 1, 1});
    room = open();
    ASSERT_NE(room, nullptr);
    tool = room->getToolOnPlate(1);
    // The marks stand in a row at x 100, 250 and 400, far enough apart for the rectangle of one to
    // pick out that mark alone.
    for (int i = 0; i < 3; ++i) {
      marks[i] = QVSprite::create("game/treat/hit/hit01.png");
      marks[i]->setPosition({100.0f + 150 * i, 200});
      room->getModel()->addChild(marks[i], 130);
    }
  }
  int particlesOnPatient() const {
    int count = 0;
    // Only direct children of the model are counted; a particle system nested under a mark would
    // be missed.
    for (engine::Node* child : room->getModel()->getChildren())
      if (dynamic_cast<engine::ParticleSystem*>(child)) ++count;
    return count;
  }
  Treat* room = nullptr;
  PBase* tool = nullptr;
  QVSprite* marks[3] = {};
};

TEST_F(FadingMarksTest, StrokesWeakenAMarkUntilItFadesAtTheFloorAndLeavesTheList) {
  FadingMarks list(tool, 49);
  list.add(marks[0]);
  list.add(marks[1], 100);
  EXPECT_EQ(marks[1]->getOpacity(), 100) << "the strength shows at once";
  using Stroke = FadingMarks::Stroke;
  struct Step {
    float amount;
    Stroke result;
    int opacity;
  };
  // A mark added without a strength starts at 255, so the strokes leave 235, 135, 50 and 49. At 50
  // it is still one above the floor; reaching 49 exactly is enough to cure it.
  for (const Step& step : {Step{20, Stroke::kWeaker, 235}, Step{100, Stroke::kWeaker, 135},
                           Step{85, Stroke::kWeaker, 50}, Step{1, Stroke::kCured, 49}}) {
    EXPECT_EQ(list.stroke(marks[0], step.amount), step.result) << step.amount;
    EXPECT_EQ(marks[0]->getOpacity(), step.opacity) << step.amount;
  }
  EXPECT_FALSE(list.contains(marks[0]));
  // The second mark is still listed, which is why the last stroke gave kCured and not kAllCured,
  // and why the tool stays uncompleted below.
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(particlesOnPatient(), 1) << "the finishing particles play on the cured mark";
  EXPECT_TRUE(marks[0]->isVisible());
  // The mark leaves the list at once but is hidden only when its fade has run.
  stage.advance(0.6);
  EXPECT_FALSE(marks[0]->isVisible());
  EXPECT_EQ(marks[0]->getOpacity(), 0);
  EXPECT_EQ(list.stroke(marks[0], 20), FadingMarks::Stroke::kMissed) << "a cured mark takes no more strokes";
  EXPECT_EQ(list.stroke(marks[2], 20), FadingMarks::Stroke::kMissed) << "never listed";
  EXPECT_FALSE(tool->getIsCompleted());
}

TEST_F(FadingMarksTest, TheLastCuredMarkReportsTheToolsCureOnce) {
  FadingMarks list(tool, 49);
  for (QVSprite* mark : marks) list.add(mark);
  // A stroke of 300 exceeds the full strength of 255, so one is enough. The marks are cured out of
  // the order they were added in, since the report depends on the list running empty and not on
  // which mark is last in it.
  EXPECT_EQ(list.stroke(marks[1], 300), FadingMarks::Stroke::kCured);
  EXPECT_EQ(list.stroke(marks[0], 300), FadingMarks::Stroke::kCured);
  EXPECT_FALSE(tool->getIsCompleted());
  EXPECT_EQ(list.stroke(marks[2], 300), FadingMarks::Stroke::kAllCured);
  EXPECT_TRUE(tool->getIsCompleted());
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.stroke(marks[2], 300), FadingMarks::Stroke::kMissed);
  EXPECT_EQ(list.markAt(PBase::worldRect(marks[2])), nullptr);
}

TEST_F(FadingMarksTest, ToolsMayShowStrengthFadeAndReportTheirOwnWay) {
  FadingMarks list(tool, 20);
  std::vector<float> shown;
  int reports = 0;
  // The callback has to be set before add, because add shows the starting strength straight away:
  // 250 is the first value recorded, and 250 - 230 = 20, exactly the floor, is the second.
  list.setShow([&](engine::Node* mark, float strength) {
    shown.push_back(strength);
    mark->setScale(strength / 250);
  });
  // The tool's own fade only flattens the mark within 0.2 s; hiding the mark afterwards is still
  // left to the list.
  list.setFadeOut([](engine::Node*) { return engine::ScaleTo::create(0.2f, 1, 0); });
  list.setOnAllCured([&](engine::Node* last) {
    ++reports;
    EXPECT_EQ(last, marks[0]);
  });
  list.add(marks[0], 250);
  EXPECT_EQ(list.stroke(marks[0], 230), FadingMarks::Stroke::kAllCured);
  EXPECT_EQ(shown, (std::vector<float>{250, 20}));
  EXPECT_EQ(marks[0]->getOpacity(), 255) << "a tool's own look replaces the opacity";
  stage.advance(0.3);
  EXPECT_FLOAT_EQ(marks[0]->getScaleY(), 0);
  EXPECT_FALSE(marks[0]->isVisible());
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(tool->getIsCompleted()) << "the tool's callback reports instead of the default";
}

TEST_F(FadingMarksTest, OnlyAListedMarkMeetingTheRectangleIsFound) {
  FadingMarks list(tool, 49);
  list.add(marks[0]);
  list.add(marks[1]);
  engine::Rect onSecond = PBase::worldRect(marks[1]);
  EXPECT_EQ(list.markAt(onSecond), marks[1]);
  EXPECT_EQ(list.markAt(PBase::worldRect(marks[2])), nullptr) << "the third is not listed";
  EXPECT_EQ(list.markAt(engine::Rect(-500, -500, 10, 10)), nullptr);
}

TEST_F(FadingMarksTest, AnEmptyListNeverReports) {
  FadingMarks list(tool, 49);
  EXPECT_EQ(list.stroke(marks[0], 255), FadingMarks::Stroke::kMissed);
  EXPECT_FALSE(tool->getIsCompleted());
}

TEST_F(FadingMarksTest, ALimiterLetsOneStrokeThroughPerInterval) {
  StrokeLimiter limiter(200);
  int counted = 0;
  // At 60 frames a second 200 ms is 12 frames, so the limiter passes at frames 0, 12, 24, 36 and
  // 48. Should rounding stretch the gap to 13 frames, the count is still five (0, 13, 26, 39, 52).
  for (int frame = 0; frame < 60; ++frame) {  // one second of moves, one per frame
    if (limiter.pass()) ++counted;
    stage.frame();
  }
  EXPECT_EQ(counted, 5);
  StrokeLimiter exact(100);
  EXPECT_TRUE(exact.pass());
  // One millisecond short of the interval is refused. The refusal must not restart the wait, or
  // the call one millisecond later would be refused too.
  engine::Clock::advanceMicroseconds(99'000);
  EXPECT_FALSE(exact.pass());
  engine::Clock::advanceMicroseconds(1'000);
  EXPECT_TRUE(exact.pass()) << "exactly the interval later counts";
  // No time passes here: after a reset the next stroke goes through as the first one did.
  exact.reset();
  EXPECT_TRUE(exact.pass());
}

}  // namespace
