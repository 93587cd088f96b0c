#pragma once

#include <cstdint>

namespace engine::skeleton {

// How a value travels from one key to the next: straight, held until the next key, or along a
// cubic Bezier from (0, 0) to (1, 1) with control points (cx1, cy1) and (cx2, cy2), where x is
// the fraction of time between the keys and y the fraction of the value.
struct Curve {
  enum class Kind : std::uint8_t { Linear, Stepped, Bezier };
  static constexpr int kTableSegments = 32;

  Kind kind = Kind::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
  // Bezier: the parameter u with x(u) = i / kTableSegments. x is monotonic, so the two entries
  // around a time fraction bracket its parameter, and a guess between them is close.
  float parameters[kTableSegments + 1] = {};
  // Plain Newton steps from the table's guess that reach float precision, chosen by how steep x
  // stays (a flat stretch slows Newton down); 0: steps kept in the bracket until they converge.
  std::uint8_t newtonSteps = 0;

  static Curve linear() { return {}; }
  static Curve stepped() { return {Kind::Stepped}; }
  // Control x values are clamped to [0, 1] so that time never runs backwards.
  static Curve bezier(float cx1, float cy1, float cx2, float cy2);

  // The value fraction at time fraction t in [0, 1].
  float apply(float t) const {
    if (kind == Kind::Linear) return t;
    return kind == Kind::Stepped ? 0.0f : solveBezier(t < 0 ? 0 : (t > 1 ? 1 : t));
  }
  // y at x = t for t in [0, 1], found without the table (bisection to float precision).
  float solveExactly(float t) const;

 private:
  float solveBezier(float t) const;
  float solveInBracket(float t, float low, float high, float u) const;
  float parameterByBisection(float t) const;
};

}  // namespace engine::skeleton
