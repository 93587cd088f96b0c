#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct TouchPoint;
class TouchDispatcher;

enum class ResolutionPolicy {
  NoBorder,  // uniform scale that covers the whole frame; the longer side is cropped
};

// The window (frame, in pixels) and the design resolution (the logical screen, in design units).
//
// Under the no-border policy the scale is max(frameW / designW, frameH / designH) for both axes;
// the viewport is the design rectangle times the scale, centred in the frame (its origin is
// negative on the cropped side); the visible size is frame / scale and the visible origin, in
// design units, is (design - visible) / 2.
class View {
 public:
  explicit View(TouchDispatcher& dispatcher);

  void setFrameSize(Size pixels);
  Size getFrameSize() const { return frame_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return design_; }

  float getScaleX() const { return scale_; }
  float getScaleY() const { return scale_; }
  Rect getViewportRect() const;  // pixels, origin at the bottom-left of the frame
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;

  // Window pixels have their origin at the top-left, y down; design units have y up.
  Vec2 convertWindowToDesign(Vec2 windowPixel) const;
  Vec2 convertDesignToWindow(Vec2 design) const;

  // Touches from the host in window pixels, converted and handed to the touch dispatcher.
  void handleTouchesBegin(const std::vector<TouchPoint>& windowPixels);
  void handleTouchesMove(const std::vector<TouchPoint>& windowPixels);
  void handleTouchesEnd(const std::vector<TouchPoint>& windowPixels);
  void handleTouchesCancel(const std::vector<TouchPoint>& windowPixels);

 private:
  void updateScale();
  std::vector<TouchPoint> toDesign(const std::vector<TouchPoint>& windowPixels) const;

  TouchDispatcher& dispatcher_;
  Size frame_{1024, 768};
  Size design_{1024, 768};
  float scale_ = 1;
};

}  // namespace engine
