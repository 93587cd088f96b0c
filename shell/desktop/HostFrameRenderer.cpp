/*
 * Finishes a frame by drawing the host's overlay over the scene and, if asked, keeping the pixels
 * for one later pick-up.
 */
#include "HostFrameRenderer.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace mibbo::desktop {

HostFrameRenderer::HostFrameRenderer(engine::FrameBuffer* offscreen)
    : offscreen_(offscreen), frame_(offscreen ? offscreen->handle() : 0) {}

void HostFrameRenderer::endFrame() {
  // Drawn before the frame ends, so the overlay also appears in a captured picture.
  if (overlay_) overlay_->visit(renderer(), engine::AffineTransform::identity());
  frame_.endFrame();
  if (!captureRequested_) return;
  captureRequested_ = false;
  capture_ = readFrame();
}

engine::Image HostFrameRenderer::readFrame() const {
  if (offscreen_) return offscreen_->readPixels();
  const engine::Size frame = engine::Director::getInstance()->getView()->getFrameSize();
  return engine::FrameBuffer::readWindowPixels(static_cast<int>(std::lround(frame.width)),
                                               static_cast<int>(std::lround(frame.height)));
}

std::optional<engine::Image> HostFrameRenderer::takeCapture() {
  std::optional<engine::Image> taken = std::move(capture_);
  // A moved-from optional still counts as filled; without the reset a second call would return an
  // emptied picture.
  capture_.reset();
  return taken;
}

}  // namespace mibbo::desktop
