#pragma once

#include "engine/base/Geometry.h"
#include "engine/testing/Fingers.h"

namespace engine {
class Node;
}
class PBase;
class Treat;

// A tool held with one finger kept down: picked up from its plate, its hot spot laid on a mark and
// rubbed there frame by frame. `finger` is where the finger is; the moves keep it up to date.
namespace mibbo::play {

// Presses on the tool's plate and waits until the pick-up and the zoom have settled.
void pickUp(engine::Fingers& fingers, engine::Vec2& finger, Treat* room, PBase* tool);
// Aims the finger so that the hot spot lies on the target, and moves it there.
void layOn(engine::Fingers& fingers, engine::Vec2& finger, PBase* tool, engine::Node* target);
void aim(engine::Vec2& finger, PBase* tool, engine::Node* target);
// `frames` moves of a few units to and fro over the target, one per frame.
void rubOver(engine::Fingers& fingers, engine::Vec2& finger, PBase* tool, engine::Node* target, int frames);
// Moves the finger in ten steps, a frame each, until spot's middle is on target's middle.
void moveSpotOnto(engine::Fingers& fingers, engine::Vec2& finger, engine::Node* spot, engine::Node* target);
void letGo(engine::Fingers& fingers);

}  // namespace mibbo::play
