#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/GLFrameRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Stage.h"

namespace engine {

// The stage with real drawing: every frame is drawn through Mesa's software GL into an off-screen
// frame buffer of the stage's frame size (the process's hidden GL context is opened on first use).
class RenderStage : public Stage {
 public:
  RenderStage() : RenderStage(Options{}) {}
  explicit RenderStage(const Options& options);
  ~RenderStage() override;

  bool isReady() const { return screen_ != nullptr; }  // false when no GL context could open
  Image capture() const;  // the last frame: RGBA, rows top-down, premultiplied alpha
  const FrameStats& lastFrameStats() const { return Renderer::instance().lastFrameStats(); }
  void setClearColor(Color4F color) { frameRenderer_.setClearColor(color); }

 private:
  RefPtr<FrameBuffer> screen_;
  GLFrameRenderer frameRenderer_;
};

}  // namespace engine
