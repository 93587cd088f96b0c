#pragma once

#include <optional>

#include "engine/base/RefPtr.h"
#include "engine/frame/GLFrameRenderer.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Image.h"
#include "engine/scene/FrameRenderer.h"
#include "engine/scene/Node.h"

namespace mibbo::desktop {

// The director's frames on the window (or, headless, on an off-screen frame buffer of the window's
// size), with the host's overlay drawn over the scene and, on request, the finished frame read
// back as a picture.
class HostFrameRenderer : public engine::FrameRenderer {
 public:
  explicit HostFrameRenderer(engine::FrameBuffer* offscreen);  // null: the window

  void beginFrame() override { frame_.beginFrame(); }
  void endFrame() override;
  engine::Renderer& renderer() override { return frame_.renderer(); }

  void setOverlay(engine::Node* overlay) { overlay_ = overlay; }  // null: none
  void setClearColor(engine::Color4F color) { frame_.setClearColor(color); }
  void requestCapture() { captureRequested_ = true; }
  // The picture of the frame drawn since the request (rows top-down), once.
  std::optional<engine::Image> takeCapture();

 private:
  engine::Image readFrame() const;

  engine::RefPtr<engine::FrameBuffer> offscreen_;
  engine::GLFrameRenderer frame_;
  engine::RefPtr<engine::Node> overlay_;
  bool captureRequested_ = false;
  std::optional<engine::Image> capture_;
};

}  // namespace mibbo::desktop
