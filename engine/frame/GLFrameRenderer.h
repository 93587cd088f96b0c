#pragma once

#include "engine/base/Color.h"
#include "engine/render/GpuHandle.h"
#include "engine/scene/FrameRenderer.h"

namespace engine {

// Draws the director's frames with the batched renderer: the frame starts with a clear and the
// view's projection (design resolution, scale and viewport of the director's view) on the window
// or on an off-screen frame buffer.
class GLFrameRenderer : public FrameRenderer {
 public:
  explicit GLFrameRenderer(GpuHandle framebuffer = 0) : framebuffer_(framebuffer) {}

  void beginFrame() override;
  void endFrame() override;
  Renderer& renderer() override;

  void setClearColor(Color4F color) { clearColor_ = color; }

 private:
  GpuHandle framebuffer_;
  Color4F clearColor_{0, 0, 0, 1};
};

}  // namespace engine
