#include "engine/scene/View.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

View::View(TouchDispatcher& dispatcher) : dispatcher_(dispatcher) {}

void View::setFrameSize(Size pixels) {
  if (pixels.width <= 0 || pixels.height <= 0) {
    MB_LOGW("View", "ignoring frame size %gx%g", pixels.width, pixels.height);
    return;
  }
  frame_ = pixels;
  updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  if (width <= 0 || height <= 0) {
    MB_LOGW("View", "ignoring design resolution %gx%g", width, height);
    return;
  }
  design_ = {width, height};
  updateScale();
}

void View::updateScale() {
  scale_ = std::max(frame_.width / design_.width, frame_.height / design_.height);
}

Rect View::getViewportRect() const {
  Size scaled = design_ * scale_;
  return {(frame_.width - scaled.width) / 2, (frame_.height - scaled.height) / 2, scaled.width,
          scaled.height};
}

Size View::getVisibleSize() const { return {frame_.width / scale_, frame_.height / scale_}; }

Vec2 View::getVisibleOrigin() const {
  Size visible = getVisibleSize();
  return {(design_.width - visible.width) / 2, (design_.height - visible.height) / 2};
}

Vec2 View::convertWindowToDesign(Vec2 windowPixel) const {
  Rect viewport = getViewportRect();
  float fromBottom = frame_.height - windowPixel.y;
  return {(windowPixel.x - viewport.minX()) / scale_, (fromBottom - viewport.minY()) / scale_};
}

Vec2 View::convertDesignToWindow(Vec2 design) const {
  Rect viewport = getViewportRect();
  return {design.x * scale_ + viewport.minX(), frame_.height - (design.y * scale_ + viewport.minY())};
}

std::vector<TouchPoint> View::toDesign(const std::vector<TouchPoint>& windowPixels) const {
  std::vector<TouchPoint> points;
  points.reserve(windowPixels.size());
  for (const TouchPoint& p : windowPixels) points.push_back({p.id, convertWindowToDesign(p.location)});
  return points;
}

void View::handleTouchesBegin(const std::vector<TouchPoint>& px) { dispatcher_.touchesBegan(toDesign(px)); }
void View::handleTouchesMove(const std::vector<TouchPoint>& px) { dispatcher_.touchesMoved(toDesign(px)); }
void View::handleTouchesEnd(const std::vector<TouchPoint>& px) { dispatcher_.touchesEnded(toDesign(px)); }
void View::handleTouchesCancel(const std::vector<TouchPoint>& px) {
  dispatcher_.touchesCancelled(toDesign(px));
}

}  // namespace engine
