#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {
class Touch;
}

// What the moving, will-move-to, move-ended, touch-ended and touch-cancelled callbacks receive.
// Valid only during the callback. Points and deltas are in design units.
struct QVTouchEvent {
  // The touch in parent space; in will-move-to (and moving of a node that moves on an axis) the
  // proposed node position, which a will-move-to callback may rewrite.
  engine::Vec2 position;
  engine::Vec2 deltaInParent;   // touch in parent space minus where it began
  engine::Vec2 deltaInWorld;    // touch in world space minus where it began
  engine::Vec2 maxDelta;        // largest |deltaInWorld| seen during the touch, per axis
  engine::Vec2 deltaSinceLast;  // world touch minus its place at the previous move
  engine::Vec2 deltaSinceTurn;  // world touch minus the point where the drag last turned
  std::int64_t elapsedMs = 0;   // since the touch began
  engine::Touch* touch = nullptr;
};
