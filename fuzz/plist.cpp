// Property-list reader: any bytes either parse or are rejected; what parses writes and reads back
// to the same value.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = (engine::Log::setSink([](auto, auto, auto, auto) {}), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto value = engine::Plist::parse(text);
  if (!value) return 0;
  auto again = engine::Plist::parse(engine::Plist::toXml(*value));
  if (!again || !(*again == *value)) {
    // NaN reals compare unequal to themselves; anything else is a writer or reader fault.
    if (!again || engine::Plist::toXml(*again) != engine::Plist::toXml(*value)) std::abort();
  }
  return 0;
}
