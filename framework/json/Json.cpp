/*
 * Puts a C-style interface over the parser and its arena: parsing yields a root node, lookups walk
 * the linked children, and disposing the root returns the memory. Failure positions are kept per
 * thread, while the allocation functions are shared by all threads. The typed getters all rest on
 * Json_getItem.
 */
#include "framework/json/Json.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "framework/json/JsonArena.h"
#include "framework/json/JsonParser.h"

namespace zf {

namespace {

// Per thread, so that the layout preloader's worker and the main thread each see their own.
thread_local const char* t_error = nullptr;

void* standardMalloc(std::size_t size) { return std::malloc(size); }
void standardFree(void* pointer) { std::free(pointer); }

// Each pointer is atomic by itself, but the two are not switched as a pair.
std::atomic<JsonMallocFunction> g_malloc{&standardMalloc};
std::atomic<JsonFreeFunction> g_free{&standardFree};

// Touches A to Z alone, so the bytes of multi-byte UTF-8 characters are compared exactly.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool namesEqual(const char* a, const char* b) {
  if (!a || !b) return a == b;
  for (; *a && lowerAscii(*a) == lowerAscii(*b); ++a, ++b) {
  }
  // Also settles unequal lengths: "Ab" against "abc" stops at the first text's NUL, which differs
  // from 'c'. A null name equals another null, not an empty text.
  return lowerAscii(*a) == lowerAscii(*b);
}

}  // namespace

Json* Json_create(const char* text) {
  if (!text) {
    t_error = nullptr;
    return nullptr;
  }
  return Json_create(text, std::strlen(text));
}

Json* Json_create(const char* text, std::size_t length) {
  // Cleared first, so an earlier failure does not show through after a success.
  t_error = nullptr;
  if (!text) return nullptr;
  JsonParser parser(text, length);
  Json* root = parser.parse();
  if (!root) t_error = parser.errorPosition();
  return root;
}

void Json_dispose(Json* root) {
  if (!root) return;
  if (!JsonArena::freeBlocksOf(root)) MB_LOGW("Json", "Json_dispose: %s", "not the root of a tree");
}

const char* Json_getError() { return t_error; }

int Json_getSize(const Json* node) {
  int size = 0;
  for (const Json* child = node ? node->child : nullptr; child; child = child->next) ++size;
  return size;
}

// Walks from the first child, so looping over indices costs quadratic time; following next is
// cheaper. An index past the end gives null.
Json* Json_getItemAt(const Json* node, int index) {
  if (!node || index < 0) return nullptr;
  Json* child = node->child;
  for (; child && index > 0; --index) child = child->next;
  return child;
}

Json* Json_getItem(const Json* node, const char* name) {
  for (Json* child = node ? node->child : nullptr; child; child = child->next) {
    if (namesEqual(child->name, name)) return child;
  }
  return nullptr;
}

const char* Json_getString(const Json* node, const char* name, const char* defaultValue) {
  const Json* item = Json_getItem(node, name);
  // The default covers a missing child, not a wrong type: for {"a":5}, asking for "a" gives null.
  return item ? item->valueString : defaultValue;
}

float Json_getFloat(const Json* node, const char* name, float defaultValue) {
  const Json* item = Json_getItem(node, name);
  return item ? item->valueFloat : defaultValue;
}

int Json_getInt(const Json* node, const char* name, int defaultValue) {
  const Json* item = Json_getItem(node, name);
  return item ? item->valueInt : defaultValue;
}

bool Json_getBool(const Json* node, const char* name, bool defaultValue) {
  const Json* item = Json_getItem(node, name);
  return item ? item->type == Json_True : defaultValue;
}

void* _malloc(std::size_t size) { return g_malloc.load(std::memory_order_relaxed)(size); }

void* _calloc(std::size_t count, std::size_t size) {
  // Compares by division because the product itself could wrap; the test for zero keeps the
  // division valid.
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  void* memory = _malloc(count * size);
  if (memory) std::memset(memory, 0, count * size);
  return memory;
}

void _free(void* pointer) { g_free.load(std::memory_order_relaxed)(pointer); }

// Null restores the standard function.
void _setMalloc(JsonMallocFunction function) {
  g_malloc.store(function ? function : &standardMalloc, std::memory_order_relaxed);
}

void _setFree(JsonFreeFunction function) {
  g_free.store(function ? function : &standardFree, std::memory_order_relaxed);
}

}  // namespace zf
