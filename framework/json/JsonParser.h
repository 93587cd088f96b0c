#pragma once

#include <cstddef>

#include "framework/json/Json.h"
#include "framework/json/JsonArena.h"

namespace zf {

// Builds one tree from a bounded text in a single pass without recursion: while a container is
// open, its valueString (always null for containers) holds the container it is nested in.
class JsonParser {
 public:
  JsonParser(const char* text, std::size_t length);

  // The root, owned by the caller (Json_dispose), or null on failure.
  Json* parse();
  // Where the parse stopped on failure; null when it ran out of memory.
  const char* errorPosition() const { return error_; }

 private:
  // The byte at the cursor, 0 at the end of the input.
  unsigned char peek() const { return cursor_ < end_ ? static_cast<unsigned char>(*cursor_) : 0; }
  void skipWhitespace() {
    while (cursor_ < end_ && static_cast<unsigned char>(*cursor_ - 1) < 32) ++cursor_;
  }

  Json* parseValue(Json* item);
  Json* afterValue(Json* item);
  Json* openContainer(Json* item, int type);
  Json* closeContainer();
  Json* startMember(Json* item);
  bool parseKeyword(Json* item);
  void parseNumber(Json* item);
  char* parseString();
  Json* newNode();
  Json* fail(const char* at);
  Json* failOutOfMemory();

  const char* cursor_;
  const char* end_;
  JsonArena arena_;
  Json* open_ = nullptr;  // innermost open container
  int depth_ = 0;         // containers open
  bool failed_ = false;
  const char* error_ = nullptr;
};

}  // namespace zf
