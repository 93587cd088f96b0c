#pragma once

#include <cstdint>

#include "engine/base/Color.h"

namespace engine {

// The renderer's one vertex layout: world position in design units, premultiplied colour,
// texture coordinates (0..1, v = 0 at the top row of the picture).
struct Vertex {
  float x = 0, y = 0;
  Color4B color;
  float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 20);

// Four corners of a sprite; drawn as the triangles (bl, br, tl) and (tl, br, tr).
struct Quad {
  Vertex bl, br, tl, tr;
};

// A vertex colour from a node's colour and opacity, for premultiplied textures.
constexpr Color4B premultipliedColor(Color3B color, std::uint8_t opacity) {
  auto scale = [opacity](std::uint8_t c) {
    return static_cast<std::uint8_t>((c * opacity + 127) / 255);
  };
  return {scale(color.r), scale(color.g), scale(color.b), opacity};
}

}  // namespace engine
