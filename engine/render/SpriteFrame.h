#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A picture inside a texture: the rectangle it occupies (in texture pixels, with the picture's
// own width and height even when it is stored turned a quarter clockwise), and the trim data of
// atlases: the offset of the trimmed rectangle's centre from the untrimmed picture's centre and
// the untrimmed size.
class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(Texture2D* texture, const Rect& rect);
  static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                             Size originalSize);

  bool init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

  Texture2D* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  Vec2 getOffset() const { return offset_; }
  Size getOriginalSize() const { return originalSize_; }
  // Where the untrimmed picture's top-left corner lies in the texture (outside the rectangle when
  // the picture is trimmed on the left or the top); not for rotated frames.
  Vec2 untrimmedOrigin() const;

 private:
  RefPtr<Texture2D> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
