/*
 * Checks rendered text by its pixels rather than against stored pictures. The tests build a
 * TTFTextStyle with style(), pass it to the fixture's render() and read the RGBA bytes of the
 * resulting TextBitmap. Alpha stands for ink: inkCentre() weighs it to find where the text sits,
 * and inkedRowRuns() uses it to count lines. A font for "Arial" has to be found, otherwise the
 * tests are skipped.
 */
#include "engine/scene/TTFRasterizer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/runtime/Runtime.h"

namespace {

using namespace engine;

// The centre of the inked pixels, in pixels from the top left.
Vec2 inkCentre(const TextBitmap& bitmap) {
  double sx = 0, sy = 0, total = 0;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      // Pixels take four bytes with alpha last, and rows follow each other without padding. The
      // cast makes the whole index a size_t computation.
      const double a = bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4 + 3];
      sx += a * x;
      sy += a * y;
      total += a;
    }
  }
  // A bitmap without ink would divide 0 by 0. The point (-1, -1) lies outside all ranges of the
  // alignment test, so a blank bitmap fails there.
  return total > 0 ? Vec2(float(sx / total), float(sy / total)) : Vec2(-1, -1);
}

// Rows that hold ink, counted in runs: one run per line of text.
int inkedRowRuns(const TextBitmap& bitmap) {
  int runs = 0;
  bool previous = false;
  for (int y = 0; y < bitmap.height; ++y) {
    bool inked = false;
    for (int x = 0; x < bitmap.width && !inked; ++x) {
      inked = bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4 + 3] > 128;
    }
    // A gap inside a line would count as a second run, like the one under the dot of a lone "i";
    // in "charlie" the tall letters bridge it.
    runs += inked && !previous;
    previous = inked;
  }
  return runs;
}

TTFTextStyle style(float size, Size box = {}, TextHAlignment h = TextHAlignment::Left,
                   TextVAlignment v = TextVAlignment::Top, std::string font = "Arial") {
  return {std::move(font), size, box, h, v};
}

class TTFRasterizerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (TTFRasterizer::fontPathFor("Arial").empty()) GTEST_SKIP() << "fonts-liberation2 is not installed";
  }
  static void TearDownTestSuite() { Runtime::releaseCaches(); }
  static TextBitmap render(const std::string& text, TTFTextStyle style) {
    auto bitmap = TTFRasterizer::render(text, style);
    EXPECT_TRUE(bitmap);
    // After a failed expectation the test goes on with an empty bitmap instead of dereferencing an
    // empty result.
    return bitmap.value_or(TextBitmap{});
  }
};

TEST_F(TTFRasterizerTest, DrawsPremultipliedWhiteInk) {
  const TextBitmap bitmap = render("Mibbo", style(32));
  ASSERT_GT(bitmap.width, bitmap.height);
  EXPECT_GT(bitmap.height, 30);
  bool inked = false;
  for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
    // Premultiplied white has its colour channels equal to alpha: half-covered ink is stored as
    // 128, 128, 128, 128, not as 255, 255, 255, 128.
    ASSERT_EQ(bitmap.rgba[i], bitmap.rgba[i + 3]);
    ASSERT_EQ(bitmap.rgba[i + 1], bitmap.rgba[i + 3]);
    inked = inked || bitmap.rgba[i + 3] == 255;
  }
  EXPECT_TRUE(inked);
}

TEST_F(TTFRasterizerTest, UnknownFamiliesStandForTheBundledFont) {
  EXPECT_EQ(TTFRasterizer::fontPathFor("NoSuchFamily"), TTFRasterizer::fontPathFor("Arial"));
  EXPECT_EQ(render("Abc", style(20, {}, TextHAlignment::Left, TextVAlignment::Top, "Helvetica")).rgba,
            render("Abc", style(20)).rgba);
}

TEST_F(TTFRasterizerTest, AlignsTheTextInItsBox) {
  struct Case { TextHAlignment h; TextVAlignment v; float minX, maxX, minY, maxY; };
  // The ranges are for a 200 x 100 box. Centred text must have its ink within 15 pixels of (100,
  // 50); the other two cases must stay within 30 pixels of their corner.
  const Case cases[] = {
      {TextHAlignment::Left, TextVAlignment::Top, 0, 30, 0, 30},
      {TextHAlignment::Center, TextVAlignment::Center, 85, 115, 35, 65},
      {TextHAlignment::Right, TextVAlignment::Bottom, 170, 200, 70, 100},
  };
  for (const auto& c : cases) {
    const TextBitmap bitmap = render("Hi", style(24, {200, 100}, c.h, c.v));
    ASSERT_EQ(bitmap.width, 200);
    ASSERT_EQ(bitmap.height, 100);
    const Vec2 centre = inkCentre(bitmap);
    EXPECT_TRUE(centre.x > c.minX && centre.x < c.maxX) << centre.x << " h " << int(c.h);
    EXPECT_TRUE(centre.y > c.minY && centre.y < c.maxY) << centre.y << " v " << int(c.v);
  }
}

TEST_F(TTFRasterizerTest, WrapsAtTheBoxWidthAndAtNewlines) {
  const std::string text = "alpha bravo charlie delta";
  EXPECT_EQ(inkedRowRuns(render(text, style(20))), 1);
  // A height of 0 leaves room for as many lines as the width of 70 calls for, here one per word.
  const TextBitmap wrapped = render(text, style(20, {70, 0}));
  EXPECT_EQ(wrapped.width, 70);
  EXPECT_EQ(inkedRowRuns(wrapped), 4);
  EXPECT_EQ(inkedRowRuns(render("one\ntwo", style(20))), 2);
}

TEST_F(TTFRasterizerTest, EmptyTextGivesAnEmptyBitmap) {
  const TextBitmap bitmap = render("", style(20));
  EXPECT_EQ(bitmap.width, 0);
  EXPECT_TRUE(bitmap.rgba.empty());
}

}  // namespace
