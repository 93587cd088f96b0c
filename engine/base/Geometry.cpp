/*
 * Vector, rectangle and affine transform arithmetic. A transform maps x to a*x + c*y + tx and y to
 * b*x + d*y + ty; the factories, the box mapping and the inverse all rely on that layout.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

Vec2 Vec2::normalized() const {
  float len = length();
  // The zero vector has no direction, so (1, 0) stands in and no division by zero occurs.
  return len > 0 ? *this / len : Vec2{1, 0};
}

// A quarter turn takes (1, 0) to (0, 1).
Vec2 Vec2::rotated(float radians) const {
  float c = std::cos(radians), s = std::sin(radians);
  return {x * c - y * s, x * s + y * c};
}

bool Vec2::fuzzyEquals(Vec2 o, float tolerance) const {
  return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
}

Rect Rect::unionWith(const Rect& r) const {
  float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
  float x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
  return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

AffineTransform AffineTransform::rotation(float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

Rect AffineTransform::apply(const Rect& r) const {
  // Rotation can make any corner the outermost, so all four are mapped. The result is their
  // bounding box: a unit square turned by 45 degrees gives sides of about 1.41.
  Vec2 corners[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                     apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& p : corners) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::inverted() const {
  // With scale 2 and tx 6, det is 4 and the inverse has scale 0.5 and tx -3, so x = 1 goes to 8
  // and back to 1.
  float det = a * d - b * c;
  if (det == 0) return identity();  // a degenerate transform (scale 0) has no inverse
  float inv = 1.0f / det;
  return {d * inv, -b * inv, -c * inv, a * inv,
          (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
