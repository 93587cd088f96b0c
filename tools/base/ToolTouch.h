#pragma once

namespace engine {
class Touch;
}
struct QVTouchEvent;

// A touch on a tool's plate as the room hands it to the tool: the platform touch, and from the first
// move on the framework's event of the plate's drag (null when the touch begins).
struct ToolTouch {
  engine::Touch* touch = nullptr;
  const QVTouchEvent* event = nullptr;
};
