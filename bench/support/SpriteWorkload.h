#pragma once

// The sprite workload that bench_sprites draws in every way it compares: 32 x 32 sprites on a
// 1024 x 768 target, drifting a little every frame, in one of five texture patterns.
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace mibbo::bench {

constexpr int kWidth = 1024, kHeight = 768, kSprite = 32, kAtlasFrames = 64;

struct Pattern {
  bool atlas;     // frames of one 256 x 256 picture
  int runLength;  // sprites per texture before switching to the other one; 0: one texture
};
constexpr Pattern kPatterns[] = {{false, 0}, {true, 0}, {false, 1}, {false, 16}, {false, 256}};

inline int runsFor(const Pattern& p, int sprites) {
  return p.runLength == 0 ? 1 : (sprites + p.runLength - 1) / p.runLength;
}
inline int textureOf(const Pattern& p, int i) { return p.runLength == 0 ? 0 : (i / p.runLength) % 2; }
inline engine::Rect frameRect(const Pattern& p, int i) {
  if (!p.atlas) return {0, 0, kSprite, kSprite};
  int f = i % kAtlasFrames;
  return {static_cast<float>(f % 8 * kSprite), static_cast<float>(f / 8 * kSprite), kSprite, kSprite};
}
// Where sprite i is at frame t (its bottom-left corner, y up): spread over the screen, drifting.
inline engine::Vec2 placeOf(int i, int t) {
  int x = (i * 37 + t * 3) % (kWidth - kSprite), y = (i * 91 + t * 2) % (kHeight - kSprite);
  return {static_cast<float>(x), static_cast<float>(y)};
}

// A square picture of one colour with some translucent pixels (some blending work).
inline engine::Image picture(int size, engine::Color4B color) {
  engine::Image image(size, size, {}, false);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      auto alpha = static_cast<std::uint8_t>((x + y) % 7 ? color.a : 128);
      image.setPixel(x, y, {color.r, color.g, color.b, alpha});
    }
  return image;
}

// The three pictures every way draws: two sprite textures (red, blue) and the atlas (green).
inline engine::Image spritePicture(int which) {
  return which == 0 ? picture(kSprite, {255, 0, 0, 255}) : picture(kSprite, {0, 0, 255, 255});
}
inline engine::Image atlasPicture() { return picture(8 * kSprite, {0, 255, 0, 255}); }

}  // namespace mibbo::bench
