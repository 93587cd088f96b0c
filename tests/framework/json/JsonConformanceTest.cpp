/*
 * Runs the JSON reader over a folder of sample files whose first letter gives the verdict: y must
 * parse, n must fail, and for other letters either result will do. Files in the table of lenient
 * exceptions must parse although they start with n. Each resulting tree is walked and disposed of,
 * so that bad nodes or texts show up as well. A second test keeps the table in step with the
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "framework/json/Json.h"
#include "tests/framework/json/JsonTestSupport.h"

namespace {

// Invalid JSON that the reader accepts on purpose, and why.
const std::map<std::string, std::string> kLenientlyAccepted = {
    {"n_string_unterminated_root.json", "a string without its closing quote runs to the end"},
    {"n_string_invalid_escape.json", "a backslash before any other byte gives that byte"},
    {"n_string_raw_control_char.json", "bytes inside strings are not checked"},
    {"n_string_lone_surrogate.json", "a lone surrogate gives nothing"},
    {"n_string_short_unicode_escape.json", "fewer than four hex digits give nothing"},
    {"n_number_leading_zero.json", "one leading zero is skipped"},
    {"n_number_minus_only.json", "a minus sign without digits reads as -0"},
    {"n_number_exponent_without_digits.json", "an exponent may have no digits"},
    {"n_root_trailing_garbage.json", "text after the root value is ignored"},
    {"n_root_two_values.json", "text after the root value is ignored"},
    {"n_root_extra_close.json", "text after the root value is ignored"},
    {"n_root_literal_prefix.json", "keywords match as prefixes; text after the root is ignored"},
};

struct CorpusFile {
  std::string name;
  std::string bytes;
};

std::vector<CorpusFile> corpusFiles() {
  std::vector<CorpusFile> files;
  for (const auto& entry : std::filesystem::directory_iterator(MIBBO_SOURCE_DIR "/tests/data/json")) {
    // Binary mode hands the bytes over unchanged, without newline translation.
    std::ifstream in(entry.path(), std::ios::binary);
    files.push_back({entry.path().filename().string(),
                     std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
  }
  return files;
}

// Walks a tree the way a loader does, touching every node and text.
std::size_t visit(const zf::Json* node) {
  std::size_t bytes = 0;
  // Siblings are taken in a loop and only children by recursion, so a long array does not deepen
  // the stack.
  for (; node; node = node->next) {
    if (node->valueString) bytes += std::strlen(node->valueString);
    // Looks for the node's own name among its children. The outcome does not matter; the point is
    // to run the lookup on each named node.
    if (node->name) bytes += std::strlen(node->name) + (zf::Json_getItem(node, node->name) ? 1 : 0);
    bytes += visit(node->child);
  }
  return bytes;
}

TEST(JsonConformanceTest, AcceptsValidRejectsInvalidAndNeverCrashes) {
  std::vector<CorpusFile> files = corpusFiles();
  // Guards against a pass over a nearly empty folder.
  ASSERT_GT(files.size(), 60u);
  for (const CorpusFile& file : files) {
    json_test::GuardedBuffer input(file.bytes);
    zf::Json* root = zf::Json_create(input.data(), input.size());
    const char* error = zf::Json_getError();
    char kind = file.name[0];
    if (kind == 'y' || kLenientlyAccepted.count(file.name)) {
      EXPECT_NE(root, nullptr) << file.name;
    } else if (kind == 'n') {
      EXPECT_EQ(root, nullptr) << file.name;
      // The end itself is a valid position, because a text that stops too early fails just after
      // its last byte.
      EXPECT_TRUE(error >= input.data() && error <= input.data() + input.size()) << file.name;
    }
    // After a rejected text root is null, which the walk takes as an empty list.
    visit(root);
    zf::Json_dispose(root);
  }
}

TEST(JsonConformanceTest, EveryLenientExceptionNamesAnInvalidCase) {
  std::vector<CorpusFile> files = corpusFiles();
  for (const auto& [name, reason] : kLenientlyAccepted) {
    // An exception for a y file would have no effect, since those must parse anyway.
    EXPECT_EQ(name[0], 'n') << name;
    bool present = false;
    for (const CorpusFile& file : files) present = present || file.name == name;
    // Fails when a sample was renamed or removed but its exception stayed behind.
    EXPECT_TRUE(present) << name << " (" << reason << ")";
  }
}

}  // namespace
