#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <stb_image_write.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "support/render/DrawingTest.h"
#include "support/render/HeadlessGL.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();  // the sanitizer's allocator
#endif

namespace {

using engine::Image;
using engine::Texture2D;
using mibbo::testing::GLTest;

// The bytes the process's allocator hands out now: the software GL keeps its textures there.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A PNG file of `channels` channels (3: no alpha): a horizontal ramp of `from` to `to` in red, and
// `shift` more in green, twice that in blue; alpha 255.
std::vector<std::uint8_t> rampPng(int width, int height, int channels, int from, int to, int shift = 0) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c)
        pixels.push_back(static_cast<std::uint8_t>(c == 3 ? 255 : from + (to - from) * x / (width - 1) + c * shift));
  std::vector<std::uint8_t> png;
  stbi_write_png_to_func(appendBytes, &png, width, height, channels, pixels.data(), width * channels);
  return png;
}

Image decoded(const std::vector<std::uint8_t>& file) {
  Image image;
  EXPECT_TRUE(image.initWithData(file.data(), file.size()));
  return image;
}

Image decodedRamp(int width, int height, int channels, int from, int to) {
  return decoded(rampPng(width, height, channels, from, to));
}

int channel(engine::Color4B color, int c) { return c == 0 ? color.r : c == 1 ? color.g : color.b; }

class Texture2DTest : public GLTest {};

TEST_F(Texture2DTest, OpaquePicturesTakeTwoBytesATexelInOurCountAndInTheDriversHeap) {
  struct Case {
    int channels;
    Texture2D::PixelFormat format;
  };
  for (Case c : {Case{3, Texture2D::PixelFormat::RGB565}, Case{4, Texture2D::PixelFormat::RGBA8888}}) {
    SCOPED_TRACE(c.channels);
    constexpr int kSide = 512;
    Image image = decodedRamp(kSide, kSide, c.channels, 0, 255);
    EXPECT_EQ(image.isOpaque(), c.channels == 3);
    std::size_t counted = Texture2D::bytesInUse();
    std::size_t heap = heapInUse();
    engine::RefPtr<Texture2D> texture = Texture2D::createWithImage(image);
    ASSERT_TRUE(texture);
    std::size_t expected = kSide * kSide * Texture2D::bytesPerPixel(c.format);
    EXPECT_EQ(texture->pixelFormat(), c.format);
    EXPECT_EQ(texture->byteCount(), expected);
    EXPECT_EQ(Texture2D::bytesInUse() - counted, expected);
    double held = static_cast<double>(heapInUse() - heap);
    EXPECT_GT(held, 0.9 * static_cast<double>(expected));
    EXPECT_LT(held, 1.2 * static_cast<double>(expected));
    texture = nullptr;
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(Texture2D::bytesInUse(), counted);
  }
}

TEST_F(Texture2DTest, ReplacingPixelsTakesTheNewPicturesFormatAndCount) {
  engine::RefPtr<Texture2D> texture = Texture2D::createWithoutPixels(8, 8);
  ASSERT_TRUE(texture);
  std::size_t counted = Texture2D::bytesInUse();
  EXPECT_EQ(texture->byteCount(), 0u);
  ASSERT_TRUE(texture->replacePixels(decodedRamp(8, 8, 3, 0, 255)));
  EXPECT_EQ(texture->pixelFormat(), Texture2D::PixelFormat::RGB565);
  EXPECT_EQ(Texture2D::bytesInUse() - counted, 8u * 8 * 2);
  ASSERT_TRUE(texture->replacePixels(Image(8, 8)));  // transparent: needs alpha again
  EXPECT_EQ(texture->pixelFormat(), Texture2D::PixelFormat::RGBA8888);
  EXPECT_EQ(Texture2D::bytesInUse() - counted, 8u * 8 * 4);
  EXPECT_FALSE(texture->replacePixels(Image(4, 8)));
}

