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
  std::size_t byteCount() const { return pixels_.size() + rgb565_.size() * sizeof(std::uint16_t); }

  Color4B pixel(int x, int y) const;  // (0, 0) is the top-left pixel
  void setPixel(int x, int y, Color4B color);  // not on a packed image (see packRgb565)

  // The size a picture file gives in its header, without decoding it; false when unreadable.
  static bool readSize(const std::string& path, int& width, int& height);

  Image premultiplied() const;    // a copy with premultiplied alpha (itself when it already is)
  void premultiplyAlpha();        // the same in place: no second picture in memory
  Image unpremultiplied() const;  // a copy with straight alpha
  void flipVertically();

  // An opaque picture made ready for its 16-bit texture where it is decoded: its colours dithered
  // to the 65536 of RGB565 (an ordered 4 x 4 Bayer dither, so gradients keep no bands) and packed,
  // row by row. The RGBA pixels are let go: a packed image holds only its texels. Nothing for a
  // picture with alpha.
  void packRgb565();
  bool isPackedRgb565() const { return !rgb565_.empty(); }
  const std::uint16_t* rgb565() const { return rgb565_.data(); }

 private:
  std::size_t offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * width_ + x) * 4;
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  bool premultiplied_ = false;
  void ditherToRgb565();

  bool opaque_ = false;
  std::vector<std::uint16_t> rgb565_;
};

}  // namespace engine
