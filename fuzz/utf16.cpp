// Any bytes, read as UTF-8 and as UTF-16, convert to valid text that converts back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Utf16.h"

namespace {

void requireStable(const std::string& utf8) {
  if (Utf16::toUtf8(Utf16::toUtf16(utf8)) != utf8) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  requireStable(Utf16::toUtf8(Utf16::toUtf16(bytes)));
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  const std::string converted = Utf16::toUtf8(units);
  requireStable(converted);
  if (Utf16::toUtf16(converted).size() > units.size()) std::abort();  // never longer than the input
  return 0;
}
