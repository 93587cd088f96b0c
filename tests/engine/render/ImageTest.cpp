/*
 * Saves small images to a temporary folder, loads them again and compares pixels, covering PNG,
 * JPEG, premultiplied input, failures and row flipping. Pixel (0, 0) is the top-left one
 * throughout.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/render/HeadlessGL.h"

namespace {

using engine::Color4B;
using engine::Image;
using mibbo::testing::TempFolder;

// The colours are straight, not premultiplied: green 255 with alpha 128 could not occur in
// premultiplied form. The pixels of the second row differ from the first, so swapped rows are
// noticed.
Image checker() {
  Image image(3, 2, {}, false);
  image.setPixel(0, 0, {255, 0, 0, 255});
  image.setPixel(1, 0, {0, 255, 0, 128});
  image.setPixel(2, 0, {0, 0, 255, 0});
  image.setPixel(0, 1, {10, 20, 30, 40});
  return image;
}

TEST(ImageTest, PngKeepsEveryPixelAndTheRowOrder) {
  TempFolder folder;
  std::string path = folder.file("c.png");
  ASSERT_TRUE(checker().saveToFile(path));
  Image loaded;
  ASSERT_TRUE(loaded.initWithFile(path));
  ASSERT_EQ(loaded.width(), 3);
  ASSERT_EQ(loaded.height(), 2);
  EXPECT_FALSE(loaded.hasPremultipliedAlpha());
  EXPECT_EQ(loaded.pixel(0, 0), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(loaded.pixel(1, 0), (Color4B{0, 255, 0, 128}));
  EXPECT_EQ(loaded.pixel(0, 1), (Color4B{10, 20, 30, 40}));
  // Saving must not leave a file with this suffix behind.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST(ImageTest, JpegDropsAlpha) {
  TempFolder folder;
  // The upper-case extension checks that the format is chosen regardless of case.
  std::string path = folder.file("c.JPG");
  EXPECT_EQ(Image::formatForPath(path), Image::Format::Jpeg);
  Image red(8, 8, {}, false);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) red.setPixel(x, y, {250, 0, 0, 60});
  ASSERT_TRUE(red.saveToFile(path));
  Image loaded;
  ASSERT_TRUE(loaded.initWithFile(path));
  Color4B p = loaded.pixel(4, 4);
  EXPECT_EQ(p.a, 255);
  // The colour is stored without being scaled by alpha 60, which would bring 250 down to about 59.
  // The tolerance of 6 allows for lossy compression.
  EXPECT_NEAR(p.r, 250, 6);
  EXPECT_NEAR(p.g, 0, 6);
}

TEST(ImageTest, PremultipliedPixelsAreSavedStraight) {
  TempFolder folder;
  Image read(1, 1, {100, 50, 0, 128}, true);  // as read back from the GL
  ASSERT_TRUE(read.saveToFile(folder.file("p.png")));
  Image loaded;
  ASSERT_TRUE(loaded.initWithFile(folder.file("p.png")));
  // Saving divides by the alpha: 100 * 255 / 128 = 199.2 gives 199, and 50 * 255 / 128 = 99.6 is
  // rounded to 100.
  EXPECT_EQ(loaded.pixel(0, 0), (Color4B{199, 100, 0, 128}));
}

TEST(ImageTest, BrokenOrMissingFilesFail) {
  TempFolder folder;
  std::ofstream(folder.file("bad.png")) << "\x89PNG but not really";
  Image image;
  EXPECT_FALSE(image.initWithFile(folder.file("bad.png")));
  EXPECT_FALSE(image.initWithFile(folder.file("absent.png")));
  // Failed loads leave the image empty, and an empty image cannot be saved.
  EXPECT_TRUE(image.empty());
  EXPECT_FALSE(image.saveToFile(folder.file("empty.png")));
  // Saving does not create the missing folders.
  EXPECT_FALSE(checker().saveToFile(folder.file("no/such/folder/x.png")));
}

TEST(ImageTest, FlipReversesRows) {
  Image image = checker();
  image.flipVertically();
  EXPECT_EQ(image.pixel(0, 0), (Color4B{10, 20, 30, 40}));
  EXPECT_EQ(image.pixel(0, 1), (Color4B{255, 0, 0, 255}));
}

}  // namespace
