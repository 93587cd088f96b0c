#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GpuHandle.h"

namespace engine {

class Image;

// A GL texture. Pictures are uploaded with premultiplied alpha, so sprites blend them with
// (ONE, ONE_MINUS_SRC_ALPHA); an opaque picture is stored as dithered RGB565, half the memory.
// Content size equals the pixel size (one design unit per texture pixel). Main thread only: the
// GL object is deleted with the last reference.
class Texture2D : public Ref {
 public:
  enum class Filter { Linear, Nearest };
  enum class PixelFormat { RGBA8888, RGB565 };
  static std::size_t bytesPerPixel(PixelFormat format) { return format == PixelFormat::RGB565 ? 2 : 4; }

  static Texture2D* createWithImage(const Image& image);
  // An uninitialised RGBA texture of the given size (a render target).
  static Texture2D* createEmpty(int widthPixels, int heightPixels);
  // A texture of the given size without pixel storage until `replacePixels` (a picture that is
  // still decoding): the memory comes with the pixels.
  static Texture2D* createWithoutPixels(int widthPixels, int heightPixels);

  ~Texture2D() override;
  bool init(const Image& image);
  bool init(int widthPixels, int heightPixels);
  // Replaces every pixel with the image's, which must have the texture's size (the texture takes
  // the image's pixel format).
  bool replacePixels(const Image& image);
  // Replaces the pixels of a premultiplied RGBA image's size at (x, y) (top-down rows) of an RGBA
  // texture; false where it does not lie inside the texture.
  bool replaceRegion(int x, int y, const Image& premultiplied);

  GpuHandle name() const { return name_; }
  int pixelsWide() const { return width_; }
  int pixelsHigh() const { return height_; }
  Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  bool hasPremultipliedAlpha() const { return true; }
  PixelFormat pixelFormat() const { return format_; }
  std::size_t byteCount() const;  // the GL memory of its pixels; 0 before it has any

  // The GL memory of every texture alive now, for the host's figures.
  static std::size_t bytesInUse() { return bytesInUse_; }

  void setFilter(Filter filter);
  Filter filter() const { return filter_; }
  void setAntiAliasTexParameters() { setFilter(Filter::Linear); }
  void setAliasTexParameters() { setFilter(Filter::Nearest); }

 private:
  bool upload(int width, int height, PixelFormat format, const void* pixels);
  bool takesRegion(int x, int y, const Image& pixels) const;
  void deleteGLTexture();

  static inline std::size_t bytesInUse_ = 0;
  bool initWithoutPixels(int widthPixels, int heightPixels);

  GpuHandle name_ = 0;
  int width_ = 0;
  int height_ = 0;
  Filter filter_ = Filter::Linear;
  PixelFormat format_ = PixelFormat::RGBA8888;
  bool hasStorage_ = false;
};

}  // namespace engine
