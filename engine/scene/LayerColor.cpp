/*
 * Fills a rectangle with one colour or a gradient by keeping a quad in node space whose corner
 * colours are premultiplied. The setters for size, colour and opacity refresh the quad, and draw
 * carries its corners to world space for the renderer. Colour changes go through the virtual
 * updateColors, so the gradient reuses the geometry and the drawing and replaces just the corner
 * colours. The gradient's start colour is the node's own colour, and the node's opacity fades both
 * ends.
 */
#include "engine/scene/LayerColor.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

Color3B rgb(Color4B c) { return {c.r, c.g, c.b}; }

Vertex transformed(const Vertex& v, const AffineTransform& t) {
  Vec2 p = t.apply(Vec2{v.x, v.y});
  return {p.x, p.y, v.color, 0, 0};
}

// Two-phase creation through any of the init functions.
template <typename T, typename Init>
T* created(Init init) {
  auto* layer = new T();
  // The layer is not autoreleased until its init has succeeded, so a failed one is deleted here
  // and the caller gets null.
  if (!init(*layer)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

}  // namespace

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(Color4B color) {
  return created<LayerColor>([&](LayerColor& l) { return l.initWithColor(color); });
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
  return created<LayerColor>([&](LayerColor& l) { return l.initWithColor(color, width, height); });
}

bool LayerColor::init() { return initWithColor({0, 0, 0, 0}); }

bool LayerColor::initWithColor(Color4B color) {
  Size screen = Director::getInstance()->getWinSize();
  return initWithColor(color, screen.width, screen.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
  if (!Layer::init()) return false;
  // Node's setters are called directly because the overrides would compute the corner colours each
  // time; setContentSize below does that from the final colour and opacity.
  Node::setColor(rgb(color));
  Node::setOpacity(color.a);
  setContentSize({width, height});
  return true;
}

void LayerColor::setColor(const Color3B& color) {
  Node::setColor(color);
  updateColors();
}

void LayerColor::setOpacity(std::uint8_t opacity) {
  Node::setOpacity(opacity);
  updateColors();
}

void LayerColor::setContentSize(Size size) {
  Layer::setContentSize(size);
  quad_.bl.x = quad_.tl.x = 0;
  quad_.br.x = quad_.tr.x = size.width;
  quad_.bl.y = quad_.br.y = 0;
  quad_.tl.y = quad_.tr.y = size.height;
  updateColors();
}

void LayerColor::updateColors() {
  Color4B color = premultipliedColor(getColor(), getOpacity());
  quad_.bl.color = quad_.br.color = quad_.tl.color = quad_.tr.color = color;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  Quad world{transformed(quad_.bl, nodeToWorld), transformed(quad_.br, nodeToWorld),
             transformed(quad_.tl, nodeToWorld), transformed(quad_.tr, nodeToWorld)};
  renderer.drawQuad(world, {0, blend_});
}

LayerGradient* LayerGradient::create(Color4B start, Color4B end) {
  return create(start, end, {0, -1});
}

LayerGradient* LayerGradient::create(Color4B start, Color4B end, Vec2 direction) {
  return created<LayerGradient>([&](LayerGradient& l) { return l.initWithColor(start, end, direction); });
}

bool LayerGradient::init() { return initWithColor({0, 0, 0, 255}, {0, 0, 0, 255}, {0, -1}); }

bool LayerGradient::initWithColor(Color4B start, Color4B end, Vec2 direction) {
  // These fields are set first because the base init ends up in this class's updateColors, which
  // reads them. The start alpha goes to startOpacity_ and the node gets 255; otherwise it would
  // count twice at the start and fade the end as well.
  end_ = rgb(end);
  startOpacity_ = start.a;
  endOpacity_ = end.a;
  direction_ = direction;
  return LayerColor::initWithColor({start.r, start.g, start.b, 255});
}

void LayerGradient::setStartColor(Color3B color) { setColor(color); }

void LayerGradient::setEndColor(Color3B color) {
  end_ = color;
  updateColors();
}

void LayerGradient::setStartOpacity(std::uint8_t opacity) {
  startOpacity_ = opacity;
  updateColors();
}

void LayerGradient::setEndOpacity(std::uint8_t opacity) {
  endOpacity_ = opacity;
  updateColors();
}

void LayerGradient::setVector(Vec2 direction) {
  direction_ = direction;
  updateColors();
}

void LayerGradient::setCompressedInterpolation(bool compressed) {
  compressed_ = compressed;
  updateColors();
}

// Each corner p of the square [-1, 1]^2 takes the start colour's share t = (c - u.p) / (2c),
// u the unit direction and c = sqrt(2), so the start colour lies where the direction points
// from. Compressed, u grows until the nearest corners reach t = 0 and t = 1.
void LayerGradient::updateColors() {
  float length = direction_.length();
  // A zero direction has no unit vector, so the corners keep the colours they had.
  if (length == 0) return;
  const float c = std::sqrt(2.0f);
  Vec2 u = direction_ / length;
  // For direction (0, -1) the sum is 1, so u becomes (0, -1.414) and the top corners get t = 1,
  // the bottom ones t = 0. Uncompressed they get about 0.85 and 0.15. For (1, 1) the factor is
  // already 1.
  if (compressed_) u = u * (c / (std::fabs(u.x) + std::fabs(u.y)));
  float layerOpacity = getOpacity() / 255.0f;
  Color4F start = Color4F::from(getColor(), startOpacity_), end = Color4F::from(end_, endOpacity_);
  auto cornerColor = [&](Vec2 p) {
    float t = (c - u.dot(p)) / (2 * c);
    auto mix = [t](float s, float e) { return e + (s - e) * t; };
    float a = mix(start.a, end.a) * layerOpacity;
    auto byte = [](float v) {
      // Rounding can leave a value just outside 0 to 1; the clamp keeps the byte from wrapping
      // around.
      return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return Color4B{byte(mix(start.r, end.r) * a), byte(mix(start.g, end.g) * a),
                   byte(mix(start.b, end.b) * a), byte(a)};
  };
  quad_.bl.color = cornerColor({-1, -1});
  quad_.br.color = cornerColor({1, -1});
  quad_.tl.color = cornerColor({-1, 1});
  quad_.tr.color = cornerColor({1, 1});
}

}  // namespace engine
