#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {
class Image;
class RenderTexture;
class Sprite;
}  // namespace engine

// Off-screen copies of pictures that a brush erases where it passes (the laser's spots, the sponge's
// dirt). A copy is a render texture shown in place of its picture; the brush, drawn into it with the
// erasing blend function, clears the copy's pixels under its opaque pixels. A copy is clear once
// nearly all of its pixels are erased: red, green and blue all zero, so the transparent corners of a
// round picture count as clear from the start.
class PictureEraser {
 public:
  static constexpr double kClearShare = 0.95;

  // Draws picture into copy over its whole size: the picture is left at (0, 0) with anchor (0, 0),
  // drawing with the premultiplied blend function.
  static void drawInto(engine::RenderTexture* copy, engine::Sprite* picture);
  // Draws brush (its position in copy's parent space) into copy at the given scale, shown only while
  // drawn, with the erasing blend function; the brush keeps its place, scale and visibility.
  // Answers whether the brush's rectangle met the copy (only then can pixels have changed).
  static bool erase(engine::RenderTexture* copy, engine::Sprite* brush, float scale);
  // Reads the copy back from the GL (a pipeline stall) and tests it.
  static bool isClear(engine::RenderTexture* copy, double share = kClearShare);
  // Whether at least share of the image's pixels have red, green and blue all zero.
  static bool isClear(const engine::Image& image, double share = kClearShare);
  // The copy's rectangle in its parent's space (its picture is centred on its position).
  static engine::Rect rectInParent(const engine::RenderTexture* copy);
  static engine::Rect worldRect(const engine::RenderTexture* copy);
};
