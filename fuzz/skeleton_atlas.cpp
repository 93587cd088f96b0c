// Reads arbitrary bytes as a text texture atlas and places an attachment on every region.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"

// The input decides how many regions there are and what they are called; an atlas that cannot be
// read ends the run with 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace engine::skeleton;
  engine::Log::setMinimumPriority(engine::LogPriority::Error);
  int pages = 0;
  // The page callback answers false for the first page (pages becomes 1) and true for the second
  // if its width is not negative, so one input with two pages takes both paths.
  const engine::RefPtr<Atlas> atlas =
      Atlas::read(std::string_view(reinterpret_cast<const char*>(bytes), size), "dir",
                  [&](AtlasPage& page) { return ++pages % 2 == 0 && page.width >= 0; });
  if (!atlas) return 0;
  for (const auto& region : atlas->regions()) {
    RegionAttachment attachment(region->name);
    attachment.width = 10, attachment.height = 20, attachment.rotation = 30;
    // Looked up by name instead of using region directly, so findRegion also runs on names taken
    // from the input.
    attachment.setRegion(atlas->findRegion(region->name));
    attachment.updateOffset();
  }
  return 0;
}
