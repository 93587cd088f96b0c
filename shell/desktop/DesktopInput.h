#pragma once

#include <SDL.h>

#include <map>

#include "engine/base/Geometry.h"

namespace mibbo::desktop {

// Turns SDL mouse and touch events into the touches of the director's view. The left mouse button
// is touch 0; each finger gets its own id from 1 on for as long as it is down. Mouse events that
// SDL makes up from touches are ignored, so a finger is never seen twice.
class DesktopInput {
 public:
  explicit DesktopInput(SDL_Window* window) : window_(window) {}

  bool handle(const SDL_Event& event);  // true when the event was a touch or mouse event
  void cancelAll();                     // the host lost the input (going to the background)

 private:
  engine::Vec2 windowToPixels(int x, int y) const;  // window coordinates to drawable pixels
  engine::Vec2 fingerToPixels(float x, float y) const;  // normalised touch coordinates
  void mouseButton(const SDL_MouseButtonEvent& event);
  void mouseMotion(const SDL_MouseMotionEvent& event);
  void finger(const SDL_TouchFingerEvent& event);

  SDL_Window* window_;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;  // down fingers -> touch ids
  int nextFingerTouch_ = 1;
};

}  // namespace mibbo::desktop
