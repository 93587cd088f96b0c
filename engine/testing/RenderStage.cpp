/*
 * Opens an off-screen frame buffer for a stage and draws the director's scene into it, on every
 * frame or only inside a capture. Without a GL context there is no buffer, no renderer is attached
 * and a capture is an empty image.
 */
#include "engine/testing/RenderStage.h"

#include <cmath>

#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

RefPtr<FrameBuffer> openScreen(Size frameSize) {
  if (!GLContext::open()) return nullptr;
  return FrameBuffer::create(static_cast<int>(std::lround(frameSize.width)),
                             static_cast<int>(std::lround(frameSize.height)));
}

}  // namespace

// screen_ is declared before frameRenderer_, so its handle is ready when the renderer is built.
RenderStage::RenderStage(const Options& options, Drawing drawing)
    : Stage(options), screen_(openScreen(options.frameSize)),
      frameRenderer_(screen_ ? screen_->handle() : 0), drawing_(drawing) {
  if (screen_ && drawing_ == Drawing::kEveryFrame) setFrameRenderer(&frameRenderer_);
}

RenderStage::~RenderStage() {
  // Detaches the renderer while frameRenderer_ still exists; the base destructor, which ends the
  // scenes, runs after the members are gone.
  if (Director* director = Director::existingInstance()) director->setFrameRenderer(nullptr);
}

Image RenderStage::capture() {
  if (!screen_) return Image();
  if (drawing_ == Drawing::kOnCapture) {
    setFrameRenderer(&frameRenderer_);
    director().drawScene();
    setFrameRenderer(nullptr);
  }
  return screen_->readPixels();
}

}  // namespace engine
