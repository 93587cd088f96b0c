/*
 * Builds sprite frames from a texture, a rectangle and trim data; init refuses a null texture, and
 * the short create stands for an unrotated, untrimmed picture.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
  return create(texture, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
  return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                       Size originalSize) {
  if (!texture) return false;
  texture_ = texture;
  rect_ = rect;
  rotated_ = rotated;
  offset_ = offset;
  originalSize_ = originalSize;
  return true;
}

Vec2 SpriteFrame::untrimmedOrigin() const {
  // The offset's y counts upward, texture rows downward, hence the minus: offset (5,10), original
  // 100x80 and rectangle 60x40 at (200,100) give left 25, top 10, origin (175,90).
  float left = offset_.x + (originalSize_.width - rect_.size.width) / 2;
  float top = (originalSize_.height - rect_.size.height) / 2 - offset_.y;
  return {rect_.origin.x - left, rect_.origin.y - top};
}

}  // namespace engine
