/*
 * Turns nodes into world points and sends the finger to them. Both drag helpers press first, give
 * the node 0.2 seconds to settle and only then measure how it lies, because picking it up may
 * shift it. The finger goes in small steps with a frame after each, so the game sees a path and
 * not a jump.
 */
#include "play/Reach.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "scenes/Treat/Treat.h"
#include "tools/base/PBase.h"

namespace mibbo::play {

// A node's position is given in its parent's space, so the parent converts it; the node must have
// one.
engine::Vec2 world(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

engine::Vec2 middleOf(engine::Node* node) {
  engine::Rect rect = PBase::worldRect(node);
  return {rect.midX(), rect.midY()};
}

// The node is held while the throttle's frames run: a scene change in them may take it away.
bool tapNode(engine::Fingers& fingers, engine::Node* node) {
  if (!node || !node->isVisible()) return false;
  engine::RefPtr<engine::Node> held(node);
  fingers.advance(kTapThrottleSeconds);
  if (!held->isRunning() || !held->isVisible()) return false;
  fingers.tap(middleOf(held.get()));
  return true;
}

bool tapKey(engine::Fingers& fingers, QVLayerJson* layout, const std::string& key) {
  return layout && tapNode(fingers, layout->getSubNodeByKey(key));
}

void pickAndMove(engine::Fingers& fingers, engine::Vec2 at, engine::Node* held, engine::Node* spot,
                 engine::Node* target) {
  fingers.press(at);
  fingers.advance(0.2);
  engine::Vec2 offset = world(spot) - world(held);
  // The path starts at the held node's place, not at the press point. If the spot lies (30, 10)
  // from the node and the target is at (200, 100), the path ends at (170, 90).
  engine::Vec2 from = world(held), to = world(target) - offset;
  for (int i = 1; i <= 12; ++i) {
    fingers.move(from + (to - from) * (i / 12.0f));
    fingers.frame();
  }
  fingers.release();
  fingers.frame();
}

void pressAndMoveOnto(engine::Fingers& fingers, engine::Vec2 at, engine::Node* spot, engine::Rect target) {
  fingers.press(at);
  fingers.advance(0.2);
  engine::Vec2 to = at + (engine::Vec2{target.midX(), target.midY()} - middleOf(spot));
  for (int i = 1; i <= 12; ++i) {
    fingers.move(at + (to - at) * (i / 12.0f));
    fingers.frame();
  }
  fingers.release();
  fingers.frame();
}

bool waitUntil(engine::Fingers& fingers, double seconds, const std::function<bool()>& done) {
  const auto frames = static_cast<int>(seconds * engine::Fingers::kFramesPerSecond);
  for (int frame = 0; frame < frames; ++frame) {
    if (done()) return true;
    fingers.frame();
  }
  // Asked once more after the last frame, so a condition met by that frame still counts, and zero
  // seconds still gives one test.
  return done();
}

engine::Vec2 plateOf(Treat* room, int plate) { return world(room->getPlate(plate)); }

}  // namespace mibbo::play
