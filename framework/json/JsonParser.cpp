/*
 * Turns a bounded JSON text into a tree of Json nodes with a loop instead of recursion. parse()
 * hands one waiting node at a time to parseValue, which answers with the next node that needs a
 * value, or with null when the root is complete or an error was recorded. Nodes and decoded
 * strings come from one arena, so a finished tree is released as a whole and a failed one goes
 * with the parser.
 */
#include "framework/json/JsonParser.h"

#include <cstring>

#include "framework/json/JsonNumber.h"
#include "framework/json/JsonString.h"

namespace zf {

namespace {

Json* parentOf(const Json* container) { return reinterpret_cast<Json*>(container->valueString); }

bool startsWith(const char* p, const char* end, const char* keyword, std::size_t length) {
  return static_cast<std::size_t>(end - p) >= length && std::memcmp(p, keyword, length) == 0;
}

}  // namespace

JsonParser::JsonParser(const char* text, std::size_t length)
    : cursor_(text), end_(text + length), arena_(text, length) {}

Json* JsonParser::parse() {
  skipWhitespace();
  // The root must be the arena's first allocation, because the blocks are later found from its
  // address.
  Json* root = newNode();
  if (!root) return nullptr;
  // Each step parses the value of one node and yields the next node that waits for a value.
  for (Json* item = root; item;) item = parseValue(item);
  // The loop ends on null for success and for failure alike, so only failed_ tells them apart;
  // text after the root value is not examined.
  if (failed_) return nullptr;
  arena_.handOver();
  return root;
}

Json* JsonParser::parseValue(Json* item) {
  skipWhitespace();
  unsigned char c = peek();
  if (c == '{') return openContainer(item, Json_Object);
  if (c == '[') return openContainer(item, Json_Array);
  if (c == '"') {
    item->type = Json_String;
    item->valueString = parseString();
    return item->valueString ? afterValue(item) : nullptr;
  }
  if (c == '-' || (c >= '0' && c <= '9')) {
    parseNumber(item);
    return afterValue(item);
  }
  // A closing bracket lands here too, so the node made after the comma in [1,] makes the parse
  // fail.
  return parseKeyword(item) ? afterValue(item) : fail(cursor_);
}

// Keywords match as prefixes: the byte after one is judged by the enclosing container.
bool JsonParser::parseKeyword(Json* item) {
  if (startsWith(cursor_, end_, "null", 4)) {
    item->type = Json_NULL;
    cursor_ += 4;
  } else if (startsWith(cursor_, end_, "false", 5)) {
    item->type = Json_False;
    cursor_ += 5;
  } else if (startsWith(cursor_, end_, "true", 4)) {
    item->type = Json_True;
    item->valueInt = 1;
    cursor_ += 4;
  } else {
    return false;
  }
  return true;
}

void JsonParser::parseNumber(Json* item) {
  float value = 0.0f;
  cursor_ = readJsonNumber(cursor_, end_, &value);
  item->type = Json_Number;
  item->valueFloat = value;
  item->valueInt = truncateJsonNumber(value);
}

// At an opening quote. A string that is not closed runs to the end of the input.
char* JsonParser::parseString() {
  const char* body = cursor_ + 1;
  bool escaped = false;
  const char* stop = findJsonStringEnd(body, end_, &escaped);
  auto length = static_cast<std::size_t>(stop - body);
  auto* text = static_cast<char*>(arena_.allocate(length + 1, cursor_));
  if (!text) {
    failOutOfMemory();
    return nullptr;
  }
  if (escaped) {
    decodeJsonString(body, stop, text);
  } else {
    std::memcpy(text, body, length);
    text[length] = '\0';
  }
  cursor_ = (stop < end_ && *stop == '"') ? stop + 1 : stop;
  return text;
}

Json* JsonParser::openContainer(Json* item, int type) {
  if (depth_ == Json_maxDepth) return fail(cursor_);
  ++cursor_;
  item->type = type;
  skipWhitespace();
  // An empty container is never pushed: open_ and depth_ stay as they were.
  if (peek() == (type == Json_Object ? '}' : ']')) {
    ++cursor_;
    return afterValue(item);
  }
  item->valueString = reinterpret_cast<char*>(open_);
  open_ = item;
  ++depth_;
  Json* child = newNode();
  if (!child) return nullptr;
  item->child = child;
  return type == Json_Object ? startMember(child) : child;
}

// After the value of item: a comma starts its next sibling, a closing bracket ends the container.
Json* JsonParser::afterValue(Json* item) {
  // One value can finish several containers: after the 1 in [[1]] the first ] makes the inner
  // array the finished item, and the second ] does the same for the outer one.
  while (open_) {
    skipWhitespace();
    unsigned char c = peek();
    if (c == ',') {
      ++cursor_;
      Json* sibling = newNode();
      if (!sibling) return nullptr;
      item->next = sibling;
      sibling->prev = item;
      return open_->type == Json_Object ? startMember(sibling) : sibling;
    }
    if (c != (open_->type == Json_Object ? '}' : ']')) return fail(cursor_);
    ++cursor_;
    item = closeContainer();
  }
  return nullptr;
}

Json* JsonParser::closeContainer() {
  Json* closed = open_;
  open_ = parentOf(closed);
  // The borrowed field goes back to null, since a finished container must not show its parent as a
  // string.
  closed->valueString = nullptr;
  --depth_;
  return closed;
}

// Reads `"key" :` into item, which then waits for its value.
Json* JsonParser::startMember(Json* item) {
  skipWhitespace();
  if (peek() != '"') return fail(cursor_);
  item->name = parseString();
  if (!item->name) return nullptr;
  skipWhitespace();
  if (peek() != ':') return fail(cursor_);
  ++cursor_;
  return item;
}

Json* JsonParser::newNode() {
  auto* node = static_cast<Json*>(arena_.allocate(sizeof(Json), cursor_));
  if (!node) return failOutOfMemory();
  *node = Json{};
  return node;
}

Json* JsonParser::fail(const char* at) {
  failed_ = true;
  error_ = at;
  return nullptr;
}

Json* JsonParser::failOutOfMemory() {
  failed_ = true;
  error_ = nullptr;
  return nullptr;
}

}  // namespace zf
