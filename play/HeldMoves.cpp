/*
 * Moves a tool under one finger that stays pressed from pickUp until letGo. The finger point lives
 * in the caller and passes by reference through every step, so one variable has to serve the whole
 * hold. Except for aim, which only corrects that point, each move sends it on and runs a frame.
 */
#include "play/HeldMoves.h"

#include "framework/QVSprite.h"
#include "play/Reach.h"
#include "scenes/Treat/Treat.h"
#include "tools/base/PBase.h"

namespace mibbo::play {

void pickUp(engine::Fingers& fingers, engine::Vec2& finger, Treat* room, PBase* tool) {
  finger = world(room->getPlate(tool->getPlateNumber()));
  fingers.press(finger);
  fingers.advance(0.4);
}

void layOn(engine::Fingers& fingers, engine::Vec2& finger, PBase* tool, engine::Node* target) {
  aim(finger, tool, target);
  fingers.move(finger);
  fingers.frame();
}

void aim(engine::Vec2& finger, PBase* tool, engine::Node* target) {
  // The correction is relative: with the target at (300, 200) and the hot spot at (280, 230), the
  // finger shifts by (20, -30), whatever its distance from the tool.
  finger += middleOf(target) - middleOf(tool->getHotSpot());
}

void rubOver(engine::Fingers& fingers, engine::Vec2& finger, PBase* tool, engine::Node* target, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (i % 20 == 0) aim(finger, tool, target);  // the patient's idle moves the mark a little
    // Even frames go 4 units right and odd ones 4 back, so after each pair the finger is on its
    // aimed point again.
    finger += engine::Vec2{i % 2 ? -4.0f : 4.0f, 0};
    fingers.move(finger);
    fingers.frame();
  }
}

void moveSpotOnto(engine::Fingers& fingers, engine::Vec2& finger, engine::Node* spot, engine::Node* target) {
  engine::Vec2 from = finger, to = finger + middleOf(target) - middleOf(spot);
  for (int i = 1; i <= 10; ++i) {
    finger = from + (to - from) * (i / 10.0f);
    fingers.move(finger);
    fingers.frame();
  }
}

void letGo(engine::Fingers& fingers) {
  fingers.release();
  fingers.advance(0.5);
}

}  // namespace mibbo::play
