/*
 * Converts text between UTF-8 and UTF-16 in both directions and checks that malformed input turns
 * into U+FFFD instead of failing.
 */
#include <gtest/gtest.h>

#include "platform/Utf16.h"

namespace {

TEST(Utf16Test, ValidTextRoundTripsAndBrokenTextBecomesReplacementCharacters) {
  // The utf8 field is converted to utf16, and utf16 to back, so back differs from utf8 just in the
  // malformed rows. There every bad byte gets its own replacement: the cut pair F0 9F gives two,
  // F4 90 80 80 gives four. Literals are split before a b because a hex escape would swallow it as
  // another digit, and the nul row passes its length because a plain literal would end at the nul.
  struct Case { const char* name; std::string utf8; std::u16string utf16; std::string back; };
  const Case cases[] = {
      {"ascii", "abc", u"abc", "abc"},
      {"two and three bytes", "\xC3\xBC\xE2\x9C\x93", u"\u00FC\u2713", "\xC3\xBC\xE2\x9C\x93"},
      {"outside the basic plane", "\xF0\x9F\x98\x80", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {"stray byte", "a\xFF" "b", u"a\uFFFDb", "a\xEF\xBF\xBD" "b"},
      {"cut at the end", "\xF0\x9F", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD",
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16::toUtf16(c.utf8), c.utf16) << c.name;
    EXPECT_EQ(Utf16::toUtf8(c.utf16), c.back) << c.name;
  }
}

TEST(Utf16Test, LoneSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(Utf16::toUtf8(std::u16string{0xD83D}), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf16::toUtf8(std::u16string{0xDE00, u'a'}), "\xEF\xBF\xBD" "a");
  // The first high surrogate is followed by another one and is replaced alone; the second still
  // pairs with DE00 to form U+1F600.
  EXPECT_EQ(Utf16::toUtf8(std::u16string{0xD83D, 0xD83D, 0xDE00}), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

}  // namespace
