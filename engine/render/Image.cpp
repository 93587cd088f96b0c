/*
 * Decodes, converts and writes pictures held in memory. Decoding yields straight 8-bit RGBA in
 * pixels_ and notes whether the file had an alpha channel; premultiplyAlpha and unpremultiplied
 * convert between the two alpha forms, and premultiplied_ records which one the pixels are in. An
 * opaque picture can be packed by packRgb565, which dithers the pixels, moves them into rgb565_
 * and empties pixels_, so a picture holds one form or the other. Saving goes through a
 * straight-alpha copy, an encoder that writes to memory, and a rename into place.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "Image";
constexpr int kJpegQuality = 90;

// Compares backwards from both ends. The size test comes first because std::equal takes its length
// from the suffix and would otherwise run past the start of a shorter text.
bool endsWithIgnoringCase(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

// The encoders call this repeatedly with pieces of the output; context is the vector that gathers
// them.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

std::vector<std::uint8_t> dropAlpha(const Image& image) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(image.width()) * image.height() * 3);
  const std::uint8_t* p = image.data();
  for (std::size_t i = 0; i < image.byteCount(); i += 4) rgb.insert(rgb.end(), p + i, p + i + 3);
  return rgb;
}

// Writes beside the target and renames, so a reader never sees half a file.
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string temporary = path + ".part";
  {
    // The inner block closes the stream before the rename. A failed open or write leaves the
    // stream in a failed state, so the one test after flush catches those as well.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  std::remove(temporary.c_str());
  return false;
}

// The 127 rounds to the nearest value instead of down. Channel 200 at alpha 128 gives (25600 +
// 127) / 255 = 100.
std::uint8_t scaleByAlpha(std::uint8_t channel, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

// The inverse of scaleByAlpha, up to rounding: 100 at alpha 128 gives (25500 + 64) / 128 = 199,
// where the original was 200. At alpha 0 the colour is lost, so black is returned and the division
// avoided. The cap covers a channel larger than its alpha, such as 200 at alpha 100, which would
// give 510.
std::uint8_t divideByAlpha(std::uint8_t channel, std::uint8_t alpha) {
  if (alpha == 0) return 0;
  return static_cast<std::uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
}

// Each number from 0 to 15 appears once, so over a 4 x 4 cell a flat colour is rounded up in a
// share of pixels that matches its fraction.
constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The channel at `bits` bits, the threshold of the pixel's dither cell added before the floor, and
// widened back to 8 bits by repeating its top bits (what the GL reads of a 16-bit texel).
std::uint8_t ditheredChannel(int channel, int bits, int threshold) {
  int levels = (1 << bits) - 1;
  // Integer form of value * levels / 255 plus (threshold + 0.5) / 16, rounded down. For 128 at 5
  // bits, threshold 0 gives 127231 / 8160 = 15 and threshold 15 gives 134881 / 8160 = 16, which
  // widen to 123 and 132. The added part stays below 1, so 0 stays 0 and 255 reaches exactly the
  // top level.
  int reduced = (channel * levels * 32 + (2 * threshold + 1) * 255) / (255 * 32);
  return static_cast<std::uint8_t>((reduced << (8 - bits)) | (reduced >> (2 * bits - 8)));
}

// ditheredChannel for every threshold and value, at 5 bits (red, blue) and 6 bits (green).
struct DitherTables {
  std::uint8_t fiveBits[16][256];
  std::uint8_t sixBits[16][256];
};

const DitherTables& ditherTables() {
  // Built once, on first use. Initialisation of a local static is thread-safe in C++, which
  // matters because pictures may be packed on worker threads.
  static const DitherTables tables = [] {
    DitherTables t{};
    for (int threshold = 0; threshold < 16; ++threshold)
      for (int value = 0; value < 256; ++value) {
        t.fiveBits[threshold][value] = ditheredChannel(value, 5, threshold);
        t.sixBits[threshold][value] = ditheredChannel(value, 6, threshold);
      }
    return t;
  }();
  return tables;
}

// A 16-bit texel as 8-bit RGBA, each channel widened as the GL widens it.
Color4B expandedRgb565(std::uint16_t texel) {
  // Repeating the top bits makes the full range reach both ends: 31 at 5 bits becomes 248 | 7 =
  // 255, and 0 stays 0.
  auto widened = [](int value, int bits) {
    return static_cast<std::uint8_t>((value << (8 - bits)) | (value >> (2 * bits - 8)));
  };
  return {widened(texel >> 11, 5), widened((texel >> 5) & 63, 6), widened(texel & 31, 5), 255};
}

}  // namespace

// All-zero pixels read the same in either alpha form, so the new picture is simply marked
// premultiplied.
Image::Image(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * height * 4, 0), premultiplied_(true) {}

Image::Image(int width, int height, std::vector<std::uint8_t> rgba, bool premultipliedAlpha)
    : width_(width), height_(height), pixels_(std::move(rgba)), premultiplied_(premultipliedAlpha) {
  // Forces the buffer to the size the dimensions call for: missing bytes become zero and surplus
  // bytes are dropped, so offset() stays inside it for valid coordinates.
  pixels_.resize(static_cast<std::size_t>(width) * height * 4, 0);
}

bool Image::initWithFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    MB_WARN(kTag, ImageUnreadable, path.c_str());
    return false;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (initWithData(bytes.data(), bytes.size())) return true;
  MB_WARN(kTag, ImageUndecodable, path.c_str());
  return false;
}

bool Image::initWithData(const void* bytes, std::size_t length) {
  // The decoder takes its length as an int, so longer input is refused before the cast.
  if (!bytes || length == 0 || length > static_cast<std::size_t>(INT32_MAX)) return false;
  int w = 0, h = 0, channels = 0;
  // The 4 asks for RGBA whatever the file holds, while channels still reports the file's own
  // count, from which opaque_ is set below. A failed decode returns before any member is changed.
  stbi_uc* decoded = stbi_load_from_memory(static_cast<const stbi_uc*>(bytes),
                                           static_cast<int>(length), &w, &h, &channels, 4);
  if (!decoded) return false;
  std::size_t size = static_cast<std::size_t>(w) * h * 4;
  pixels_.assign(decoded, decoded + size);
  stbi_image_free(decoded);
  width_ = w;
  height_ = h;
  premultiplied_ = false;
  opaque_ = channels == 1 || channels == 3;  // grey or RGB: every alpha is 255
  rgb565_.clear();
  return true;
}

Image::Format Image::formatForPath(const std::string& path) {
  // The || binds tighter than the ?:, so either ending selects JPEG; every other path, even one
  // without an extension, is PNG.
  return endsWithIgnoringCase(path, ".jpg") || endsWithIgnoringCase(path, ".jpeg") ? Format::Jpeg
                                                                                    : Format::Png;
}

bool Image::saveToFile(const std::string& path) const { return saveToFile(path, formatForPath(path)); }

bool Image::saveToFile(const std::string& path, Format format) const {
  if (empty()) {
    MB_LOGW(kTag, "nothing to save to %s", path.c_str());
    return false;
  }
  // The encoders get straight alpha, so a premultiplied picture is converted in a copy and this
  // one stays as it is.
  Image straight = unpremultiplied();
  std::vector<std::uint8_t> encoded;
  int ok = 0;
  if (format == Format::Jpeg) {
    std::vector<std::uint8_t> rgb = dropAlpha(straight);
    ok = stbi_write_jpg_to_func(appendBytes, &encoded, width_, height_, 3, rgb.data(), kJpegQuality);
  } else {
    ok = stbi_write_png_to_func(appendBytes, &encoded, width_, height_, 4, straight.data(), width_ * 4);
  }
  if (ok && writeFileAtomically(path, encoded)) return true;
  MB_LOGW(kTag, "cannot write %s", path.c_str());
  return false;
}

// Outside the picture this reads as transparent black. A packed picture gives the dithered colour,
// widened to 8 bits, not the one first decoded.
Color4B Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  if (isPackedRgb565()) return expandedRgb565(rgb565_[static_cast<std::size_t>(y) * width_ + x]);
  const std::uint8_t* p = pixels_.data() + offset(x, y);
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || isPackedRgb565()) return;
  std::uint8_t* p = pixels_.data() + offset(x, y);
  // One pixel with alpha below 255 ends opacity for good; later opaque pixels do not bring it
  // back. The colour is stored as given, so it must be in the picture's current alpha form.
  opaque_ = opaque_ && color.a == 255;
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

bool Image::readSize(const std::string& path, int& width, int& height) {
  int channels = 0;
  return stbi_info(path.c_str(), &width, &height, &channels) == 1 && width > 0 && height > 0;
}

Image Image::premultiplied() const {
  Image copy = *this;
  copy.premultiplyAlpha();
  return copy;
}

void Image::premultiplyAlpha() {
  // With every alpha at 255 both forms hold the same bytes, so only the flag changes.
  premultiplied_ = premultiplied_ || opaque_;  // every alpha 255: nothing to scale
  if (premultiplied_) return;
  std::vector<std::uint8_t>& p = pixels_;
  for (std::size_t i = 0; i < p.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c) p[i + c] = scaleByAlpha(p[i + c], p[i + 3]);
  premultiplied_ = true;
}

Image Image::unpremultiplied() const {
  if (!premultiplied_) return *this;
  Image copy = *this;
  std::vector<std::uint8_t>& p = copy.pixels_;
  for (std::size_t i = 0; i < p.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c) p[i + c] = divideByAlpha(p[i + c], p[i + 3]);
  copy.premultiplied_ = false;
  return copy;
}

void Image::flipVertically() {
  std::size_t row = static_cast<std::size_t>(width_) * 4;
  // Swaps row y with its mirror from the bottom and stops at the middle; with an odd height the
  // centre row stays in place.
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(pixels_.begin() + y * row, pixels_.begin() + (y + 1) * row,
                     pixels_.begin() + (height_ - 1 - y) * row);
}

void Image::ditherToRgb565() {
  const DitherTables& tables = ditherTables();
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* p = pixels_.data() + offset(0, y);
    for (int x = 0; x < width_; ++x, p += 4) {
      // The low two bits of x and y pick the cell, so the pattern repeats every four pixels both
      // ways.
      int threshold = kBayer4[y & 3][x & 3];
      p[0] = tables.fiveBits[threshold][p[0]];
      p[1] = tables.sixBits[threshold][p[1]];
      p[2] = tables.fiveBits[threshold][p[2]];
    }
  }
}

void Image::packRgb565() {
  if (!opaque_ || isPackedRgb565() || empty()) return;
  ditherToRgb565();
  rgb565_.resize(static_cast<std::size_t>(width_) * height_);
  const std::uint8_t* p = pixels_.data();
  for (std::uint16_t& texel : rgb565_) {
    // Dithering left each channel as its reduced value widened to 8 bits, so the shifts recover
    // that value exactly: 132 >> 3 is 16 again.
    texel = static_cast<std::uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
    p += 4;
  }
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(pixels_);
}

}  // namespace engine
