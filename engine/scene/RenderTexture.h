#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// An off-screen picture that nodes are drawn into, shown by a sprite centred on the node's
// position (the render texture itself has no content size, so its anchor has no effect).
//
// Between begin and end every draw goes into the texture, one design unit per texture pixel with
// the origin at its bottom-left; nodes drawn there use their own transform only (their parents
// are ignored), so a node at (0, 0) with anchor (0, 0) covers the bottom-left corner.
class RenderTexture : public Node {
 public:
  static RenderTexture* create(int widthPixels, int heightPixels);

  bool init(int widthPixels, int heightPixels);

  void begin();
  void beginWithClear(float r, float g, float b, float a);
  void end();
  void clear(float r, float g, float b, float a);  // at any time, outside begin/end
  // Draws the node and its children into the texture (between begin and end).
  void drawNode(Node* node);

  // The pixels, rows top-down (as image files store them), premultiplied alpha.
  Image newImage() const;
  // Writes a PNG or a JPEG (no alpha) by the extension of the path; the path is used as given.
  bool saveToFile(const std::string& path) const;
  bool saveToFile(const std::string& path, Image::Format format) const;

  Sprite* getSprite() const { return sprite_.get(); }
  Texture2D* getTexture() const { return buffer_->texture(); }
  int pixelsWide() const { return buffer_->width(); }
  int pixelsHigh() const { return buffer_->height(); }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
  void setOpacity(std::uint8_t opacity) override;  // the picture's too, so the texture can fade

 private:
  RefPtr<FrameBuffer> buffer_;
  RefPtr<Sprite> sprite_;
  bool drawing_ = false;
};

}  // namespace engine
