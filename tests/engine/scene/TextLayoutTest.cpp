/*
 * Covers the way from bytes to placed glyphs: UTF-8 decoding, line breaking, parsing a BMFont text
 * and laying out glyph rectangles with it. Rules with many edge cases are written as tables of
 * inputs and expected results. BMFontTest parses the small kFont anew for each test, so expected
 * rectangles can be worked out by hand from its offsets, advances and single kerning pair. Target
 * rectangles count y upwards from the bottom of the text, while source rectangles repeat the x and
 * y of the char lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/BMFontLayout.h"
#include "engine/scene/LineBreaker.h"
#include "engine/scene/Utf8.h"

namespace {

using namespace engine;

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
  struct Case { std::string bytes; std::u32string expected; };
  // In the malformed cases each rejected byte gives its own U+FFFD, so a three-byte surrogate
  // becomes three of them, and decoding resumes at the next byte: the "x" after the stray byte
  // survives.
  const Case cases[] = {
      {"Ab", U"Ab"},
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u20AC\U0001F600"},
      {"\x80x", U"\uFFFDx"},            // stray continuation byte
      {"\xC3", U"\uFFFD"},              // truncated
      {"\xC0\xAF", U"\uFFFD\uFFFD"},    // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8::decode(c.bytes), c.expected) << c.bytes;
  EXPECT_EQ(Utf8::encode(U"\u00E9\u20AC\U0001F600"), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

// Every character is one unit wide.
float countCharacters(std::u32string_view line) { return static_cast<float>(line.size()); }

TEST(LineBreakerTest, BreaksAtSpacesNewlinesAndInsideLongWords) {
  struct Case { std::u32string text; float width; std::vector<std::u32string> lines; };
  // A width of 0 means no limit, and a line may fill the width exactly: "one two" is 7 characters
  // and fits in 7. The space at a break is dropped. A word longer than the width is cut, so
  // "three" at width 3 gives "thr" and "ee". Empty text still yields one empty line.
  const Case cases[] = {
      {U"", 0, {U""}},
      {U"one two three", 0, {U"one two three"}},
      {U"one two three", 7, {U"one two", U"three"}},
      {U"one two three", 3, {U"one", U"two", U"thr", U"ee"}},
      {U"a\n\nb", 0, {U"a", U"", U"b"}},
      {U"ab cd\nef", 2, {U"ab", U"cd", U"ef"}},
      {U"abcdefg", 3, {U"abc", U"def", U"g"}},
      {U"ab  cd", 4, {U"ab ", U"cd"}},  // one space ends the line, the other stays
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LineBreaker::breakLines(c.text, c.width, countCharacters), c.lines)
        << Utf8::encode(c.text) << " / " << c.width;
  }
}

// A font whose glyphs are 10 units apart: 'A' 8x12, 'V' 8x12 with a kerning of -2 after 'A',
// a space of advance 5 without pixels.
constexpr const char* kFont =
    "info face=\"Test Sans\" size=16 bold=0 italic=0 charset=\"\" unicode=1\r\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1 packed=0\r\n"
    "page id=0 file=\"test.png\"\r\n"
    "chars count=3\r\n"
    "char id=65   x=1 y=2 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=15\r\n"
    "char id=86   x=11 y=2 width=8 height=12 xoffset=0 yoffset=4 xadvance=10 page=0 chnl=15\r\n"
    "char id=32   x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=65 second=86 amount=-2\r\n";

class BMFontTest : public testing::Test {
 protected:
  // The dereference relies on parse() accepting kFont, so an edit to that text must keep a
  // positive line height, a page and a glyph.
  BMFontConfiguration font_ = *BMFontConfiguration::parse(kFont);
};

TEST_F(BMFontTest, ReadsHeaderPagesCharactersAndKernings) {
  EXPECT_EQ(font_.face(), "Test Sans");
  EXPECT_EQ(font_.fontSize(), 16);
  EXPECT_EQ(font_.lineHeight(), 20);
  EXPECT_EQ(font_.base(), 16);
  EXPECT_EQ(font_.pages().at(0), "test.png");
  ASSERT_EQ(font_.characterCount(), 3u);
  const BMFontChar* a = font_.character(U'A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->x, 1);
  EXPECT_EQ(a->y, 2);
  EXPECT_EQ(a->width, 8);
  EXPECT_EQ(a->yOffset, 4);
  EXPECT_EQ(a->xAdvance, 10);
  EXPECT_EQ(font_.character(U'B'), nullptr);
  EXPECT_EQ(font_.kerning(U'A', U'V'), -2);
  // Kerning depends on the order of the pair: only 'A' followed by 'V' is listed, and an unlisted
  // pair gives 0.
  EXPECT_EQ(font_.kerning(U'V', U'A'), 0);
}

TEST(BMFontParseTest, RejectsTextsThatAreNoFont) {
  const char* common = "common lineHeight=20 base=16\n";
  const char* page = "page id=0 file=\"p.png\"\n";
  const char* glyph = "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n";
  struct Case { std::string text; bool usable; };
  // The first case is the smallest usable font here; the others lack or spoil one thing it needs.
  // The missing base beside a bad lineHeight is not what rejects those texts, as the next test
  // parses a font without base. Character id 2000000 lies beyond the last Unicode code point,
  // 1114111.
  const Case cases[] = {
      {std::string(common) + page + glyph, true},
      {"", false},
      {std::string(page) + glyph, false},
      {std::string("common lineHeight=0\n") + page + glyph, false},
      {std::string("common lineHeight=abc\n") + page + glyph, false},
      {std::string(common) + glyph, false},
      {std::string(common) + "page id=999 file=\"p.png\"\n" + glyph, false},
      {std::string(common) + page, false},
      {std::string(common) + page + "char id=65 width=-3 height=4\n", false},
      {std::string(common) + page + "char id=2000000 width=3 height=4\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(BMFontConfiguration::parse(c.text).has_value(), c.usable) << c.text;
}

TEST(BMFontParseTest, QuotedValuesKeepTheirSpacesAndUnterminatedQuotesEndTheLine) {
  // The file name has no closing quote, so its value runs to the line break. The char line after
  // it must still be read, since a font without characters is refused.
  const auto font = BMFontConfiguration::parse(
      "info face=\"Comic Neue\" size=12\ncommon lineHeight=9\npage id=0 file=\"my font.png\n"
      "char id=33 width=1 height=1 xadvance=2\n");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->face(), "Comic Neue");
  EXPECT_EQ(font->pages().at(0), "my font.png");
}

TEST_F(BMFontTest, PlacesGlyphsWithOffsetsAndKerning) {
  const BMFontTextLayout layout = BMFontLayout::layout(font_, U"AV A", TextHAlignment::Left, 0);
  EXPECT_EQ(layout.size, Size(10 - 2 + 10 + 5 + 10, 20));
  ASSERT_EQ(layout.glyphs.size(), 3u);  // the space has no pixels
  // 'A': pen 0, xoffset 1; top of line 20, yoffset 4 -> top 16, bottom 4.
  EXPECT_EQ(layout.glyphs[0].source, Rect(1, 2, 8, 12));
  EXPECT_EQ(layout.glyphs[0].target, Rect(1, 4, 8, 12));
  EXPECT_EQ(layout.glyphs[1].target, Rect(8, 4, 8, 12));  // pulled 2 left by the kerning
  // The pen is at 8 after the kerning, then moves 10 for 'V' and 5 for the space to 23; the
  // xoffset of 1 gives 24.
  EXPECT_EQ(layout.glyphs[2].target, Rect(24, 4, 8, 12));
}

TEST_F(BMFontTest, AlignsWrappedLinesInTheBox) {
  struct Case { TextHAlignment alignment; float secondLineX; };
  // "AV A" in 20 units: "AV" (18 wide) on the first line, "A" (10 wide) below it.
  for (auto [alignment, x] : {Case{TextHAlignment::Left, 1}, Case{TextHAlignment::Center, 6},
                              Case{TextHAlignment::Right, 11}}) {
    const BMFontTextLayout layout = BMFontLayout::layout(font_, U"AV A", alignment, 20);
    EXPECT_EQ(layout.size, Size(20, 40));
    ASSERT_EQ(layout.glyphs.size(), 3u);
    // The 10 wide second line leaves 10 of the 20 units free, so it starts at 0, 5 or 10, and the
    // xoffset of 1 gives 1, 6 or 11.
    EXPECT_EQ(layout.glyphs[2].target, Rect(x, 4, 8, 12)) << int(alignment);
    // The first line lies one lineHeight above the second: 4 + 20 = 24.
    EXPECT_EQ(layout.glyphs[0].target.origin.y, 24);
  }
}

TEST_F(BMFontTest, MissingCharactersTakeNoRoom) {
  const BMFontTextLayout layout = BMFontLayout::layout(font_, U"A?\u00E9A", TextHAlignment::Left, 0);
  EXPECT_EQ(layout.size.width, 20);
  ASSERT_EQ(layout.glyphs.size(), 2u);
  // Neither '?' nor U+00E9 is in the font, so the second 'A' follows directly: pen 10 plus xoffset
  // 1.
  EXPECT_EQ(layout.glyphs[1].target.origin.x, 11);
}

}  // namespace