// A region is written only where RGBA texels take it: inside an RGBA texture, from premultiplied
// RGBA pixels (a packed 16-bit picture holds none).
TEST_F(Texture2DTest, RegionsGoOnlyInsideAnRgbaTextureFromRgbaPixels) {
  engine::RefPtr<Texture2D> rgba = Texture2D::createWithImage(Image(8, 8));
  engine::RefPtr<Texture2D> rgb565 = Texture2D::createWithImage(decodedRamp(8, 8, 3, 0, 255));
  Image packed = decodedRamp(4, 4, 3, 0, 255);
  packed.packRgb565();
  struct Case {
    const char* name;
    Texture2D* texture;
    int x, y;
    Image pixels;
    bool taken;
  };
  for (const Case& c : {Case{"inside", rgba.get(), 4, 4, Image(4, 4), true},
                        Case{"past the edge", rgba.get(), 5, 0, Image(4, 4), false},
                        Case{"left of it", rgba.get(), -1, 0, Image(4, 4), false},
                        Case{"a 16-bit texture", rgb565.get(), 0, 0, Image(4, 4), false},
                        Case{"packed pixels", rgba.get(), 0, 0, packed, false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.texture->replaceRegion(c.x, c.y, c.pixels), c.taken);
  }
}

// Drawn, a 16-bit picture keeps its colour on average over every dither cell (a plain cut to 5
// bits would darken a gentle gradient by up to 8 levels and draw it in wide bands); white and
// black stay exact.
class Rgb565DrawingTest : public mibbo::testing::DrawingTest {};

TEST_F(Rgb565DrawingTest, PicturesKeepTheirMeanColourAndWhiteStaysWhite) {
  constexpr int kWidth = 256, kHeight = 16;
  struct Case {
    int from, to, shift;
    double tolerance;
  };
  for (Case c : {Case{96, 112, 40, 1.0}, Case{255, 255, 0, 0}, Case{0, 0, 0, 0}}) {
    SCOPED_TRACE(c.from);
    std::vector<std::uint8_t> png = rampPng(kWidth, kHeight, 3, c.from, c.to, c.shift);
    std::string path = folder_.file("ramp" + std::to_string(c.from) + ".png");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
    engine::Sprite* sprite = engine::Sprite::create(path);
    ASSERT_TRUE(sprite);
    ASSERT_EQ(sprite->getTexture()->pixelFormat(), Texture2D::PixelFormat::RGB565);
    sprite->setAnchorPoint({0, 0});
    scene_->addChild(sprite);
    Image shot = frame();
    sprite->removeFromParent();
    Image source = decoded(png);
    int bottom = shot.height() - kHeight;  // the sprite's bottom-left is the screen's
    for (int cell = 0; cell < kWidth; cell += 4)
      for (int k = 0; k < 3; ++k) {
        double drawn = 0, wanted = 0;
        for (int y = 0; y < 4; ++y)
          for (int x = cell; x < cell + 4; ++x) {
            drawn += channel(shot.pixel(x, bottom + y), k);
            wanted += channel(source.pixel(x, y), k);
          }
        EXPECT_NEAR(drawn / 16, wanted / 16, c.tolerance) << "cell " << cell << " channel " << k;
      }
  }
}

// The texture cache packs an opaque picture where it decodes it; its texture draws what one made
// from the same picture unpacked draws, and the packed image holds only its texels and reads back
// the colours the GL draws.
TEST_F(Rgb565DrawingTest, APictureDrawsTheSamePackedWhereDecodedOrAtUpload) {
  constexpr int kWidth = 64, kHeight = 8;
  Image unpacked = decoded(rampPng(kWidth, kHeight, 3, 20, 230, 7));
  Image packed = unpacked;
  packed.packRgb565();
  ASSERT_TRUE(packed.isPackedRgb565());
  EXPECT_EQ(packed.byteCount(), static_cast<std::size_t>(kWidth) * kHeight * 2);
  std::vector<Image> shots;
  for (const Image* image : {&unpacked, &packed}) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(Texture2D::createWithImage(*image));
    ASSERT_TRUE(sprite);
    sprite->setAnchorPoint({0, 0});
    scene_->addChild(sprite);
    shots.push_back(frame());
    sprite->removeFromParent();
  }
  int bottom = shots[0].height() - kHeight;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(shots[0].pixel(x, bottom + y), shots[1].pixel(x, bottom + y)) << x << "," << y;
      ASSERT_EQ(packed.pixel(x, y), shots[1].pixel(x, bottom + y)) << x << "," << y;
    }
}

}  // namespace
