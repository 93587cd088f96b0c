#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/json/Json.h"

namespace json_test {

// A compact text of a tree: {key:value,...}, [value,...], numbers as "%.9g" of valueFloat, strings
// quoted with non-printable bytes as \xNN. It also checks the links and the fields that must be
// empty for each type, and names what is wrong instead of the value.
inline std::string treeText(const zf::Json* node);

inline void appendQuoted(std::string& out, const char* text) {
  out += '"';
  for (const char* p = text; *p; ++p) {
    auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x20 || byte >= 0x7F || byte == '"' || byte == '\\') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    } else {
      out += static_cast<char>(byte);
    }
  }
  out += '"';
}

inline std::string fieldFaults(const zf::Json* node) {
  bool container = node->type == zf::Json_Array || node->type == zf::Json_Object;
  if (!container && node->child) return "<child on a scalar>";
  if ((node->type == zf::Json_String) != (node->valueString != nullptr)) return "<valueString>";
  if (node->type != zf::Json_Number && node->valueFloat != 0.0f) return "<valueFloat>";
  int expectedInt = node->type == zf::Json_True ? 1 : 0;
  if (node->type != zf::Json_Number && node->valueInt != expectedInt) return "<valueInt>";
  return "";
}

inline std::string childrenText(const zf::Json* node, bool named) {
  std::string out;
  const zf::Json* previous = nullptr;
  for (const zf::Json* child = node->child; child; previous = child, child = child->next) {
    if (child->prev != previous) return "<prev link>";
    if (named != (child->name != nullptr)) return "<name>";
    if (previous) out += ',';
    if (named) {
      appendQuoted(out, child->name);
      out += ':';
    }
    out += treeText(child);
  }
  return out;
}

inline std::string treeText(const zf::Json* node) {
  if (!node) return "<null>";
  std::string faults = fieldFaults(node);
  if (!faults.empty()) return faults;
  switch (node->type) {
    case zf::Json_False: return "false";
    case zf::Json_True: return "true";
    case zf::Json_NULL: return "null";
    case zf::Json_Number: {
      char number[32];
      std::snprintf(number, sizeof number, "%.9g", static_cast<double>(node->valueFloat));
      return number;
    }
    case zf::Json_String: {
      std::string out;
      appendQuoted(out, node->valueString);
      return out;
    }
    case zf::Json_Array: return "[" + childrenText(node, false) + "]";
    case zf::Json_Object: return "{" + childrenText(node, true) + "}";
    default: return "<type " + std::to_string(node->type) + ">";
  }
}

// Bytes placed so that the last one is the last readable byte before an inaccessible page: reading
// one byte past the end faults, in every build and not only under AddressSanitizer.
class GuardedBuffer {
 public:
  explicit GuardedBuffer(std::string_view bytes) {
    std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t dataPages = (bytes.size() + page - 1) / page + 1;
    length_ = (dataPages + 1) * page;
    void* mapped = mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    mapping_ = static_cast<char*>(mapped);
    char* guard = mapping_ + dataPages * page;
    mprotect(guard, page, PROT_NONE);
    data_ = guard - bytes.size();
    if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
    size_ = bytes.size();
  }
  ~GuardedBuffer() { munmap(mapping_, length_); }
  GuardedBuffer(const GuardedBuffer&) = delete;
  GuardedBuffer& operator=(const GuardedBuffer&) = delete;

  const char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  char* mapping_ = nullptr;
  std::size_t length_ = 0;
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

// Parses, renders the tree (or "error at N", the offset of the error position) and disposes it.
inline std::string parseText(const char* text, std::size_t length) {
  zf::Json* root = zf::Json_create(text, length);
  if (!root) {
    const char* error = zf::Json_getError();
    return error ? "error at " + std::to_string(error - text) : "out of memory";
  }
  std::string out = treeText(root);
  zf::Json_dispose(root);
  return out;
}

inline std::string parseText(std::string_view text) { return parseText(text.data(), text.size()); }

}  // namespace json_test
