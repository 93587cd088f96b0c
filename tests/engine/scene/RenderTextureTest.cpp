/*
 * Draws nodes into off-screen render textures and reads the pixels back through newImage(), from a
 * saved file or from the screen. Each drawing goes between begin() and end(), and begin() on its
 * own keeps what earlier passes drew. Node positions count from the bottom-left corner while image
 * rows run top-down, so height y in a picture of height h is in row h - 1 - y.
 */
#include "engine/scene/RenderTexture.h"

#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "support/render/DrawingTest.h"

namespace {

using engine::Color4B;
using engine::Image;
using engine::RenderTexture;
using engine::Sprite;
using mibbo::testing::solidImage;

constexpr Color4B kRed{255, 0, 0, 255}, kClear{0, 0, 0, 0}, kBlack{0, 0, 0, 255};

class RenderTextureTest : public mibbo::testing::DrawingTest {
 protected:
  // An opaque square of `size` units with its bottom-left corner at `origin`.
  Sprite* square(engine::Vec2 origin, float size, Color4B color) {
    // One pixel scaled up gives a square of uniform colour that covers exactly the asked number of
    // units.
    engine::Texture2D* texture = engine::TextureCache::instance().addUIImage(solidImage(1, 1, color), "sq");
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(origin);
    sprite->setScale(size);
    return sprite;
  }
  static int countPixels(const Image& image, Color4B color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == color;
    return count;
  }
};

TEST_F(RenderTextureTest, EraseBrushClearsExactlyWhatItCovers) {
  RenderTexture* copy = RenderTexture::create(70, 70);
  ASSERT_NE(copy, nullptr);
  copy->begin();
  copy->drawNode(square({0, 0}, 70, kRed));
  copy->end();

  Sprite* brush = square({10, 20}, 8, {255, 255, 255, 255});
  brush->setBlendFunc(engine::BlendFunc::erase());
  copy->begin();
  copy->drawNode(brush);
  brush->setPosition({66, 66});  // a second stroke, cut by the edge, keeps the first one's hole
  copy->drawNode(brush);
  copy->end();

  Image pixels = copy->newImage();
  // Exact counts catch both soft edges and lost strokes: 64 pixels from the first stroke and 16
  // from the second, whose 8 units from 66 reach past the edge at 70.
  EXPECT_EQ(countPixels(pixels, kClear), 8 * 8 + 4 * 4);
  EXPECT_EQ(countPixels(pixels, kRed), 70 * 70 - 8 * 8 - 4 * 4);
  // Rows top-down: the hole at y 20 .. 28 from the bottom is at rows 42 .. 49.
  EXPECT_EQ(pixels.pixel(10, 49), kClear);
  EXPECT_EQ(pixels.pixel(17, 42), kClear);
  // The pixels just below, above and left of the hole must be untouched.
  EXPECT_EQ(pixels.pixel(10, 50), kRed);
  EXPECT_EQ(pixels.pixel(10, 41), kRed);
  EXPECT_EQ(pixels.pixel(9, 45), kRed);
}

TEST_F(RenderTextureTest, DrawnNodesUseTheirOwnTransformOnly) {
  engine::Node* parent = engine::Node::create();
  // If the parent's transform were applied, the mark would land at (500, 500), far outside the 8 x
  // 8 texture.
  parent->setPosition({500, 500});
  scene_->addChild(parent);
  Sprite* mark = square({0, 0}, 4, kRed);
  parent->addChild(mark);

  RenderTexture* copy = RenderTexture::create(8, 8);
  copy->beginWithClear(0, 0, 0, 0);
  copy->drawNode(mark);
  copy->end();
  Image pixels = copy->newImage();
  EXPECT_EQ(pixels.pixel(0, 7), kRed);  // bottom-left corner
  EXPECT_EQ(pixels.pixel(3, 4), kRed);
  EXPECT_EQ(pixels.pixel(4, 4), kClear);
}

TEST_F(RenderTextureTest, ShowsItsPictureUprightCentredOnItsPosition) {
  RenderTexture* picture = RenderTexture::create(20, 20);
  picture->begin();
  // On screen the texture spans 190 .. 210 by 90 .. 110, so the red quarter lies at 190 .. 200 by
  // 100 .. 110. An upside-down picture would show red at (192, 92) instead.
  picture->drawNode(square({0, 10}, 10, kRed));  // the top-left quarter
  picture->end();
  picture->setPosition({200, 100});
  picture->setAnchorPoint({0, 0});  // no effect: a render texture has no content size
  scene_->addChild(picture);

  Image shot = frame();
  EXPECT_EQ(at(shot, 192, 108), kRed);
  EXPECT_EQ(at(shot, 208, 108), kBlack);
  EXPECT_EQ(at(shot, 192, 92), kBlack);
}

TEST_F(RenderTextureTest, SavesPngAndJpeg) {
  RenderTexture* picture = RenderTexture::create(16, 8);
  picture->begin();
  picture->drawNode(square({0, 0}, 8, kRed));
  picture->end();

  struct Case {
    const char* file;
    Color4B left, right;  // read back from the file
  };
  // PNG keeps the empty right half transparent; JPEG has no alpha, so that half comes back opaque
  // black. The colour tolerance of 8 allows for JPEG's lossy compression.
  const Case cases[] = {{"shot.png", kRed, kClear}, {"shot.jpg", kRed, kBlack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = folder_.file(c.file);
    ASSERT_TRUE(picture->saveToFile(path));
    Image loaded;
    ASSERT_TRUE(loaded.initWithFile(path));
    ASSERT_EQ(loaded.width(), 16);
    Color4B left = loaded.pixel(2, 4), right = loaded.pixel(13, 4);
    EXPECT_NEAR(left.r, c.left.r, 8);
    EXPECT_NEAR(left.g, c.left.g, 8);
    EXPECT_EQ(left.a, c.left.a);
    EXPECT_NEAR(right.r, c.right.r, 8);
    EXPECT_EQ(right.a, c.right.a);
  }
}

TEST_F(RenderTextureTest, ColourLayerDrawnIntoItKeepsPremultipliedPixels) {
  RenderTexture* picture = RenderTexture::create(4, 4);
  engine::LayerColor* half = engine::LayerColor::create({255, 0, 0, 128}, 4, 4);
  picture->begin();
  picture->drawNode(half);
  picture->end();
  // Alpha 128 multiplied in once turns red 255 into 128; left out it would stay 255, applied twice
  // it would give about 64.
  Color4B p = picture->newImage().pixel(1, 1);
  EXPECT_NEAR(p.r, 128, 1);
  EXPECT_NEAR(p.a, 128, 1);
}

}  // namespace
