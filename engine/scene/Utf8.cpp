#include "engine/scene/Utf8.h"

namespace engine {
namespace {

struct Lead {
  int length;         // bytes of the sequence, 0 for a byte that cannot start one
  char32_t bits;      // the payload bits of the lead byte
  char32_t smallest;  // shorter sequences must be used below this value
};

Lead leadOf(unsigned char byte) {
  if (byte < 0x80) return {1, byte, 0};
  if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1Fu, 0x80};
  if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0Fu, 0x800};
  if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07u, 0x10000};
  return {0, 0, 0};
}

bool isValidCodePoint(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Decodes the sequence at text[at]; sets `length` to the bytes used (at least one).
char32_t decodeAt(std::string_view text, std::size_t at, std::size_t& length) {
  const Lead lead = leadOf(static_cast<unsigned char>(text[at]));
  length = 1;
  if (lead.length == 0 || at + lead.length > text.size()) return Utf8::kReplacement;
  char32_t value = lead.bits;
  for (int i = 1; i < lead.length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if ((byte & 0xC0) != 0x80) return Utf8::kReplacement;
    value = (value << 6) | (byte & 0x3Fu);
  }
  if (value < lead.smallest || !isValidCodePoint(value)) return Utf8::kReplacement;
  length = static_cast<std::size_t>(lead.length);
  return value;
}

}  // namespace

std::u32string Utf8::decode(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
    result.push_back(decodeAt(text, at, length));
  }
  return result;
}

std::string Utf8::encode(std::u32string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char32_t c : text) {
    if (!isValidCodePoint(c)) c = kReplacement;
    if (c < 0x80) {
      result.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      result.push_back(static_cast<char>(0xC0 | (c >> 6)));
      result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      result.push_back(static_cast<char>(0xE0 | (c >> 12)));
      result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      result.push_back(static_cast<char>(0xF0 | (c >> 18)));
      result.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return result;
}

}  // namespace engine
