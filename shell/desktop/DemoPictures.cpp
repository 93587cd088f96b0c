#include "DemoPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/base/Geometry.h"

namespace mibbo::desktop {
namespace {

using Shader = std::function<engine::Color4B(float x, float y)>;  // x, y in -1..1, y up

engine::Image paint(int size, const Shader& shader) {
  engine::Image image(size, size, {}, false);
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      const float x = (column + 0.5f) / size * 2 - 1;
      const float y = 1 - (row + 0.5f) / size * 2;
      image.setPixel(column, row, shader(x, y));
    }
  }
  return image;
}

std::uint8_t byte(float unit) { return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255)); }

// Coverage of an edge at distance d inside (positive) over about one pixel of a picture this size.
float edge(float inside, int size) { return std::clamp(inside * size / 2 + 0.5f, 0.0f, 1.0f); }

}  // namespace

engine::Image DemoPictures::softDot(int size) {
  return paint(size, [](float x, float y) {
    const float falloff = std::max(0.0f, 1 - std::hypot(x, y));
    return engine::Color4B{255, 255, 255, byte(falloff * falloff)};
  });
}

engine::Image DemoPictures::bubble(int size) {
  return paint(size, [size](float x, float y) {
    const float r = std::hypot(x, y);
    const float shade = r > 0.82f ? 0.55f : 1.0f;                               // the rim
    const float highlight = std::hypot(x + 0.35f, y - 0.35f) < 0.18f ? 1 : 0;  // upper left
    const float grey = std::min(1.0f, shade + highlight);
    return engine::Color4B{byte(grey), byte(grey), byte(grey), byte(edge(0.96f - r, size))};
  });
}

engine::Image DemoPictures::flower(int size) {
  return paint(size, [size](float x, float y) {
    // The outline in polar form: the radius swings between the petal tips and the gaps.
    const float angle = std::atan2(y, x) - engine::kPi / 2;
    const float sector = std::fmod(std::fabs(angle), 2 * engine::kPi / 5) / (2 * engine::kPi / 5);
    const float outline = 0.42f + 0.52f * std::fabs(1 - 2 * sector);
    return engine::Color4B{255, 255, 255, byte(edge(outline - std::hypot(x, y), size))};
  });
}

}  // namespace mibbo::desktop
