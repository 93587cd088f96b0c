#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4B mixColor(Color4B a, Color4B b, float t) {
  auto mix = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

Vertex mixVertex(const Vertex& a, const Vertex& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, mixColor(a.color, b.color, t),
          a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// Clockwise angle from twelve o'clock, in [0, 2 pi).
float clockAngle(Vec2 direction) {
  float angle = std::atan2(direction.x, direction.y);
  return angle < 0 ? angle + 2 * kPi : angle;
}

// Where the ray from `from` (inside the unit square) in `direction` leaves the square.
Vec2 squareExit(Vec2 from, Vec2 direction) {
  float t = INFINITY;
  if (direction.x > 0) t = std::min(t, (1 - from.x) / direction.x);
  if (direction.x < 0) t = std::min(t, -from.x / direction.x);
  if (direction.y > 0) t = std::min(t, (1 - from.y) / direction.y);
  if (direction.y < 0) t = std::min(t, -from.y / direction.y);
  return from + direction * t;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  return createAutoreleased<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  sprite_ = sprite;
  setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percentage) {
  percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint) { midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)}; }

void ProgressTimer::setBarChangeRate(Vec2 rate) { barChangeRate_ = {clamp01(rate.x), clamp01(rate.y)}; }

void ProgressTimer::setColor(const Color3B& color) {
  Node::setColor(color);
  if (sprite_) sprite_->setColor(color);
}

const Color3B& ProgressTimer::getColor() const { return sprite_ ? sprite_->getColor() : Node::getColor(); }

void ProgressTimer::setOpacity(std::uint8_t opacity) {
  Node::setOpacity(opacity);
  if (sprite_) sprite_->setOpacity(opacity);
}

std::uint8_t ProgressTimer::getOpacity() const {
  return sprite_ ? sprite_->getOpacity() : Node::getOpacity();
}

// A fraction of the sprite's content, on its quad: a trimmed picture's quad covers only the part
// that shows, and what lies beyond it is clear (a radial sweep's end there moves onto the quad).
Vec2 ProgressTimer::quadFraction(Vec2 fraction) const {
  const Quad& q = sprite_->getQuad();
  Size content = sprite_->getContentSize();
  auto along = [](float at, float from, float to) { return to == from ? 0.0f : clamp01((at - from) / (to - from)); };
  return {along(fraction.x * content.width, q.bl.x, q.br.x), along(fraction.y * content.height, q.bl.y, q.tl.y)};
}

Vertex ProgressTimer::pointAt(Vec2 contentFraction, const AffineTransform& nodeToWorld) const {
  const Quad& q = sprite_->getQuad();
  Vec2 fraction = quadFraction(contentFraction);
  Vertex bottom = mixVertex(q.bl, q.br, fraction.x), top = mixVertex(q.tl, q.tr, fraction.x);
  Vertex v = mixVertex(bottom, top, fraction.y);
  Vec2 world = nodeToWorld.apply(Vec2{v.x, v.y});
  v.x = world.x;
  v.y = world.y;
  return v;
}

// The shown rectangle as a fan: its corners counter-clockwise from the bottom-left.
int ProgressTimer::barPoints(std::array<Vec2, kMaxPoints>& points) const {
  float alpha = percentage_ / 100;
  Vec2 extent{1 - barChangeRate_.x + alpha * barChangeRate_.x,
              1 - barChangeRate_.y + alpha * barChangeRate_.y};
  auto span = [](float mid, float size) {
    float low = std::clamp(mid - size / 2, 0.0f, 1 - size);
    return std::pair{low, low + size};
  };
  auto [x0, x1] = span(midpoint_.x, extent.x);
  auto [y0, y1] = span(midpoint_.y, extent.y);
  points[0] = {x0, y0};
  points[1] = {x1, y0};
  points[2] = {x1, y1};
  points[3] = {x0, y1};
  return 4;
}

// A fan around the midpoint from twelve o'clock through the corners passed to the sweep's end.
// Counter-clockwise progress is the clockwise one mirrored left to right.
int ProgressTimer::radialPoints(std::array<Vec2, kMaxPoints>& points) const {
  auto mirror = [this](Vec2 p) { return reverse_ ? Vec2{1 - p.x, p.y} : p; };
  Vec2 centre = mirror(midpoint_);
  float sweep = percentage_ / 100 * 2 * kPi;
  int count = 0;
  points[count++] = mirror(centre);
  points[count++] = mirror({centre.x, 1});
  const Vec2 corners[] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};  // clockwise from the top right
  for (Vec2 corner : corners) {
    Vec2 direction = corner - centre;
    if (direction.length() > 0 && clockAngle(direction) < sweep) points[count++] = mirror(corner);
  }
  Vec2 end = squareExit(centre, {std::sin(sweep), std::cos(sweep)});
  points[count++] = mirror(end);
  return count;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  Texture2D* texture = sprite_ ? sprite_->getTexture() : nullptr;
  if (!texture || percentage_ <= 0) return;
  std::array<Vec2, kMaxPoints> fractions;
  int count = type_ == ProgressTimerType::Bar ? barPoints(fractions) : radialPoints(fractions);
  std::array<Vertex, kMaxPoints> vertices;
  for (int i = 0; i < count; ++i) vertices[i] = pointAt(fractions[i], nodeToWorld);
  std::array<std::uint16_t, 3 * (kMaxPoints - 2)> indices;
  int indexCount = 0;
  for (int i = 1; i + 1 < count; ++i) {  // a fan around the first point
    indices[indexCount++] = 0;
    indices[indexCount++] = static_cast<std::uint16_t>(i);
    indices[indexCount++] = static_cast<std::uint16_t>(i + 1);
  }
  renderer.drawTriangles(vertices.data(), count, indices.data(), indexCount,
                         {texture->name(), sprite_->getBlendFunc(), sprite_->getShaderProgram()});
}

}  // namespace engine
