#pragma once

namespace engine {

class Renderer;

// What the director draws a frame through. The render layer implements it; the director calls
// beginFrame, visits the running scene with renderer() and the root transform (design units),
// then calls endFrame. Without a frame renderer the director runs frames without drawing.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void beginFrame() = 0;
  virtual void endFrame() = 0;
  virtual Renderer& renderer() = 0;
};

}  // namespace engine
