#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/DrawCallTrace.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

constexpr const char* kTag = "Texture2D";

int maxTextureSize() {
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}

}  // namespace

Texture2D* Texture2D::createWithImage(const Image& image) {
  return createAutoreleased<Texture2D>(image);
}

Texture2D* Texture2D::createEmpty(int widthPixels, int heightPixels) {
  return createAutoreleased<Texture2D>(widthPixels, heightPixels);
}

Texture2D* Texture2D::createWithoutPixels(int widthPixels, int heightPixels) {
  auto* texture = new Texture2D();
  if (!texture->initWithoutPixels(widthPixels, heightPixels)) {
    texture->release();
    return nullptr;
  }
  texture->autorelease();
  return texture;
}

Texture2D::~Texture2D() { deleteGLTexture(); }

void Texture2D::deleteGLTexture() {
  if (!name_) return;
  DrawCallTrace::forgetTexture(name_);
  glDeleteTextures(1, &name_);
  name_ = 0;
  if (hasStorage_) bytesInUse_ -= static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
  hasStorage_ = false;
}

bool Texture2D::init(const Image& image) {
  if (image.empty()) return false;
  if (image.hasPremultipliedAlpha()) return upload(image.width(), image.height(), image.data());
  Image premultiplied = image.premultiplied();
  return upload(image.width(), image.height(), premultiplied.data());
}

bool Texture2D::init(int widthPixels, int heightPixels) {
  return upload(widthPixels, heightPixels, nullptr);
}

bool Texture2D::replacePixels(const Image& image) {
  if (!name_ || image.width() != width_ || image.height() != height_) return false;
  Image premultiplied = image.hasPremultipliedAlpha() ? Image() : image.premultiplied();
  const Image& pixels = image.hasPremultipliedAlpha() ? image : premultiplied;
  if (!hasStorage_) return upload(width_, height_, pixels.data());
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return true;
}

bool Texture2D::replaceRegion(int x, int y, const Image& premultiplied) {
  if (!name_ || !hasStorage_ || !premultiplied.hasPremultipliedAlpha() || premultiplied.empty() || x < 0 || y < 0 ||
      x + premultiplied.width() > width_ || y + premultiplied.height() > height_)
    return false;
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, premultiplied.width(), premultiplied.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                  premultiplied.data());
  return true;
}

bool Texture2D::initWithoutPixels(int widthPixels, int heightPixels) {
  if (widthPixels <= 0 || heightPixels <= 0 || widthPixels > maxTextureSize() || heightPixels > maxTextureSize())
    return false;
  glGenTextures(1, &name_);
  width_ = widthPixels;
  height_ = heightPixels;
  return true;
}

bool Texture2D::upload(int width, int height, const void* premultipliedRgba) {
  if (width <= 0 || height <= 0 || width > maxTextureSize() || height > maxTextureSize()) {
    MB_LOGE(kTag, "unsupported texture size %d x %d", width, height);
    return false;
  }
  deleteGLTexture();  // a texture initialised again lets its earlier picture go
  glGenTextures(1, &name_);
  DrawCallTrace::nameTexture(name_, [&] {
    return Log::format("%s %d x %d", premultipliedRgba ? "picture" : "render target", width, height);
  });
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // rows of RGBA bytes are always 4-aligned
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               premultipliedRgba);
  // Any size is allowed in ES 2 with clamping and no mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  width_ = width;
  height_ = height;
  bytesInUse_ += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  hasStorage_ = true;
  setFilter(filter_);
  return true;
}

void Texture2D::setFilter(Filter filter) {
  filter_ = filter;
  GLint mode = filter == Filter::Linear ? GL_LINEAR : GL_NEAREST;
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
}

}  // namespace engine
