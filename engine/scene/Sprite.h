#pragma once

#include <array>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/DrawState.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class GLProgram;

// A node that draws a rectangle of a texture, batched by the renderer.
//
// Content size is the untrimmed size of the picture; a trimmed atlas frame is drawn at its offset
// inside it. Colour and opacity tint the picture (premultiplied into the vertex colours).
//
// The init functions may run again on a live sprite (a lazily loaded picture arrives, a frame is
// swapped): a re-init keeps the node's place in the tree (position, scale, rotation, z order, tag,
// visibility, children) and resets the picture state: anchor (0.5, 0.5), no flip, white, opaque,
// the premultiplied blend function and the standard program.
class Sprite : public Node {
 public:
  static Sprite* create();  // empty: draws nothing until it gets a texture
  // A sprite of the picture; a picture that cannot be read gives an empty sprite and a log line.
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);         // null for a null frame
  static Sprite* createWithSpriteFrameName(const std::string& name);  // null when not cached

  bool init() override;
  virtual bool initWithTexture(Texture2D* texture);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
  virtual bool initWithFile(const std::string& file);
  virtual bool initWithFile(const std::string& file, const Rect& rect);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithSpriteFrameName(const std::string& name);

  // The picture.
  virtual void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_.get(); }
  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rectRotated_; }
  void setDisplayFrame(SpriteFrame* frame);
  bool isFrameDisplayed(SpriteFrame* frame) const;
  SpriteFrame* displayFrame() const;  // a new frame of what is shown (autoreleased)

  // Appearance.
  void setFlipX(bool flip) override;
  void setFlipY(bool flip) override;
  bool isFlipX() const override { return flipX_; }
  bool isFlipY() const override { return flipY_; }
  void setColor(const Color3B& color) override;
  void setOpacity(std::uint8_t opacity) override;
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc getBlendFunc() const { return blend_; }
  void setBlendEquation(BlendEquation equation) { equation_ = equation; }
  BlendEquation getBlendEquation() const { return equation_; }
  void setShaderProgram(GLProgram* program);  // null: the standard program
  GLProgram* getShaderProgram() const { return program_.get(); }

  // The corners in node space, as the renderer gets them after the node-to-world transform.
  Quad getQuad() const;

  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) final;

 protected:
  // What this sprite's quad is batched by; shader sprites add their uniform binder.
  virtual DrawState drawState() const;

 private:
  void updateQuadPositions();
  void updateTextureCoords();
  void updateColor();

  struct TexCoord {
    float u = 0, v = 0;
  };

  // Ordered by use: what draw reads every frame comes first and right after the node's own
  // fields, in as few bytes as it can.
  bool flipX_ = false;
  bool flipY_ = false;
  bool rectRotated_ = false;
  Color4B vertexColor_;  // premultiplied, the same at the four corners
  BlendEquation equation_ = BlendEquation::Add;
  BlendFunc blend_ = BlendFunc::premultiplied();
  RefPtr<Texture2D> texture_;
  Rect quadRect_;  // in node space
  std::array<TexCoord, 4> texCoords_{};  // of the corners bl, br, tl, tr
  RefPtr<GLProgram> program_;

  Rect rect_;
  Vec2 unflippedOffset_;  // of the trimmed rectangle's centre from the content's centre
};

}  // namespace engine
