/*
 * Checks when a picture counts as wiped and how a brush wipes it. The first two tests build small
 * images in memory and need no graphics, while the fixture's test is skipped without a GL context.
 * There a picture is drawn into a render texture first, then the brush is laid over parts of it,
 * and the pixels read back tell what was wiped.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "tools/parts/PictureEraser.h"

namespace {

// A 10 x 10 image whose first `unerased` pixels (row by row) keep some colour.
engine::Image imageWithUnerased(int unerased, engine::Color4B colour = {120, 80, 40, 255}) {
  engine::Image image(10, 10);
  // Pixel 23, say, goes to column 3 of row 2.
  for (int i = 0; i < unerased; ++i) image.setPixel(i % 10, i / 10, colour);
  return image;
}

TEST(PictureEraserTest, AnImageIsClearFromNinetyFivePercentOfErasedPixels) {
  struct Case {
    int unerased;
    bool clear;
  } cases[] = {{0, true}, {5, true}, {6, false}, {100, false}};
  // Of 100 pixels, 5 left over make exactly 95 percent erased, which is still clear; 6 left over
  // make 94 percent, which is not.
  for (const Case& c : cases) {
    EXPECT_EQ(PictureEraser::isClear(imageWithUnerased(c.unerased)), c.clear) << c.unerased << " unerased";
  }
  EXPECT_FALSE(PictureEraser::isClear(engine::Image{})) << "nothing read back is not clear";
}

TEST(PictureEraserTest, OnlyRedGreenAndBlueCountSoTransparentAndDarkPixelsDiffer) {
  // A fully transparent pixel is erased; an opaque black one too (no colour left); a faint one is not.
  EXPECT_TRUE(PictureEraser::isClear(imageWithUnerased(100, {0, 0, 0, 0})));
  EXPECT_TRUE(PictureEraser::isClear(imageWithUnerased(100, {0, 0, 0, 255})));
  EXPECT_FALSE(PictureEraser::isClear(imageWithUnerased(100, {0, 0, 1, 1})));
}

class PictureEraserGLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::GLContext::open()) GTEST_SKIP() << "no GL context";
  }
  // Frees the autoreleased objects after each test, so that none pile up for the next one.
  void TearDown() override { engine::AutoreleasePool::current().drain(); }

  static engine::Sprite* filled(int size, engine::Color4B colour) {
    engine::Image image(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) image.setPixel(x, y, colour);
    return engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(image));
  }
};

TEST_F(PictureEraserGLTest, ABrushErasesOnlyWhereItLiesAndKeepsItsPlace) {
  engine::RefPtr<engine::RenderTexture> copy = engine::RenderTexture::create(40, 40);
  copy->setPosition({100, 100});  // centred there: covers 80 ... 120
  engine::RefPtr<engine::Sprite> picture = filled(40, {200, 120, 60, 255});
  PictureEraser::drawInto(copy.get(), picture.get());
  EXPECT_FALSE(PictureEraser::isClear(copy.get()));

  engine::RefPtr<engine::Sprite> brush = filled(20, {255, 255, 255, 255});
  brush->setPosition({200, 200});
  // A hidden brush must still erase, and must still be hidden afterwards.
  brush->setVisible(false);
  EXPECT_FALSE(PictureEraser::erase(copy.get(), brush.get(), 1)) << "far away: nothing to erase";

  brush->setPosition({90, 110});  // over the copy's top-left quarter
  // The brush is 20 wide and spans x 80 to 100 and y 100 to 120, so pixel (5, 5) lies under it and
  // (35, 35) does not.
  EXPECT_TRUE(PictureEraser::erase(copy.get(), brush.get(), 1));
  EXPECT_EQ(brush->getPosition(), engine::Vec2(90, 110));
  EXPECT_FALSE(brush->isVisible());
  engine::Image pixels = copy->newImage();  // rows top-down
  EXPECT_EQ(pixels.pixel(5, 5).r, 0) << "erased under the brush";
  EXPECT_GT(pixels.pixel(35, 35).r, 0) << "kept elsewhere";
  // Only a quarter is gone, far below the 95 percent needed.
  EXPECT_FALSE(PictureEraser::isClear(copy.get()));

  brush->setPosition({100, 100});
  PictureEraser::erase(copy.get(), brush.get(), 2);  // twice the size over the centre: the whole copy
  EXPECT_TRUE(PictureEraser::isClear(copy.get()));
}

}  // namespace
