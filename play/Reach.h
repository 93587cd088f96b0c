#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/testing/Fingers.h"

namespace engine {
class Node;
}
class QVLayerJson;
class Treat;

// The moves a child's finger makes on the game's nodes: taps on what a layout names, drags of a
// picked-up node until a spot of it lies on a target.
namespace mibbo::play {

constexpr double kTapThrottleSeconds = 0.6;  // past the game's tap throttle

engine::Vec2 world(engine::Node* node);     // its position in world space
engine::Vec2 middleOf(engine::Node* node);  // the middle of its world rectangle (content for framework nodes)
// Waits out the tap throttle and taps the middle of the node's content; false for a missing or
// hidden node, or one that left the running scene meanwhile.
bool tapNode(engine::Fingers& fingers, engine::Node* node);
bool tapKey(engine::Fingers& fingers, QVLayerJson* layout, const std::string& key);
// Presses at `at`, lets the picked-up node settle under the finger, then moves the finger in 12
// frames until `spot` (the node or a child of it, such as its tip) lies on target, and lifts it.
void pickAndMove(engine::Fingers& fingers, engine::Vec2 at, engine::Node* held, engine::Node* spot,
                 engine::Node* target);

// Frames until `done` answers true, at most `seconds`; false when it never did.
bool waitUntil(engine::Fingers& fingers, double seconds, const std::function<bool()>& done);
// Presses at `at` and moves in 12 frames until the middle of spot is on the rectangle's middle;
// lifts the finger.
void pressAndMoveOnto(engine::Fingers& fingers, engine::Vec2 at, engine::Node* spot, engine::Rect target);
engine::Vec2 plateOf(Treat* room, int plate);  // the plate's place in the world

}  // namespace mibbo::play
