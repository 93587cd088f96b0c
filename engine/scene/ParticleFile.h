#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/ParticleConfig.h"

namespace engine {

class PlistDictionary;

// What a particle property list holds (see docs/formats/particles.md).
struct ParticleFileContent {
  ParticleConfig config;
  Vec2 sourcePosition;             // where the file places the emitter
  std::optional<int> positionType;  // 0 free, 1 relative, 2 grouped; absent in most files
  std::string textureImageData;    // base64 of the embedded picture, "" when there is none
};

// Reads the keys of the common particle-designer export. Missing keys read as 0; values out of
// range are brought into it (with a log line naming `origin`).
class ParticleFile {
 public:
  static constexpr int kMaxParticles = 10000;

  static ParticleFileContent read(const PlistDictionary& dictionary, const std::string& origin);
};

}  // namespace engine
