/*
 * Renders nodes into an off-screen frame buffer and shows the outcome through a sprite on that
 * buffer's texture. A caller opens a pass with begin, calls drawNode as often as needed and closes
 * it with end, which pops the target that begin pushed on the renderer. The drawing_ flag records
 * the open pass, and clear, drawNode and draw decide by it.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr const char* kTag = "RenderTexture";

}  // namespace

RenderTexture* RenderTexture::create(int widthPixels, int heightPixels) {
  return createAutoreleased<RenderTexture>(widthPixels, heightPixels);
}

bool RenderTexture::init(int widthPixels, int heightPixels) {
  if (!Node::init()) return false;
  buffer_ = FrameBuffer::create(widthPixels, heightPixels);
  if (!buffer_) return false;
  sprite_ = Sprite::createWithTexture(buffer_->texture());
  sprite_->setFlipY(true);  // GL rows start at the bottom
  // With drawing_ still false this runs a whole begin and end pass, so buffer_ must exist by now.
  clear(0, 0, 0, 0);
  return true;
}

void RenderTexture::begin() {
  MB_ASSERT(!drawing_, kTag, RenderTextureBeginTwice);
  if (drawing_) return;
  drawing_ = true;
  Renderer::instance().pushTarget(buffer_->handle(), buffer_->width(), buffer_->height());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  Renderer::instance().clear({r, g, b, a});
}

void RenderTexture::end() {
  MB_ASSERT(drawing_, kTag, RenderTextureEndWithoutBegin);
  if (!drawing_) return;
  drawing_ = false;
  Renderer::instance().popTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  // Inside an open pass it clears in place, because a nested begin would trip the assertion.
  if (drawing_) {
    Renderer::instance().clear({r, g, b, a});
    return;
  }
  beginWithClear(r, g, b, a);
  end();
}

void RenderTexture::drawNode(Node* node) {
  if (!node) return;
  MB_ASSERT(drawing_, kTag, RenderTextureDrawOutside);
  if (!drawing_) return;
  node->visit(Renderer::instance(), AffineTransform::identity());
}

Image RenderTexture::newImage() const { return buffer_->readPixels(); }

bool RenderTexture::saveToFile(const std::string& path) const {
  return saveToFile(path, Image::formatForPath(path));
}

bool RenderTexture::saveToFile(const std::string& path, Image::Format format) const {
  return newImage().saveToFile(path, format);
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (drawing_) return;  // a texture cannot show itself while it is drawn into
  sprite_->visit(renderer, nodeToWorld);
}

// The sprite is not a child and draw visits it by hand, so the opacity has to be passed on here.
void RenderTexture::setOpacity(std::uint8_t opacity) {
  Node::setOpacity(opacity);
  sprite_->setOpacity(opacity);
}

}  // namespace engine
