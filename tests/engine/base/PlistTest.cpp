/*
 * Checks the property list reader, the writer and the value types between them. Values are built
 * in memory, written as XML and read back, or hand-written XML is parsed and compared with the
 * expected values. Failed parses and reads must give no value, and the captured log must name the
 * reason, so that a caller can tell a broken list from an empty one. Other tests cover conversion
 * between kinds and the order of dictionary keys, which follows insertion and not the alphabet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/FileUtils.h"
#include "engine/base/Plist.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

using mibbo::testing::LogCapture;
using mibbo::testing::TemporaryFolder;

std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// Opens all the arrays before closing any, so the depth equals the argument: 2 gives
// <array><array></array></array>, and only the innermost one is empty.
std::string nestedArrays(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<array>";
  for (int i = 0; i < depth; ++i) text += "</array>";
  return text;
}

// Builds the shared sample for the round trips. It is made afresh on each call, so a test can
// compare a read result with a second call's value.
PlistDictionary everyKind() {
  PlistArray frames;
  frames.push_back(PlistValue("a.png"));
  // This is -(2^53 + 1), which a double cannot hold exactly, so the value survives only if
  // integers are not passed through floating point on the way.
  frames.push_back(PlistValue(std::int64_t{-9007199254740993}));
  frames.push_back(PlistValue(PlistArray()));
  frames.push_back(PlistValue(PlistDictionary()));
  PlistDictionary inner;
  inner.set("zeta", PlistValue(0.1));
  inner.set("alpha", PlistValue(false));
  inner.set("frames", PlistValue(frames));
  PlistDictionary root;
  // Keys are set out of alphabetical order, here and in the inner dictionary, so a container that
  // sorted them would fail the order check.
  root.set("z-last-alphabetically", PlistValue("first in file"));
  // Besides the markup characters, the text holds a carriage return. XML parsers turn a raw CR LF
  // into a single LF, so the writer has to escape it for the text to come back unchanged.
  root.set("escaped", PlistValue("<&>\"' \xc3\xa9\xe2\x9c\x93 tab\there\nnew line\r\nend"));
  // A string of blanks alone is content and must not be dropped like the white space between
  // elements.
  root.set("blank", PlistValue("  "));
  root.set("empty", PlistValue(""));
  root.set("count", PlistValue(7));
  // The largest 64-bit integer checks the upper edge of the range in both writing and reading.
  root.set("big", PlistValue(std::numeric_limits<std::int64_t>::max()));
  root.set("scale", PlistValue(-1.5e-7));
  root.set("yes", PlistValue(true));
  root.set("inner", PlistValue(inner));
  return root;
}

std::vector<std::string> keysOf(const PlistDictionary& dictionary) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : dictionary) keys.push_back(key);
  return keys;
}

TEST(PlistTest, RoundTripKeepsEveryKindNestingAndKeyOrder) {
  PlistDictionary original = everyKind();
  auto read = Plist::parseDictionary(Plist::toXml(PlistValue(original)));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, original);
  // Order is compared on its own, so the check does not depend on whether dictionary equality
  // looks at it.
  EXPECT_EQ(keysOf(*read), keysOf(original));
  EXPECT_EQ(read->getString("escaped"), "<&>\"' \xc3\xa9\xe2\x9c\x93 tab\there\nnew line\r\nend");
  EXPECT_EQ(read->getDictionary("inner")->getReal("zeta"), 0.1);
  EXPECT_EQ(read->getDictionary("inner")->getArray("frames")->at(1).asInteger(),
            -9007199254740993);
  // A depth of exactly kMaximumDepth is still accepted; the malformed cases below use
  // kMaximumDepth + 2 and must be refused.
  EXPECT_TRUE(Plist::parse(plist(nestedArrays(Plist::kMaximumDepth))).has_value());
}

TEST(PlistTest, WrittenFileReadsBackThroughFileUtils) {
  TemporaryFolder folder;
  std::string path = folder.file("out.plist");
  ASSERT_TRUE(Plist::writeFile(path, PlistValue(everyKind())));
  // The optional is compared with a plain dictionary, so a failed read, being empty, also fails
  // here.
  EXPECT_EQ(Plist::readDictionary(path), everyKind());
  EXPECT_EQ(folder.countEntries(), 1);
  EXPECT_NE(folder.read("out.plist").find("<!DOCTYPE plist"), std::string::npos);
}

TEST(PlistTest, ReadsTheFormsOtherToolsWrite) {
  auto read = Plist::parseDictionary(
      "<?xml version=\"1.0\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n"
      "  <!-- a comment -->\n  <key>frame</key>\t<string>{{2,2},{64,32}}</string>\n"
      "  <key>when</key><date>2020-01-01T00:00:00Z</date>\n"
      "  <key>blob</key><data>AAEC</data>\n"
      "  <key>cdata</key><string><![CDATA[a<b]]></string>\n"
      "  <key>entity</key><string>&#x41;&amp;</string>\n"
      "  <key>spaced</key><integer> +12 </integer>\n"
      "  <key>sci</key><real>1e3</real>\n"
      "  <key>on</key><true></true>\n"
      "</dict>\n</plist>\n");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->getString("frame"), "{{2,2},{64,32}}");
  EXPECT_EQ(read->getString("when"), "2020-01-01T00:00:00Z");
  // Dates and data are handed over as their text; the base64 of the data element is not decoded.
  EXPECT_EQ(read->getString("blob"), "AAEC");
  EXPECT_EQ(read->getString("cdata"), "a<b");
  EXPECT_EQ(read->getString("entity"), "A&");
  // The blanks around the number and the plus sign are accepted, so " +12 " reads as 12.
  EXPECT_EQ(read->getInteger("spaced"), 12);
  EXPECT_EQ(read->getReal("sci"), 1000.0);
  EXPECT_TRUE(read->getBool("on"));
}

TEST(PlistTest, DuplicateKeysKeepTheFirstValueAndPosition) {
  LogCapture log;
  auto read = Plist::parseDictionary(plist(
      "<dict><key>a</key><string>1</string><key>b</key><string>2</string>"
      "<key>a</key><string>3</string></dict>"));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->size(), 2u);
  // The third pair is dropped with a log line and the parse still succeeds: "a" stays "1", in
  // first place, and "3" is lost.
  EXPECT_EQ(read->getString("a"), "1");
  EXPECT_EQ(keysOf(*read), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(log.has(LogId::PlistDuplicateKey, "\"a\""));
}

TEST(PlistTest, MalformedInputIsRejectedWithAReason) {
  // Each case pairs a broken text with the message it must log and a piece of that message's text.
  // The truncated case keeps 60 characters: 39 for the XML declaration with its newline and 21 for
  // the opening plist tag, so the input ends before the dictionary starts. The overflow case has
  // twenty nines, above the 64-bit limit of 9223372036854775807, and must be refused, not clamped.
  struct Case { const char* name; std::string text; LogId logged; const char* argument; };
  const Case cases[] = {
      {"empty text", "", LogId::PlistMalformedXml, ""},
      {"not xml", "hello", LogId::PlistMalformedXml, ""},
      {"unclosed", plist("<dict><key>a</key><string>x</dict>"), LogId::PlistMalformedXml, ""},
      {"truncated", plist("<dict><key>a</key><string>x</string></dict>").substr(0, 60),
       LogId::PlistMalformedXml, ""},
      {"empty plist", plist(""), LogId::PlistNotOneValue, ""},
      {"two roots", plist("<dict/><dict/>"), LogId::PlistNotOneValue, ""},
      {"key without value", plist("<dict><key>a</key></dict>"), LogId::PlistKeyWithoutValue, ""},
      {"value without key", plist("<dict><string>a</string><string>b</string></dict>"),
       LogId::PlistExpectsKey, ""},
      {"bad integer", plist("<dict><key>n</key><integer>12abc</integer></dict>"), LogId::PlistBadNumber,
       "12abc"},
      {"empty integer", plist("<dict><key>n</key><integer></integer></dict>"), LogId::PlistBadNumber,
       "<integer>"},
      {"bad real", plist("<dict><key>n</key><real>1.2.3</real></dict>"), LogId::PlistBadNumber, "1.2.3"},
      {"integer overflow", plist("<dict><key>n</key><integer>99999999999999999999</integer></dict>"),
       LogId::PlistBadNumber, "99999999999999999999"},
      {"unknown element", plist("<dict><key>n</key><float>1</float></dict>"), LogId::PlistUnknownElement,
       "<float>"},
      {"element in string", plist("<dict><key>n</key><string>a<b/></string></dict>"),
       LogId::PlistElementInText, ""},
      {"stray text", plist("<array>loose<string>a</string></array>"), LogId::PlistStrayText, "loose"},
      {"content in true", plist("<array><true>1</true></array>"), LogId::PlistNotEmpty, ""},
      {"root not plist", "<html><body/></html>", LogId::PlistUnknownElement, "<html>"},
      {"nested too deeply", plist(nestedArrays(Plist::kMaximumDepth + 2)), LogId::PlistTooDeep, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps an earlier case's message from satisfying this one.
    LogCapture log;
    EXPECT_FALSE(Plist::parse(c.text).has_value());
    EXPECT_TRUE(log.has(c.logged, c.argument)) << (log.lines().empty() ? "no log" : log.lines().back());
  }
}

TEST(PlistTest, RootOfTheWrongKindOrAMissingFileIsAFailureNotAnEmptyList) {
  TemporaryFolder folder;
  std::string arrayFile = folder.write("array.plist", plist("<array><integer>1</integer></array>"));
  std::string dictFile = folder.write("dict.plist", plist("<dict/>"));
  LogCapture log;
  // The file itself is well formed; only its root kind differs from the one asked for, and that
  // must not pass as an empty dictionary.
  EXPECT_FALSE(Plist::readDictionary(arrayFile).has_value());
  EXPECT_TRUE(log.has(LogId::PlistRootNotDictionary));
  EXPECT_FALSE(Plist::readArray(dictFile).has_value());
  EXPECT_TRUE(Plist::readDictionary(dictFile).has_value());
  EXPECT_EQ(Plist::readArray(arrayFile)->size(), 1u);
  EXPECT_FALSE(Plist::readDictionary(folder.file("missing.plist")).has_value());
  EXPECT_TRUE(log.has(LogId::PlistUnreadable));
}

TEST(PlistTest, TypedReadsConvertBetweenKinds) {
  // Each row lists what the four reads give, with "-", -1, -1.0 and true as the fallbacks passed
  // in. Text converts to an integer only if it is one: " 2.5 " falls back to -1 as an integer but
  // reads as 2.5, while the real -2.75 is cut towards zero to -2. Text "", "0" and "false" count
  // as false. NaN has no integer form and falls back to -1, and an array falls back in all four
  // reads.
  struct Case { PlistValue value; std::string text; std::int64_t integer; double real; bool flag; };
  const Case cases[] = {
      {PlistValue("12"), "12", 12, 12.0, true},
      {PlistValue(" 2.5 "), " 2.5 ", -1, 2.5, true},
      {PlistValue(""), "", -1, -1.0, false},
      {PlistValue("0"), "0", 0, 0.0, false},
      {PlistValue("false"), "false", -1, -1.0, false},
      {PlistValue("true"), "true", -1, -1.0, true},
      {PlistValue(3), "3", 3, 3.0, true},
      {PlistValue(-2.75), "-2.75", -2, -2.75, true},
      {PlistValue(std::nan("")), "nan", -1, std::nan(""), true},
      {PlistValue(true), "true", 1, 1.0, true},
      {PlistValue(PlistArray()), "-", -1, -1.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value.asString("-"), c.text);
    EXPECT_EQ(c.value.asInteger(-1), c.integer);
    // NaN is unequal to itself, so EXPECT_EQ would fail even on the right result.
    if (std::isnan(c.real)) EXPECT_TRUE(std::isnan(c.value.asReal(-1.0)));
    else EXPECT_EQ(c.value.asReal(-1.0), c.real);
    EXPECT_EQ(c.value.asBool(true), c.flag);
  }
}

TEST(PlistTest, DictionaryEditsKeepOrderAndIndex) {
  PlistDictionary dictionary;
  for (const char* key : {"a", "b", "c", "d"}) dictionary.set(key, PlistValue(key));
  // Setting an existing key replaces its value, here text by a number, and leaves its position
  // alone.
  dictionary.set("b", PlistValue(2));
  EXPECT_FALSE(dictionary.insertIfAbsent("c", PlistValue(3)));
  EXPECT_TRUE(dictionary.erase("a"));
  EXPECT_FALSE(dictionary.erase("a"));
  EXPECT_EQ(keysOf(dictionary), (std::vector<std::string>{"b", "c", "d"}));
  // Erasing "a" moves the later entries one place forward, so finding "b" and "d" shows that
  // lookups by key still reach the right entries.
  EXPECT_EQ(dictionary.getInteger("b"), 2);
  EXPECT_EQ(dictionary.getString("d"), "d");
  EXPECT_EQ(dictionary.find("a"), nullptr);
  EXPECT_EQ(dictionary.getString("a", "none"), "none");
}

}  // namespace
}  // namespace engine
