#include "engine/testing/RenderStage.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/GLContext.h"

namespace engine {
namespace {

RefPtr<FrameBuffer> openScreen(Size frameSize) {
  if (!GLContext::open()) return nullptr;
  return FrameBuffer::create(static_cast<int>(std::lround(frameSize.width)),
                             static_cast<int>(std::lround(frameSize.height)));
}

}  // namespace

RenderStage::RenderStage(const Options& options)
    : Stage(options), screen_(openScreen(options.frameSize)),
      frameRenderer_(screen_ ? screen_->handle() : 0) {
  if (screen_) setFrameRenderer(&frameRenderer_);
}

RenderStage::~RenderStage() {
  if (Director* director = Director::existingInstance()) director->setFrameRenderer(nullptr);
}

Image RenderStage::capture() const { return screen_ ? screen_->readPixels() : Image(); }

}  // namespace engine
