#pragma once

#include "engine/base/RefPtr.h"
#include "engine/frame/GLFrameRenderer.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Stage.h"

namespace engine {

// The stage with real drawing through Mesa's software GL into an off-screen frame buffer of the
// stage's frame size (the process's hidden GL context is opened on first use). By default a frame
// is drawn only when it is captured: the scene as it stands is drawn, then read, so a long play
// costs no drawing. kEveryFrame draws every frame, for tests of what each frame draws.
class RenderStage : public Stage {
 public:
  enum class Drawing { kOnCapture, kEveryFrame };

  RenderStage() : RenderStage(Options{}) {}
  explicit RenderStage(Drawing drawing) : RenderStage(Options{}, drawing) {}
  explicit RenderStage(const Options& options, Drawing drawing = Drawing::kOnCapture);
  ~RenderStage() override;

  bool isReady() const { return screen_ != nullptr; }  // false when no GL context could open
  Image capture();  // the frame: RGBA, rows top-down, premultiplied alpha
  const FrameStats& lastFrameStats() const { return Renderer::instance().lastFrameStats(); }
  void setClearColor(Color4F color) { frameRenderer_.setClearColor(color); }

 private:
  RefPtr<FrameBuffer> screen_;
  GLFrameRenderer frameRenderer_;
  Drawing drawing_;
};

}  // namespace engine
