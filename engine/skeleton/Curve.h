#pragma once

#include <cstdint>

namespace engine::skeleton {

// How a value travels from one key to the next: straight, held until the next key, or along a
// cubic Bezier from (0, 0) to (1, 1) with control points (cx1, cy1) and (cx2, cy2), where x is
// the fraction of time between the keys and y the fraction of the value.
struct Curve {
  enum class Kind : std::uint8_t { Linear, Stepped, Bezier };

  Kind kind = Kind::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
  float samples[7] = {};  // Bezier: x at the parameters 1/8 ... 7/8, to start the solver close

  static Curve linear() { return {}; }
  static Curve stepped() { return {Kind::Stepped}; }
  // Control x values are clamped to [0, 1] so that time never runs backwards.
  static Curve bezier(float cx1, float cy1, float cx2, float cy2);

  // The value fraction at time fraction t in [0, 1].
  float apply(float t) const {
    if (kind == Kind::Linear) return t;
    return kind == Kind::Stepped ? 0.0f : solveBezier(t < 0 ? 0 : (t > 1 ? 1 : t));
  }

 private:
  float solveBezier(float t) const;
};

}  // namespace engine::skeleton
