/*
 * Value types for 2D arithmetic: vectors, sizes, rectangles and affine transforms. They hold plain
 * floats, own nothing and cache nothing, so a rectangle's far edges are worked out from origin and
 * size on each call. A typical path builds transforms, joins them with concat, then maps points
 * with apply or directions with applyToVector.
 */
#pragma once

#include <cmath>

namespace engine {

// Points and vectors in design units (or pixels where a function says so).
struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison: results of different roundings can differ in the last bit, which is why
  // fuzzyEquals takes a tolerance.
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::hypot(x, y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  // Signed area spanned by the two vectors: (1, 0) cross (0, 1) is 1, the reverse order gives -1,
  // and parallel vectors give 0.
  constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
  Vec2 normalized() const;
  float angle() const { return std::atan2(y, x); }  // radians from the x axis
  Vec2 rotated(float radians) const;
  bool fuzzyEquals(Vec2 o, float tolerance) const;
};
using Point = Vec2;

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  constexpr bool operator==(const Rect&) const = default;

  constexpr float minX() const { return origin.x; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float midX() const { return origin.x + size.width / 2; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr float midY() const { return origin.y + size.height / 2; }

  // Points on the edges count as inside.
  constexpr bool containsPoint(Vec2 p) const {
    // A zero size still contains its origin; a negative width or height contains nothing, because
    // max then lies below min.
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  constexpr bool intersectsRect(const Rect& r) const {
    // The rectangles miss each other only if one lies wholly to one side. The comparisons are
    // strict, so x ranges 0 to 10 and 10 to 20 touch and count as intersecting.
    return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
  }
  Rect unionWith(const Rect& r) const;
};

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
  // The defaults form the identity, which identity() relies on when it returns {}.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr AffineTransform identity() { return {}; }
  static AffineTransform translation(float x, float y);
  static AffineTransform rotation(float radians);  // counter-clockwise for positive radians
  static AffineTransform scale(float sx, float sy);

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out tx and ty, because a difference between two points does not change when both are
  // moved.
  constexpr Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Rect apply(const Rect& r) const;  // the axis-aligned box of the transformed rectangle
  // this then other: (t1 * t2).apply(p) == t2.apply(t1.apply(p)). Inline: once per drawn node.
  constexpr AffineTransform concat(const AffineTransform& o) const {
    // Order matters. Scale by 2 then translate by 5 gives tx = 5, so x = 1 maps to 7; translate
    // first and tx = 5 * 2 = 10, so x = 1 maps to 12.
    return {a * o.a + b * o.c,          a * o.b + b * o.d,
            c * o.a + d * o.c,          c * o.b + d * o.d,
            tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
  }
  AffineTransform inverted() const;
  bool operator==(const AffineTransform&) const = default;
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float degreesToRadians(float degrees) { return degrees * kPi / 180.0f; }
constexpr float radiansToDegrees(float radians) { return radians * 180.0f / kPi; }

}  // namespace engine
