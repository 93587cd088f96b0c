#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

// A picture in memory: 8-bit RGBA, rows top-down (the order of image files). Pixels are straight
// alpha as decoded, or premultiplied when read back from the GL. A picture decoded from a file
// without an alpha channel is opaque (a texture keeps it at 16 bits a pixel). A value type, safe to
// build on a worker thread and hand to the main thread.
class Image {
 public:
  enum class Format { Png, Jpeg };

  Image() = default;
  Image(int width, int height);  // transparent black
  Image(int width, int height, std::vector<std::uint8_t> rgba, bool premultipliedAlpha);

  // Decoding PNG or JPEG (and the other formats the decoder knows). False with a log line.
  bool initWithFile(const std::string& path);
  bool initWithData(const void* bytes, std::size_t length);

  // Writes the image; JPEG drops the alpha channel. The file is replaced only once complete.
  bool saveToFile(const std::string& path, Format format) const;
  bool saveToFile(const std::string& path) const;  // format from the extension (.jpg, .jpeg)
  static Format formatForPath(const std::string& path);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  bool hasPremultipliedAlpha() const { return premultiplied_; }
  bool isOpaque() const { return opaque_; }
  const std::uint8_t* data() const { return pixels_.data(); }
  std::uint8_t* data() { return pixels_.data(); }
  std::size_t byteCount() const { return pixels_.size(); }

  Color4B pixel(int x, int y) const;  // (0, 0) is the top-left pixel
  void setPixel(int x, int y, Color4B color);

  // The size a picture file gives in its header, without decoding it; false when unreadable.
  static bool readSize(const std::string& path, int& width, int& height);

  Image premultiplied() const;    // a copy with premultiplied alpha (itself when it already is)
  void premultiplyAlpha();        // the same in place: no second picture in memory
  Image unpremultiplied() const;  // a copy with straight alpha
  void flipVertically();

  // An opaque picture's colours moved to the 65536 of RGB565 with an ordered (4 x 4 Bayer) dither,
  // so gradients keep no bands; in place, and once.
  void ditherToRgb565();
  // Every pixel as 16-bit RGB565, row by row (a copy is dithered first when this one is not).
  std::vector<std::uint16_t> packedRgb565() const;

 private:
  std::size_t offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * width_ + x) * 4;
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  bool premultiplied_ = false;
  bool opaque_ = false;
  bool dithered_ = false;
};

}  // namespace engine
