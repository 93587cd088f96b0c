/*
 * Passes each frame's begin and end to the shared Renderer, reading the view's sizes anew every
 * time, so a change to them takes effect with the next frame.
 */
#include "engine/frame/GLFrameRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace engine {

void GLFrameRenderer::beginFrame() {
  const View& view = *Director::getInstance()->getView();
  renderer().beginFrame({framebuffer_, view.getFrameSize(), view.getViewportRect(),
                         view.getDesignResolutionSize()});
  renderer().clear(clearColor_);
}

void GLFrameRenderer::endFrame() { renderer().endFrame(); }

Renderer& GLFrameRenderer::renderer() { return Renderer::instance(); }

}  // namespace engine
