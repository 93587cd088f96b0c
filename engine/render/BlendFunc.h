#pragma once

#include "engine/render/GL.h"

namespace engine {

// Source and destination factors of the blend function.
struct BlendFunc {
  GLenum src = GL_ONE;
  GLenum dst = GL_ONE_MINUS_SRC_ALPHA;

  constexpr bool operator==(const BlendFunc&) const = default;

  // Premultiplied-alpha pictures: every texture of the engine.
  static constexpr BlendFunc premultiplied() { return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}; }
  // Straight-alpha colours: colour layers.
  static constexpr BlendFunc straightAlpha() { return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}; }
  // Adds light: particles.
  static constexpr BlendFunc additive() { return {GL_SRC_ALPHA, GL_ONE}; }
  // Removes what lies below in proportion to the source alpha: erasing in a render texture.
  static constexpr BlendFunc erase() { return {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}; }
  static constexpr BlendFunc opaque() { return {GL_ONE, GL_ZERO}; }
};

enum class BlendEquation { Add, Subtract, ReverseSubtract };

}  // namespace engine
