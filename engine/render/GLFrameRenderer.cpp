/*
 * Opens and closes frames on the shared Renderer; beginFrame reads the director's view anew on
 * each call, so a changed size applies from the next frame, and the view must exist by then.
 */
#include "engine/render/GLFrameRenderer.h"

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/render/Renderer.h"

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
