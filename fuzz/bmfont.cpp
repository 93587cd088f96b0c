// Feeds arbitrary bytes to the .fnt reader and lays out a text with every font it accepts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/BMFontLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::setMinimumPriority(engine::LogPriority::Error);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto font = engine::BMFontConfiguration::parse(text);
  if (!font) return 0;
  const auto layout = engine::BMFontLayout::layout(*font, U"Mibbo 12\nAV Wa", engine::TextHAlignment::Center, 40);
  (void)layout;
  return 0;
}
