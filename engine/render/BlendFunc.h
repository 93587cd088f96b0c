#pragma once

#include <cstdint>

namespace engine {

// A factor of the blend function. The values are GL's numbers for them, which is also how
// particle files store a factor. Two bytes each, like the equation's one, keep a sprite small.
enum class BlendFactor : std::uint16_t {
  Zero = 0,
  One = 1,
  SrcColor = 0x0300,
  OneMinusSrcColor = 0x0301,
  SrcAlpha = 0x0302,
  OneMinusSrcAlpha = 0x0303,
  DstAlpha = 0x0304,
  OneMinusDstAlpha = 0x0305,
  DstColor = 0x0306,
  OneMinusDstColor = 0x0307,
  SrcAlphaSaturate = 0x0308,
};

// Whether a stored number names one of the factors above.
constexpr bool isBlendFactor(std::int64_t number) {
  return number == 0 || number == 1 || (number >= 0x0300 && number <= 0x0308);
}

// Source and destination factors of the blend function.
struct BlendFunc {
  BlendFactor src = BlendFactor::One;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

  constexpr bool operator==(const BlendFunc&) const = default;

  // Premultiplied-alpha pictures: every texture of the engine.
  static constexpr BlendFunc premultiplied() {
    return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
  }
  // Straight-alpha colours: colour layers.
  static constexpr BlendFunc straightAlpha() {
    return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
  }
  // Adds light: particles.
  static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
  // Removes what lies below in proportion to the source alpha: erasing in a render texture.
  static constexpr BlendFunc erase() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }
  static constexpr BlendFunc opaque() { return {BlendFactor::One, BlendFactor::Zero}; }
};

enum class BlendEquation : std::uint8_t { Add, Subtract, ReverseSubtract };

}  // namespace engine
