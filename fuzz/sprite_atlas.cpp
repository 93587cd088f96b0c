// Property-list atlases: any bytes through the plist reader and the frame reader of the sprite
// frame cache, which must neither crash nor read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/render/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = [] {
    engine::Log::setSink([](engine::LogPriority, engine::LogId, std::string_view, std::string_view) {});
    return true;
  }();
  (void)quiet;
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  if (auto atlas = engine::Plist::parseDictionary(xml, "fuzz"))
    engine::SpriteFrameCache::readAtlasFrames(*atlas);
  return 0;
}
