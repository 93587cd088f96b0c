/*
 * Builds an off-screen framebuffer around an empty texture and reads framebuffer pixels back into
 * images. init and readPixels put back the binding they found, so drawing under way keeps its
 * target. Both public reads of a whole target go through readBoundPixels, which takes whatever is
 * bound at that moment.
 */
#include "engine/render/FrameBuffer.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr const char* kTag = "FrameBuffer";

GLint boundFramebuffer() {
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  return bound;
}

}  // namespace

FrameBuffer* FrameBuffer::create(int widthPixels, int heightPixels) {
  return createAutoreleased<FrameBuffer>(widthPixels, heightPixels);
}

FrameBuffer::~FrameBuffer() {
  // Still 0 when init failed for want of a texture; after an incomplete framebuffer it is set, and
  // this frees it.
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

bool FrameBuffer::init(int widthPixels, int heightPixels) {
  texture_ = Texture2D::createEmpty(widthPixels, heightPixels);
  if (!texture_) return false;
  GLint previous = boundFramebuffer();
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->name(), 0);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  MB_LOGE(kTag, "incomplete framebuffer %dx%d (0x%x)", widthPixels, heightPixels, status);
  return false;
}

Image FrameBuffer::readPixels() const {
  // Quads still batched go out before the binding changes, or they would land in this framebuffer
  // instead of their own target.
  Renderer::instance().flush();
  GLint previous = boundFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  Image image = readBoundPixels(0, 0, width(), height());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return image;
}

Image FrameBuffer::readBoundPixels(int x, int y, int width, int height) {
  // Four bytes a pixel, so 100 by 50 takes 20000; the cast comes first to keep the product out of
  // int.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  Image image(width, height, std::move(pixels), true);
  image.flipVertically();  // GL rows start at the bottom
  return image;
}

Image FrameBuffer::readWindowPixels(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return readBoundPixels(0, 0, width, height);
}

}  // namespace engine
