/*
 * Routes SDL events to the director's view as touch begin, move and end calls. Positions are
 * converted to frame pixels first, and mouseDown_ and fingers_ remember which touches are open, so
 * a move or end is passed on only after its begin.
 */
#include "DesktopInput.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/View.h"

namespace mibbo::desktop {
namespace {

engine::View& view() { return *engine::Director::getInstance()->getView(); }

}  // namespace

bool DesktopInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events made from touches are dropped but still reported as handled, so the host does
      // not look at them further.
      if (event.button.which != SDL_TOUCH_MOUSEID) mouseButton(event.button);
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) mouseMotion(event.motion);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(event.tfinger);
      return true;
    default:
      return false;
  }
}

// On a high-density display a window 800 wide may have 1600 pixels, so x = 100 becomes 200. The
// lower bound of 1 prevents a division by zero.
engine::Vec2 DesktopInput::windowToPixels(int x, int y) const {
  int windowWidth = 1, windowHeight = 1, pixelWidth = 1, pixelHeight = 1;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  SDL_GL_GetDrawableSize(window_, &pixelWidth, &pixelHeight);
  return {static_cast<float>(x) * pixelWidth / std::max(1, windowWidth),
          static_cast<float>(y) * pixelHeight / std::max(1, windowHeight)};
}

engine::Vec2 DesktopInput::fingerToPixels(float x, float y) const {
  const engine::Size frame = view().getFrameSize();
  return {x * frame.width, y * frame.height};
}

void DesktopInput::mouseButton(const SDL_MouseButtonEvent& event) {
  if (event.button != SDL_BUTTON_LEFT) return;
  const std::vector<engine::TouchPoint> touch{{0, windowToPixels(event.x, event.y)}};
  if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
    mouseDown_ = true;
    view().handleTouchesBegin(touch);
  } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
    mouseDown_ = false;
    view().handleTouchesEnd(touch);
  }
}

void DesktopInput::mouseMotion(const SDL_MouseMotionEvent& event) {
  if (mouseDown_) view().handleTouchesMove({{0, windowToPixels(event.x, event.y)}});
}

void DesktopInput::finger(const SDL_TouchFingerEvent& event) {
  const engine::Vec2 at = fingerToPixels(event.x, event.y);
  auto known = fingers_.find(event.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    if (known != fingers_.end()) return;
    // Ids are not reused while any finger is down: if 1 and 2 are down and 1 lifts, the next
    // finger gets 3. Numbering restarts at 1 once all are up.
    const int id = nextFingerTouch_++;
    fingers_.emplace(event.fingerId, id);
    view().handleTouchesBegin({{id, at}});
    return;
  }
  if (known == fingers_.end()) return;
  if (event.type == SDL_FINGERMOTION) {
    view().handleTouchesMove({{known->second, at}});
    return;
  }
  view().handleTouchesEnd({{known->second, at}});
  fingers_.erase(known);
  if (fingers_.empty()) nextFingerTouch_ = 1;
}

// Forgets the open touches as well as cancelling them, so a release that arrives later finds no
// match and is ignored.
void DesktopInput::cancelAll() {
  mouseDown_ = false;
  fingers_.clear();
  nextFingerTouch_ = 1;
  engine::Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
}

}  // namespace mibbo::desktop
