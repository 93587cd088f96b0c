/*
 * Plays the tools whose cure depends on where their hot spot is held or let go. Most routines look
 * up the tool on its plate, pick it up, bring it over a mark and watch the tool's own state to
 * know when to stop. The loops are bounded, so a mark that doesn't respond ends the routine
 * instead of hanging the run. Success isn't returned; it shows only in the tool.
 */
#include "characters/DiseaseSprite.h"
#include "framework/QVSprite.h"
#include "play/HeldMoves.h"
#include "play/Reach.h"
#include "play/ToolPlays.h"
#include "tools/held/P006.h"
#include "tools/held/P019.h"
#include "tools/held/PickTool.h"
#include "tools/held/SnapTool.h"

// The tools held with the finger kept down and moved over the patient's marks.
namespace mibbo::play {
namespace {

constexpr int kMostRubFrames = 60 * 20;  // a mark not gone by then never goes

}  // namespace

void settleDropsOver(engine::Fingers& fingers, Treat* room, P006* drops, engine::Node* eye) {
  engine::Vec2 finger;
  pickUp(fingers, finger, room, drops);
  layOn(fingers, finger, drops, eye);
  fingers.release();
  fingers.advance(0.3);
}


void squeezeDrops(engine::Fingers& fingers, P006* drops) {
  fingers.tap(world(drops->getSqueeze()));
  fingers.advance(0.7);  // the drop falls and the eye fades
}


void cureEyeDrops(engine::Fingers& fingers, Treat* room, int plate) {
  P006* drops = toolOn<P006>(room, plate);
  // A copy, so that the loop doesn't depend on the tool's own list while the eyes are being
  // treated.
  const std::vector<engine::Node*> eyes = drops->getMarks().marks();
  for (engine::Node* eye : eyes) {
    settleDropsOver(fingers, room, drops, eye);
    // Squeezes only while the drops are locked on this very eye: a release that locked nothing
    // gives no squeeze, and a lock that ends early stops the taps before the third.
    for (int squeeze = 0; squeeze < 3 && drops->getLockedEye() == eye; ++squeeze) squeezeDrops(fingers, drops);
    fingers.advance(0.3);  // the bottle back on its plate
  }
  fingers.advance(0.5);
}


void cureHotWaterBottle(engine::Fingers& fingers, Treat* room, int plate) {
  P019* bottle = toolOn<P019>(room, plate);
  engine::Vec2 finger;
  pickUp(fingers, finger, room, bottle);
  layOn(fingers, finger, bottle, bottle->getBelly());
  fingers.advance(0.3);
  for (int round = 0; round < 20 && bottle->isHeld(); ++round) rubOver(fingers, finger, bottle, bottle->getBelly(), 30);
  fingers.release();
  fingers.advance(2.5);  // the bar goes down, the last wind
}


// The mark is looked up between batches of 20 frames, so rubbing can run on for up to 19 frames
// after it has gone. Each batch starts with a fresh aim; 1200 frames make at most 60 batches.
void rubUntilGone(engine::Fingers& fingers, engine::Vec2& finger, PBase* tool, engine::Node* mark) {
  for (int frames = 0; frames < kMostRubFrames && tool->getMarks().contains(mark); frames += 20)
    rubOver(fingers, finger, tool, mark, 20);
}

void cureByRubbing(engine::Fingers& fingers, Treat* room, int plate) {
  auto* tool = toolOn<PBase>(room, plate);
  engine::Vec2 finger;
  pickUp(fingers, finger, room, tool);
  const std::vector<engine::Node*> marks = tool->getMarks().marks();
  for (engine::Node* mark : marks) rubUntilGone(fingers, finger, tool, mark);
  letGo(fingers);
  fingers.advance(0.5);
}

void useSnapToolOnMark(engine::Fingers& fingers, Treat* room, SnapTool* tool, engine::Node* mark) {
  engine::Vec2 finger = plateOf(room, tool->getPlateNumber());
  fingers.press(finger);
  fingers.advance(0.2);  // the icon has taken its place beside the finger
  // The hot spot's offset from the finger is measured once the icon has settled, then taken off
  // the mark's position. With the finger at (100, 50), the hot spot at (130, 90) and the mark at
  // (400, 300), the finger ends at (370, 260).
  engine::Vec2 to = world(mark) - (middleOf(tool->getHotSpot()) - finger);
  for (int i = 1; i <= 12; ++i) {
    fingers.move(finger + (to - finger) * (i / 12.0f));
    fingers.frame();
  }
  fingers.release();
  fingers.frame();
}

void cureBySnapping(engine::Fingers& fingers, Treat* room, int plate) {
  auto* tool = toolOn<SnapTool>(room, plate);
  for (int use = 0; use < 8 && !tool->getMarks().empty(); ++use) {
    useSnapToolOnMark(fingers, room, tool, tool->getMarks().marks().front());
    // The next use presses the plate again, so it waits until the tool has stopped working and its
    // icon is enabled, for 480 frames at most.
    for (int frame = 0; frame < 60 * 8 && (tool->isWorking() || !tool->getIcon()->isEnabled()); ++frame)
      fingers.frame();
    fingers.advance(0.5);  // the glide home
  }
}

void pullAndDrop(engine::Fingers& fingers, engine::Vec2& finger, PickTool* tool) {
  if (tool->getLodged().empty()) return;
  moveSpotOnto(fingers, finger, tool->getHotSpot(), tool->getLodged().front());
  fingers.advance(PickTool::kTraySeconds);
  moveSpotOnto(fingers, finger, tool->getJaws(), tool->getTray());
}

void cureByPulling(engine::Fingers& fingers, Treat* room, int plate) {
  auto* tool = toolOn<PickTool>(room, plate);
  engine::Vec2 finger;
  pickUp(fingers, finger, room, tool);
  // The count is taken once at the start, so a piece that stays lodged uses up a turn and can't
  // keep the loop going.
  for (std::size_t left = tool->getLodged().size(); left > 0; --left) pullAndDrop(fingers, finger, tool);
  letGo(fingers);
}

}  // namespace mibbo::play
