#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The picture embedded in a particle file ("textureImageData"): base64 text of a gzip- or
// zlib-compressed image file (or of the image file itself). Whitespace in the text is skipped.
class ParticleImageData {
 public:
  static constexpr std::size_t kMaxImageBytes = 16 * 1024 * 1024;

  // The image file's bytes; none for malformed base64, a broken stream or more than the limit.
  static std::optional<std::vector<std::uint8_t>> decode(std::string_view base64);
  static std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);
  static std::optional<std::vector<std::uint8_t>> inflate(const std::vector<std::uint8_t>& compressed);
};

}  // namespace engine
