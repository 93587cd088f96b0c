#pragma once

#include <cstddef>

// A small, lenient JSON reader for the UI editor's layout files. It parses a whole text into a
// tree of fixed-size nodes in one pass and offers lookups by key with defaults. There is no writer.
// Grammar and leniency: docs/formats/json-reader.md.
namespace zf {

enum JsonType : int {
  Json_False = 0,
  Json_True = 1,
  Json_NULL = 2,
  Json_Number = 3,
  Json_String = 4,
  Json_Array = 5,
  Json_Object = 6,
};

// One node of a parsed tree. The whole tree, its strings included, lives in memory owned by the
// root; it is released by Json_dispose(root).
struct Json {
  Json* next;          // next sibling in an array or object
  Json* prev;          // previous sibling
  Json* child;         // first child of an array or object
  int type;            // a JsonType
  char* valueString;   // UTF-8 text of a string value, null for other types
  int valueInt;        // numbers: valueFloat truncated toward zero (saturated); 1 for true; else 0
  float valueFloat;    // numbers only, else 0
  char* name;          // the key of an object member, else null
};

// Containers nested deeper than this fail the parse (the error points at the opening bracket).
inline constexpr int Json_maxDepth = 10000;

// Parses NUL-terminated text. Null on failure; Json_getError() then tells where.
Json* Json_create(const char* text);
// Parses at most length bytes: the text ends at the bound or at a NUL byte, whichever comes first,
// and nothing past text + length is ever read.
Json* Json_create(const char* text, std::size_t length);
// Frees a whole tree; pass the root (other nodes are owned by their root and are left alone).
void Json_dispose(Json* root);
// Where the last parse of this thread stopped on failure (points into its input), or null when it
// succeeded or ran out of memory.
const char* Json_getError();

// Lookups. A null node has no children.
int Json_getSize(const Json* node);
Json* Json_getItemAt(const Json* node, int index);
// The first child whose name equals name ignoring ASCII letter case; a null name matches only a
// child without a name.
Json* Json_getItem(const Json* node, const char* name);
// Each gives the child's field when the child exists (null text for a child that is not a string),
// else the default.
const char* Json_getString(const Json* node, const char* name, const char* defaultValue);
float Json_getFloat(const Json* node, const char* name, float defaultValue);
int Json_getInt(const Json* node, const char* name, int defaultValue);
// True exactly when the child is of type true (a number 1 or a string "true" gives false).
bool Json_getBool(const Json* node, const char* name, bool defaultValue);

// Memory of the reader, through a replaceable pair of functions (default: std::malloc, std::free).
// Replace them only while no tree is alive and no parse is running.
using JsonMallocFunction = void* (*)(std::size_t size);
using JsonFreeFunction = void (*)(void* pointer);
void* _malloc(std::size_t size);
void* _calloc(std::size_t count, std::size_t size);  // zero-filled; null when count x size overflows
void _free(void* pointer);
void _setMalloc(JsonMallocFunction function);
void _setFree(JsonFreeFunction function);

// The whole file through the engine's file utilities (resource name or path), allocated with
// _malloc and owned by the caller (_free it). *length gets the byte count. A NUL byte follows the
// data (not counted) so that the buffer can also be parsed as terminated text. Null and
// *length = 0 when the file cannot be read.
char* _Util_readFile(const char* path, int* length);

}  // namespace zf
