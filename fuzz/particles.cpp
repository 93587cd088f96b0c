// Feeds arbitrary bytes to the particle-file reading: the property list, the keys, and the
// embedded picture's base64 and compressed stream.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/ParticleFile.h"
#include "engine/scene/ParticleImageData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::setMinimumPriority(engine::LogPriority::Error);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)engine::ParticleImageData::decode(text);
  const auto dictionary = engine::Plist::parseDictionary(text, "fuzz");
  if (!dictionary) return 0;
  const engine::ParticleFileContent content = engine::ParticleFile::read(*dictionary, "fuzz");
  (void)engine::ParticleImageData::decode(content.textureImageData);
  engine::ParticleEmitter emitter(content.config);
  for (int i = 0; i < 5; ++i) emitter.update(0.25f, {});
  return 0;
}
