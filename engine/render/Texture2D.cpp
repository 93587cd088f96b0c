/*
 * Creates, refills and deletes GL textures and keeps a running total of their bytes. Whole
 * pictures pass through GLPixels, which picks the pixel format, and then either into upload, which
 * allocates storage, or straight into storage that already fits. A texture can also be just a GL
 * name with a size; hasStorage_ tells the two states apart. The work needs a current GL context,
 * and uploads and filter changes leave the texture bound to GL_TEXTURE_2D.
 */
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/DrawCallTrace.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

constexpr const char* kTag = "Texture2D";

int maxTextureSize() {
  // Starts at 0, so if the query writes nothing, the size checks refuse every texture.
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}

struct GLPixelFormat {
  GLenum format;
  GLenum type;
  GLint rowAlignment;
};

GLPixelFormat glPixelFormat(Texture2D::PixelFormat format) {
  // The alignment must match the texel size: a row of three RGB565 pixels is 6 bytes, and with an
  // alignment of 4 the GL would step 8 bytes to the next row.
  if (format == Texture2D::PixelFormat::RGB565) return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2};
  return {GL_RGBA, GL_UNSIGNED_BYTE, 4};
}

// An image's pixels as the GL receives them: RGB565 for an opaque picture (packed where it was
// decoded, or here into a copy), premultiplied RGBA otherwise (copied only when the image is not
// premultiplied yet).
class GLPixels {
 public:
  explicit GLPixels(const Image& image) : image_(image) {
    if (image.isOpaque() && !image.isPackedRgb565()) copy_ = packedCopy(image);
    else if (!image.isOpaque() && !image.hasPremultipliedAlpha()) copy_ = image.premultiplied();
  }
  Texture2D::PixelFormat format() const {
    return image_.isOpaque() ? Texture2D::PixelFormat::RGB565 : Texture2D::PixelFormat::RGBA8888;
  }
  const void* data() const {
    // An empty copy_ means the image can be sent as it is. The pointer returned belongs to the
    // image or to this object, so both must live until the GL call has read it.
    const Image& source = copy_.empty() ? image_ : copy_;
    if (source.isPackedRgb565()) return source.rgb565();
    return source.data();
  }

 private:
  static Image packedCopy(const Image& image) {
    Image copy = image;
    copy.packRgb565();
    return copy;
  }

  const Image& image_;
  Image copy_;
};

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
    // Drops the reference from new; autorelease is reached only by a texture that was set up.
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
  // Must come before hasStorage_ is cleared, because byteCount() is 0 without storage and the
  // total would never go down.
  bytesInUse_ -= byteCount();
  hasStorage_ = false;
}

std::size_t Texture2D::byteCount() const {
  if (!hasStorage_) return 0;
  return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * bytesPerPixel(format_);
}

bool Texture2D::init(const Image& image) {
  if (image.empty()) return false;
  GLPixels pixels(image);
  return upload(image.width(), image.height(), pixels.format(), pixels.data());
}

bool Texture2D::init(int widthPixels, int heightPixels) {
  // Null pixels reserve storage whose contents OpenGL ES leaves undefined, so it has to be cleared
  // or drawn over before it is shown.
  return upload(widthPixels, heightPixels, PixelFormat::RGBA8888, nullptr);
}

bool Texture2D::replacePixels(const Image& image) {
  if (!name_ || image.width() != width_ || image.height() != height_) return false;
  GLPixels pixels(image);
  // Storage cannot change format in place: when a translucent picture replaces an opaque one,
  // upload deletes the RGB565 texture and makes an RGBA one, and the GL name is generated anew.
  if (!hasStorage_ || pixels.format() != format_) return upload(width_, height_, pixels.format(), pixels.data());
  GLPixelFormat gl = glPixelFormat(format_);
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, gl.rowAlignment);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, gl.format, gl.type, pixels.data());
  return true;
}

// An RGBA texture with storage, and premultiplied RGBA pixels that lie inside it.
bool Texture2D::takesRegion(int x, int y, const Image& pixels) const {
  if (!name_ || !hasStorage_ || format_ != PixelFormat::RGBA8888) return false;
  if (pixels.empty() || pixels.isPackedRgb565() || !pixels.hasPremultipliedAlpha()) return false;
  // Touching the edge is allowed: in a texture 100 wide, a region 10 wide fits at x = 90 but not
  // at 91.
  return x >= 0 && y >= 0 && x + pixels.width() <= width_ && y + pixels.height() <= height_;
}

bool Texture2D::replaceRegion(int x, int y, const Image& premultiplied) {
  if (!takesRegion(x, y, premultiplied)) return false;
  glBindTexture(GL_TEXTURE_2D, name_);
  // RGBA rows are multiples of 4 bytes at any width. It is set on each upload because the
  // alignment is global GL state, and an RGB565 upload leaves it at 2.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, premultiplied.width(), premultiplied.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                  premultiplied.data());
  return true;
}

bool Texture2D::initWithoutPixels(int widthPixels, int heightPixels) {
  if (widthPixels <= 0 || heightPixels <= 0 || widthPixels > maxTextureSize() || heightPixels > maxTextureSize())
    return false;
  // Only the name and size are fixed here; upload later gives this same name its storage, and
  // until then byteCount() stays 0.
  glGenTextures(1, &name_);
  width_ = widthPixels;
  height_ = heightPixels;
  return true;
}

bool Texture2D::upload(int width, int height, PixelFormat format, const void* pixels) {
  if (width <= 0 || height <= 0 || width > maxTextureSize() || height > maxTextureSize()) {
    MB_LOGE(kTag, "unsupported texture size %d x %d", width, height);
    return false;
  }
  // Runs while width_, height_ and format_ still describe the old picture, so that the right
  // number of bytes is taken off the total.
  if (hasStorage_) deleteGLTexture();  // a texture initialised again lets its earlier picture go
  if (!name_) glGenTextures(1, &name_);  // one made without pixels keeps its name, already drawn with
  DrawCallTrace::nameTexture(name_, [&] {
    return Log::format("%s %d x %d", pixels ? "picture" : "render target", width, height);
  });
  GLPixelFormat gl = glPixelFormat(format);
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, gl.rowAlignment);
  // ES 2: the internal format is the format, and the type decides the texel size.
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(gl.format), width, height, 0, gl.format, gl.type, pixels);
  // Any size is allowed in ES 2 with clamping and no mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  width_ = width;
  height_ = height;
  format_ = format;
  hasStorage_ = true;
  // byteCount() reads the four fields just set, so this cannot move above them.
  bytesInUse_ += byteCount();
  // A new GL texture starts with a minifying filter that needs mipmaps; without this call it would
  // be incomplete and not sample properly.
  setFilter(filter_);
  return true;
}

void Texture2D::setFilter(Filter filter) {
  // Remembered so that upload can apply it again when the texture gets a new GL name.
  filter_ = filter;
  GLint mode = filter == Filter::Linear ? GL_LINEAR : GL_NEAREST;
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
}

}  // namespace engine
