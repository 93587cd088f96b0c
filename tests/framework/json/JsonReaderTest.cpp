/*
 * Checks the JSON reader through its public functions: parsing, error positions, numbers, string
 * escapes, lookups, the nesting limit and disposal. The table tests copy each text into a
 * GuardedBuffer, parse it by explicit length and compare the result with the expected row. The
 * lookup tests share one tree that the fixture parses before each test and disposes of after it. A
 * failed parse returns null and leaves its position to Json_getError, which points into the
 * caller's text, so that text must still be alive when the offset is computed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <thread>

#include "framework/json/Json.h"
#include "tests/framework/json/JsonTestSupport.h"

using namespace std::string_view_literals;

namespace {

// The text is a string_view so that a row can contain a NUL byte, which needs the sv suffix on its
// literal.
struct ParseCase {
  std::string_view text;
  const char* expected;  // tree text, or "error at <offset of the error position>"
};

// Each input sits at the very end of readable memory, so that any read past its length faults.
const ParseCase kParseCases[] = {
    // Documents.
    {"{}", "{}"},
    {"[]", "[]"},
    {" \t\r\n{ }", "{}"},
    {"[ ]", "[]"},
    {"{\"a\":1,\"b\":[true,false,null],\"c\":{\"d\":\"x\"}}",
     "{\"a\":1,\"b\":[true,false,null],\"c\":{\"d\":\"x\"}}"},
    {"{ \"a\" : [ 1 , -2.5 ] , \"b\" : { } }", "{\"a\":[1,-2.5],\"b\":{}}"},
    {"{\"a\":1,\"a\":2}", "{\"a\":1,\"a\":2}"},
    {"\x01\x1f [1]", "[1]"},
    {"[[[]],{}]", "[[[]],{}]"},
    // Whatever follows the root value is ignored; keywords match as prefixes.
    {"{} trailing", "{}"},
    {"[1] ]", "[1]"},
    {"1 2", "1"},
    {"nullx", "null"},
    {"truefalse", "true"},
    {"[truex]", "error at 5"},
    {"[true false]", "error at 6"},
    {"[nul]", "error at 1"},
    {"[True]", "error at 1"},
    {"tru", "error at 0"},
    // A string that is not closed runs to the end of the text.
    {"\"abc", "\"abc\""},
    {"\"abc\\", "\"abc\""},
    {"\"ab\\\"", "\"ab\\x22\""},
    {"[\"abc", "error at 5"},
    {"{\"abc", "error at 5"},
    {"{\"a\":\"b", "error at 7"},
    // Failures: the error position is the offending byte.
    {"", "error at 0"},
    {"   ", "error at 3"},
    {"+1", "error at 0"},
    {".5", "error at 0"},
    {"[1.e5]", "error at 2"},
    {"{\"a\":1 \"b\":2}", "error at 7"},
    {"{a:1}", "error at 1"},
    {"{'a':1}", "error at 1"},
    {"{\"a\" 1}", "error at 5"},
    {"{\"a\":}", "error at 5"},
    {"{\"a\":1,}", "error at 7"},
    {"[1,]", "error at 3"},
    {"[,1]", "error at 1"},
    {"[1 2]", "error at 3"},
    {"[1}", "error at 2"},
    {"{\"a\":1]", "error at 6"},
    {"[[1]", "error at 4"},
    {"[0x1]", "error at 2"},
    {"[--1]", "error at 2"},
    {"\xEF\xBB\xBF{}", "error at 0"},
    // A NUL byte ends the text.
    {"[1,\0 2]"sv, "error at 3"},
    {"\"ab\0cd\""sv, "\"ab\""},
};

// Parses a text twice: first by length alone with no terminator behind it, then as an ordinary C
// string. Both passes must give the same tree or the same error offset.
TEST(JsonReaderTest, ParsesTreesAndReportsWhereParsingStopped) {
  for (const ParseCase& c : kParseCases) {
    json_test::GuardedBuffer input(c.text);
    EXPECT_EQ(json_test::parseText(input.data(), input.size()), c.expected) << c.text;
    // The second pass measures with strlen, which would cut such a text at its NUL and no longer
    // show that the reader stops there by itself.
    if (c.text.find('\0') != std::string_view::npos) continue;
    std::string terminated(c.text);
    EXPECT_EQ(json_test::parseText(terminated.c_str(), std::strlen(terminated.c_str())), c.expected)
        << "terminated: " << c.text;
  }
}

// In "[1,]" the bracket at offset 3 stands where a value is due, so the error points there. The
// next successful parse must reset it to null, and a null text returns null without setting a
// position.
TEST(JsonReaderTest, SuccessClearsTheErrorOfTheLastParse) {
  std::string bad = "[1,]";
  EXPECT_EQ(zf::Json_create(bad.c_str()), nullptr);
  EXPECT_EQ(zf::Json_getError(), bad.c_str() + 3);
  zf::Json* root = zf::Json_create("[1]");
  EXPECT_EQ(zf::Json_getError(), nullptr);
  zf::Json_dispose(root);
  EXPECT_EQ(zf::Json_create(nullptr), nullptr);
  EXPECT_EQ(zf::Json_getError(), nullptr);
}

struct NumberCase {
  std::string_view text;
  float valueFloat;
  int valueInt;
};

// The expected values include the rounding of each step. For 2147483647, 21474836 times 10 rounds
// to 214748352, adding 4 changes nothing, and times 10 gives 2147483520. Floats are 128 apart
// there, so the final 7 is lost as well.
const NumberCase kNumberCases[] = {
    {"0", 0.0f, 0},
    {"-0.5", -0.5f, 0},
    {"2.9", 2.9f, 2},
    {"-2.9", -2.9f, -2},
    {"1e2", 100.0f, 100},
    {"1E+2", 100.0f, 100},
    {"25e-1", 2.5f, 2},
    {"0.1", 0.1f, 0},
    {"123456.789", 123456.789f, 123456},
    {"0123", 123.0f, 123},
    {"-", -0.0f, 0},
    {"1e", 1.0f, 1},
    {"1.", 1.0f, 1},
    // Digits accumulate in single precision: 16777217 is not a float.
    {"16777217", 16777216.0f, 16777216},
    {"2147483647", 2147483520.0f, 2147483520},
    {"0.00000000000000000000000000000000000000000000000001e50", 1.0f, 1},
    // valueInt saturates where the value leaves the int range.
    {"3e9", 3e9f, INT_MAX},
    {"-3e9", -3e9f, INT_MIN},
    {"1e39", INFINITY, INT_MAX},
    {"-1e39", -INFINITY, INT_MIN},
    {"1e-46", 0.0f, 0},
    {"1e99999999999999999999999999", INFINITY, INT_MAX},
    {"1e-99999999999999999999999999", 0.0f, 0},
    // Steps that would overflow or underflow in single precision give the value itself.
    {"1000000000000000000000000000000000000000e-400", 0.0f, 0},
    {"0e100", 0.0f, 0},
    {"-0e100", -0.0f, 0},
    {"0.0e99999999999999999999", 0.0f, 0},
    {"923456789012345678901234567890123456789e-30", 923456789.0f, 923456768},
    {"1000000000000000000000000000000000000000e400", INFINITY, INT_MAX},
    {"0.00000000000000000000000000000000000000001e-400", 0.0f, 0},
    {"1234567890123456789012345678901234567890", INFINITY, INT_MAX},
    {"-99999999999999999999999999999999999999999e-10", -1e31f, INT_MIN},
    {"12345678e-50", 1.2345678e-43f, 0},
    {"1e-45", 1e-45f, 0},
    {"0.000000000000000000000000000000000000001", 1e-39f, 0},
};

TEST(JsonReaderTest, ReadsNumbersInSinglePrecision) {
  for (const NumberCase& c : kNumberCases) {
    json_test::GuardedBuffer input(c.text);
    zf::Json* root = zf::Json_create(input.data(), input.size());
    ASSERT_NE(root, nullptr) << c.text;
    EXPECT_EQ(root->type, zf::Json_Number) << c.text;
    // Accepts a difference of up to 4 units in the last place; the exact comparison of valueInt
    // below is stricter for values within the int range.
    EXPECT_FLOAT_EQ(root->valueFloat, c.valueFloat) << c.text;
    // -0.0f compares equal to 0.0f, so only the sign bit tells "-0.5e-400"-like underflow or
    // "-0e100" from a positive zero.
    EXPECT_EQ(std::signbit(root->valueFloat), std::signbit(c.valueFloat)) << c.text;
    EXPECT_EQ(root->valueInt, c.valueInt) << c.text;
    zf::Json_dispose(root);
  }
}

struct StringCase {
  std::string_view text;
  std::string_view bytes;
};

const StringCase kStringCases[] = {
    {R"("\u00e9")", "\xC3\xA9"},
    {R"("\u20AC")", "\xE2\x82\xAC"},
    {R"("\u0041\u007a")", "Az"},
    {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
    {R"("\uD834\uDD1E")", "\xF0\x9D\x84\x9E"},
    {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
    {R"("\"\\\/\q")", "\"\\/q"},
    {"\"caf\xC3\xA9\"", "caf\xC3\xA9"},
    // The value 0 and lone surrogates give nothing.
    {R"("a\u0000b")", "ab"},
    {R"("\udc00x")", "x"},
    {R"("\ud83dx")", "x"},
    {R"("\ud83d\u0041")", "A"},
    {R"("\ud83d\ud83d\ude00")", "\xF0\x9F\x98\x80"},
    // Fewer than four hexadecimal digits give nothing; the bytes after them stay.
    {R"("\u12")", ""},
    {R"("\u12G4")", "G4"},
    // Escapes cut by the end of the text.
    {R"("\u00e9)", "\xC3\xA9"},
    {R"("\u00e)", ""},
    {R"("\ud83d\u)", ""},
    {R"("\ud83d\)", ""},
};

TEST(JsonReaderTest, DecodesEscapesAndSurrogatePairs) {
  for (const StringCase& c : kStringCases) {
    json_test::GuardedBuffer input(c.text);
    zf::Json* root = zf::Json_create(input.data(), input.size());
    ASSERT_NE(root, nullptr) << c.text;
    // Fatal, because valueString is read next and is null for other types.
    ASSERT_EQ(root->type, zf::Json_String) << c.text;
    EXPECT_EQ(std::string_view(root->valueString), c.bytes) << c.text;
    zf::Json_dispose(root);
  }
}

// The tree has a member for each lookup case: a fraction, a true, a number 1, the string "true", a
// null, and two names that differ only in letter case.
class JsonLookupTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = zf::Json_create(R"({"width": 200.75, "Name": "plate01", "flag": true, "one": 1,
      "text": "true", "nothing": null, "name": "second", "list": [7, 8, 9], "empty": {}})");
    // A failure here skips the test body, but TearDown still runs and passes null to Json_dispose,
    // which accepts it.
    ASSERT_NE(root_, nullptr);
  }
  void TearDown() override { zf::Json_dispose(root_); }
  zf::Json* root_ = nullptr;
};

// "Name" comes before "name", so "NAME" finds "plate01" and not "second". A name must match over
// its full length: neither the prefix "widt" nor the longer "width2" finds "width".
TEST_F(JsonLookupTest, FindsTheFirstMemberIgnoringLetterCase) {
  EXPECT_EQ(zf::Json_getItem(root_, "Width"), root_->child);
  EXPECT_STREQ(zf::Json_getString(root_, "NAME", "none"), "plate01");
  EXPECT_EQ(zf::Json_getItem(root_, "widt"), nullptr);
  EXPECT_EQ(zf::Json_getItem(root_, "width2"), nullptr);
  EXPECT_EQ(zf::Json_getItem(root_, "w@dth"), nullptr);  // '@' and '`' differ only in case bits
}

// The default stands in for an absent member only. A member of another type gives its own field:
// "flag" reads as the int 1, 200.75 is cut to 200, and the string of "one" is null rather than
// "fallback".
TEST_F(JsonLookupTest, TypedLookupsReadTheMemberOrTheDefault) {
  EXPECT_FLOAT_EQ(zf::Json_getFloat(root_, "width", -1.0f), 200.75f);
  EXPECT_EQ(zf::Json_getInt(root_, "width", -1), 200);
  EXPECT_EQ(zf::Json_getInt(root_, "flag", -1), 1);
  EXPECT_EQ(zf::Json_getInt(root_, "missing", -1), -1);
  EXPECT_FLOAT_EQ(zf::Json_getFloat(root_, "missing", 0.5f), 0.5f);
  EXPECT_STREQ(zf::Json_getString(root_, "missing", "fallback"), "fallback");
  EXPECT_EQ(zf::Json_getString(root_, "one", "fallback"), nullptr);
  EXPECT_EQ(zf::Json_getString(root_, "nothing", "fallback"), nullptr);
}

// A present member that is not true reads as false even when the default is true, so the default
// decides only for "missing".
TEST_F(JsonLookupTest, OnlyTheTrueTypeReadsAsTrue) {
  EXPECT_TRUE(zf::Json_getBool(root_, "flag", false));
  EXPECT_FALSE(zf::Json_getBool(root_, "one", true));
  EXPECT_FALSE(zf::Json_getBool(root_, "text", true));
  EXPECT_FALSE(zf::Json_getBool(root_, "nothing", true));
  EXPECT_TRUE(zf::Json_getBool(root_, "missing", true));
  EXPECT_FALSE(zf::Json_getBool(root_, "missing", false));
}

TEST_F(JsonLookupTest, CountsAndIndexesChildren) {
  const zf::Json* list = zf::Json_getItem(root_, "list");
  EXPECT_EQ(zf::Json_getSize(list), 3);
  // Members are counted as written, so "Name" and "name" are two of the nine.
  EXPECT_EQ(zf::Json_getSize(root_), 9);
  EXPECT_EQ(zf::Json_getSize(zf::Json_getItem(root_, "empty")), 0);
  EXPECT_EQ(zf::Json_getItemAt(list, 2)->valueInt, 9);
  EXPECT_EQ(zf::Json_getItemAt(list, 3), nullptr);
  EXPECT_EQ(zf::Json_getItemAt(list, -1), nullptr);
  // Array elements have no name: only a null name finds them.
  EXPECT_EQ(zf::Json_getItem(list, nullptr), list->child);
  EXPECT_EQ(zf::Json_getItem(root_, nullptr), nullptr);
}

// A null node acts like an empty one, so the result of a failed lookup can be passed straight to
// the next lookup.
TEST_F(JsonLookupTest, LookupsOnAMissingNodeGiveTheDefault) {
  const zf::Json* missing = zf::Json_getItem(root_, "missing");
  EXPECT_EQ(zf::Json_getSize(missing), 0);
  EXPECT_EQ(zf::Json_getItemAt(missing, 0), nullptr);
  EXPECT_EQ(zf::Json_getItem(missing, "x"), nullptr);
  EXPECT_EQ(zf::Json_getInt(missing, "x", 7), 7);
  EXPECT_TRUE(zf::Json_getBool(missing, "x", true));
}

// Puts all openings before all closings: depth 2 with "[" and "]" gives "[[]]". With an object
// opening the innermost member has no value, so such a text serves only where parsing stops
// earlier.
std::string nested(int depth, std::string_view open, std::string_view close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// The root counts as level one, so a chain of exactly Json_maxDepth nodes parses, and the walk
// along child links counts them all.
TEST(JsonReaderTest, NestingIsLimitedWithoutUsingTheStack) {
  zf::Json* deepest = zf::Json_create(nested(zf::Json_maxDepth, "[", "]").c_str());
  ASSERT_NE(deepest, nullptr);
  int depth = 0;
  for (const zf::Json* node = deepest; node; node = node->child) ++depth;
  EXPECT_EQ(depth, zf::Json_maxDepth);
  zf::Json_dispose(deepest);

  // The error is the first opening bracket beyond the limit. An array opening takes one byte, so
  // its offset is Json_maxDepth; an object opening with its key takes five, so it is five times
  // that. The million brackets are never closed, yet parsing stops at the limit and not at the end
  // of the text.
  struct {
    std::string text;
    std::ptrdiff_t errorOffset;
  } tooDeep[] = {
      {nested(zf::Json_maxDepth + 1, "[", "]"), zf::Json_maxDepth},
      {nested(zf::Json_maxDepth + 1, "{\"a\":", "}"), 5 * zf::Json_maxDepth},
      {std::string(1'000'000, '['), zf::Json_maxDepth},
  };
  for (const auto& c : tooDeep) {
    EXPECT_EQ(zf::Json_create(c.text.c_str()), nullptr);
    EXPECT_EQ(zf::Json_getError() - c.text.c_str(), c.errorOffset);
  }
}

// Disposing of a child must do nothing, whether it is the first or a later one, so the whole tree
// is compared afterwards and the root is still disposed of normally.
TEST(JsonReaderTest, DisposingSomethingOtherThanARootLeavesTheTreeAlone) {
  zf::Json* root = zf::Json_create(R"({"a": [1, 2], "b": "x"})");
  ASSERT_NE(root, nullptr);
  zf::Json_dispose(root->child);
  zf::Json_dispose(root->child->next);
  EXPECT_EQ(json_test::treeText(root), R"({"a":[1,2],"b":"x"})");
  zf::Json_dispose(root);
  zf::Json_dispose(nullptr);
}

// Only a live root is freed: neither bytes that look like a block header before some node nor a
// root disposed of already make one (the address sanitizer sees any read or free of them).
TEST(JsonReaderTest, OnlyALiveRootIsFreed) {
  struct LooksLikeABlock {
    void* next = nullptr;
    const void* owner = nullptr;
    zf::Json node{};
  } fake;
  // The field just before the node now points at the node, yet the struct lives on the stack, so
  // an attempt to free it would be an error.
  fake.owner = &fake.node;
  zf::Json_dispose(&fake.node);
  zf::Json* root = zf::Json_create("[1]");
  ASSERT_NE(root, nullptr);
  zf::Json_dispose(root);
  // The pointer is stale by now, so this call must return without reading through it.
  zf::Json_dispose(root);
}

// The error position belongs to the thread that parsed.
TEST(JsonErrorThreadTest, EachThreadSeesItsOwnErrorPosition) {
  // Each round checks that the error points into this thread's own text, at offset 3 for "[1,]"
  // and 5 for the object. With a shared position, the other thread could replace it between the
  // two calls. The loop ends at the first mismatch.
  auto parseFailing = [](const std::string& text, std::ptrdiff_t offset, bool* ok) {
    for (int i = 0; i < 2000 && *ok; ++i) {
      *ok = zf::Json_create(text.c_str()) == nullptr && zf::Json_getError() == text.c_str() + offset;
    }
  };
  std::string first = "[1,]", second = "{\"a\" 1}";
  bool firstOk = true, secondOk = true;
  std::thread other(parseFailing, std::cref(second), 5, &secondOk);
  parseFailing(first, 3, &firstOk);
  // The other thread writes secondOk, so it must be joined before the flag is read.
  other.join();
  EXPECT_TRUE(firstOk);
  EXPECT_TRUE(secondOk);
}

}  // namespace
