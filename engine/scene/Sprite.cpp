#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {
namespace {

constexpr const char* kTag = "Sprite";

Rect wholeTexture(const Texture2D* texture) {
  return texture ? Rect{{0, 0}, texture->contentSize()} : Rect{};
}

// Two-phase creation through any of the init functions.
template <typename Init>
Sprite* created(Init init) {
  auto* sprite = new Sprite();
  if (!init(*sprite)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

}  // namespace

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  return created([&](Sprite& s) { return s.initWithFile(file); });  // empty when unreadable
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  return created([&](Sprite& s) { return s.initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return createWithTexture(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  return created([&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return created([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
  if (!frame) MB_LOGW(kTag, "no sprite frame named %s", name.c_str());
  return createWithSpriteFrame(frame);
}

bool Sprite::init() { return initWithTexture(nullptr, Rect{}); }

bool Sprite::initWithTexture(Texture2D* texture) {
  return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  setAnchorPoint({0.5f, 0.5f});
  flipX_ = flipY_ = false;
  unflippedOffset_ = {};
  blend_ = BlendFunc::premultiplied();
  equation_ = BlendEquation::Add;
  program_.reset();
  Node::setColor(Color3B::white());
  Node::setOpacity(255);
  texture_ = texture;
  setTextureRect(rect, rotated, rect.size);
  return true;
}

// The picture's own frame, which may lie on a page it shares with other pictures.
bool Sprite::initWithFile(const std::string& file) {
  SpriteFrame* frame = PictureAtlas::instance().frameOf(file);
  if (frame) return Sprite::initWithSpriteFrame(frame);
  MB_LOGW(kTag, "cannot load %s: empty sprite", file.c_str());
  return initWithTexture(nullptr);
}

// The rectangle is in the whole picture's pixels, which should show there (a trimmed picture's
// clear border is not in its texture).
bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
  SpriteFrame* frame = PictureAtlas::instance().frameOf(file);
  if (!frame) MB_LOGW(kTag, "cannot load %s: empty sprite", file.c_str());
  Rect inTexture = frame ? Rect{rect.origin + frame->untrimmedOrigin(), rect.size} : Rect{};
  return initWithTexture(frame ? frame->getTexture() : nullptr, inTexture);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return false;
  initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated());
  setDisplayFrame(frame);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
  if (!frame) MB_LOGW(kTag, "no sprite frame named %s", name.c_str());
  return initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) { texture_ = texture; }

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
  rect_ = rect;
  rectRotated_ = rotated;
  setContentSize(untrimmedSize);
  updateQuadPositions();
  updateTextureCoords();
  updateColor();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  unflippedOffset_ = frame->getOffset();
  texture_ = frame->getTexture();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

SpriteFrame* Sprite::displayFrame() const {
  if (!texture_) return nullptr;
  return SpriteFrame::create(texture_.get(), rect_, rectRotated_, unflippedOffset_,
                             getContentSize());
}

void Sprite::setFlipX(bool flip) {
  if (flipX_ == flip) return;
  flipX_ = flip;
  updateQuadPositions();
  updateTextureCoords();
}

void Sprite::setFlipY(bool flip) {
  if (flipY_ == flip) return;
  flipY_ = flip;
  updateQuadPositions();
  updateTextureCoords();
}

void Sprite::setColor(const Color3B& color) {
  Node::setColor(color);
  updateColor();
}

void Sprite::setOpacity(std::uint8_t opacity) {
  Node::setOpacity(opacity);
  updateColor();
}

void Sprite::setShaderProgram(GLProgram* program) { program_ = program; }

// The trimmed rectangle sits centred in the content, moved by the frame offset (mirrored with
// the flips, so a flipped trimmed picture stays where the untrimmed one would be).
void Sprite::updateQuadPositions() {
  Vec2 offset{flipX_ ? -unflippedOffset_.x : unflippedOffset_.x,
              flipY_ ? -unflippedOffset_.y : unflippedOffset_.y};
  Size content = getContentSize();
  float x1 = offset.x + (content.width - rect_.size.width) / 2;
  float y1 = offset.y + (content.height - rect_.size.height) / 2;
  quadRect_ = {x1, y1, rect_.size.width, rect_.size.height};
}

// v = 0 is the top row of the picture. A rotated frame is stored turned a quarter clockwise, so
// the picture's left edge runs along the top of its place in the texture.
void Sprite::updateTextureCoords() {
  if (!texture_) return;
  float w = static_cast<float>(texture_->pixelsWide()), h = static_cast<float>(texture_->pixelsHigh());
  Size stored = rectRotated_ ? Size{rect_.size.height, rect_.size.width} : rect_.size;
  float left = rect_.origin.x / w, right = (rect_.origin.x + stored.width) / w;
  float top = rect_.origin.y / h, bottom = (rect_.origin.y + stored.height) / h;
  if (!rectRotated_) {
    if (flipX_) std::swap(left, right);
    if (flipY_) std::swap(top, bottom);
    texCoords_ = {{{left, bottom}, {right, bottom}, {left, top}, {right, top}}};
    return;
  }
  if (flipX_) std::swap(top, bottom);
  if (flipY_) std::swap(left, right);
  texCoords_ = {{{left, top}, {left, bottom}, {right, top}, {right, bottom}}};
}

void Sprite::updateColor() { vertexColor_ = premultipliedColor(getColor(), getOpacity()); }

Quad Sprite::getQuad() const {
  const float x1 = quadRect_.minX(), y1 = quadRect_.minY();
  const float x2 = quadRect_.maxX(), y2 = quadRect_.maxY();
  const Color4B c = vertexColor_;
  const auto& t = texCoords_;
  return {{x1, y1, c, t[0].u, t[0].v}, {x2, y1, c, t[1].u, t[1].v},
          {x1, y2, c, t[2].u, t[2].v}, {x2, y2, c, t[3].u, t[3].v}};
}

DrawState Sprite::drawState() const {
  return {texture_->name(), blend_, program_.get(), equation_, nullptr};
}

// Most sprites have no children: they draw without the walk over them.
void Sprite::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (getChildrenCount() != 0) {
    Node::visit(renderer, parentToWorld);
  } else if (isVisible()) {
    draw(renderer, nodeToParentTransform().concat(parentToWorld));
  }
}

// The quad is an axis-aligned rectangle in node space: its world corners are one corner plus the
// transformed edge vectors. The room comes first, so nothing computed waits across the call.
void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!texture_ || quadRect_.size.width <= 0 || quadRect_.size.height <= 0) return;
  Vertex* room = renderer.appendQuads(1, drawState());
  const AffineTransform& m = nodeToWorld;
  const Vec2 origin = m.apply(quadRect_.origin);
  const Vec2 across{m.a * quadRect_.size.width, m.b * quadRect_.size.width};
  const Vec2 up{m.c * quadRect_.size.height, m.d * quadRect_.size.height};
  const Vec2 right = origin + across, top = origin + up, far = right + up;
  const Color4B c = vertexColor_;
  const auto& t = texCoords_;
  Renderer::writeQuad(room, {origin.x, origin.y, c, t[0].u, t[0].v}, {right.x, right.y, c, t[1].u, t[1].v},
                      {top.x, top.y, c, t[2].u, t[2].v}, {far.x, far.y, c, t[3].u, t[3].v});
}

}  // namespace engine
