/*
 * Checks how the JSON reader uses memory by routing its malloc and free through counters. The
 * fixture installs the hooks and resets the counts; the tests then compare the number of
 * allocations and releases after successful, malformed and starved parses. Balanced counts mean
 * that no block was leaked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/support/LayoutCorpus.h"
#include "framework/json/Json.h"

namespace {

// Counts what the reader asks of its replaceable memory functions; can be told to fail.
struct CountingMemory {
  static inline int mallocs = 0;
  static inline int frees = 0;
  static inline int failFromMalloc = -1;  // the first malloc (0-based) that fails; -1: none

  static void* allocate(std::size_t size) {
    // A refused request is not counted, so once the limit is reached all later ones fail too. With
    // 1, the first call succeeds and the rest return null.
    if (failFromMalloc >= 0 && mallocs >= failFromMalloc) return nullptr;
    ++mallocs;
    return std::malloc(size);
  }
  static void release(void* pointer) {
    // Releasing null is not counted, or the frees could exceed the mallocs.
    if (pointer) ++frees;
    std::free(pointer);
  }
};

class JsonMemoryTest : public testing::Test {
 protected:
  void SetUp() override {
    CountingMemory::mallocs = CountingMemory::frees = 0;
    CountingMemory::failFromMalloc = -1;
    zf::_setMalloc(&CountingMemory::allocate);
    zf::_setFree(&CountingMemory::release);
  }
  void TearDown() override {
    // The hooks outlive the fixture object, so they must not stay on the counters.
    zf::_setMalloc(nullptr);
    zf::_setFree(nullptr);
  }
};

// Dense input: about 28 bytes of nodes per byte of text, beyond what a first block is sized for.
std::string denseArray(std::size_t elements) {
  std::string text = "[0";
  for (std::size_t i = 1; i < elements; ++i) text += ",0";
  return text + "]";
}

TEST_F(JsonMemoryTest, AllocatesAtMostOnceFor64KiBOfLayout) {
  for (const auto& file : mibbo_corpus::layoutCorpus()) {
    CountingMemory::mallocs = CountingMemory::frees = 0;
    zf::Json* root = zf::Json_create(file.text.data(), file.text.size());
    ASSERT_NE(root, nullptr) << file.name;
    // Rounds up: 65536 bytes allow one allocation, 65537 allow two.
    int allowed = static_cast<int>((file.text.size() + 65535) / 65536);
    EXPECT_LE(CountingMemory::mallocs, allowed) << file.name;
    zf::Json_dispose(root);
    EXPECT_EQ(CountingMemory::frees, CountingMemory::mallocs) << file.name;
  }
}

TEST_F(JsonMemoryTest, FreesEveryBlockAfterSuccessAndAfterFailure) {
  std::string dense = denseArray(100'000);
  // Swaps the final bracket for a brace, so parsing fails at the last byte, when all 100000
  // elements have been read and several blocks are in use.
  std::string broken = dense.substr(0, dense.size() - 1) + "}";
  zf::Json* root = zf::Json_create(dense.c_str());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(zf::Json_getSize(root), 100'000);
  EXPECT_GT(CountingMemory::mallocs, 1);
  zf::Json_dispose(root);
  EXPECT_EQ(zf::Json_create(broken.c_str()), nullptr);
  EXPECT_EQ(zf::Json_getError(), broken.c_str() + broken.size() - 1);
  // The failed parse returned no root to dispose of, so it must have released its blocks itself.
  EXPECT_EQ(CountingMemory::frees, CountingMemory::mallocs);
}

TEST_F(JsonMemoryTest, RunningOutOfMemoryFailsWithoutAnErrorPosition) {
  std::string dense = denseArray(100'000);
  // 0 refuses the very first block; 1 refuses the next one, while the first is already held.
  for (int failFrom : {0, 1}) {
    CountingMemory::mallocs = CountingMemory::frees = 0;
    CountingMemory::failFromMalloc = failFrom;
    EXPECT_EQ(zf::Json_create(dense.c_str()), nullptr) << failFrom;
    // A null position is what tells lack of memory from a syntax error.
    EXPECT_EQ(zf::Json_getError(), nullptr) << failFrom;
    EXPECT_EQ(CountingMemory::frees, CountingMemory::mallocs) << failFrom;
  }
}

TEST_F(JsonMemoryTest, CallocZeroFillsAndRefusesAnOverflowingSize) {
  auto* bytes = static_cast<unsigned char*>(zf::_calloc(16, 4));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(bytes[i], 0);
  zf::_free(bytes);
  EXPECT_EQ(zf::_calloc(SIZE_MAX / 2, 4), nullptr);
  // The counter goes up even if std::malloc fails, so equal counts also show that the overflowing
  // size was refused before any allocation.
  EXPECT_EQ(CountingMemory::frees, CountingMemory::mallocs);
}

}  // namespace
