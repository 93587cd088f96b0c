#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour (the node's colour at the node's opacity), the size of the
// screen unless given another size. Drawn with premultiplied vertex colours, so it blends the
// same on the screen and in render textures.
class LayerColor : public Layer {
 public:
  static LayerColor* create();  // transparent black
  static LayerColor* create(Color4B color);
  static LayerColor* create(Color4B color, float width, float height);

  bool init() override;
  virtual bool initWithColor(Color4B color);
  virtual bool initWithColor(Color4B color, float width, float height);

  void setColor(const Color3B& color) override;
  void setOpacity(std::uint8_t opacity) override;
  void setContentSize(Size size) override;
  void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
  void changeHeight(float height) { setContentSize({getContentSize().width, height}); }
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc getBlendFunc() const { return blend_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  // The corner colours, premultiplied; the gradient layer overrides them.
  virtual void updateColors();
  Quad quad_;  // in node space

 private:
  BlendFunc blend_ = BlendFunc::premultiplied();
};

// A colour layer shaded from a start colour to an end colour along a direction (default (0, -1):
// start at the top). Compressed interpolation (the default) stretches the gradient so that the
// corners reach the pure start and end colours for diagonal directions too.
class LayerGradient : public LayerColor {
 public:
  static LayerGradient* create(Color4B start, Color4B end);
  static LayerGradient* create(Color4B start, Color4B end, Vec2 direction);

  bool init() override;
  virtual bool initWithColor(Color4B start, Color4B end, Vec2 direction);

  void setStartColor(Color3B color);
  void setEndColor(Color3B color);
  void setStartOpacity(std::uint8_t opacity);
  void setEndOpacity(std::uint8_t opacity);
  void setVector(Vec2 direction);
  void setCompressedInterpolation(bool compressed);
  Color3B getStartColor() const { return getColor(); }
  Color3B getEndColor() const { return end_; }
  std::uint8_t getStartOpacity() const { return startOpacity_; }
  std::uint8_t getEndOpacity() const { return endOpacity_; }
  Vec2 getVector() const { return direction_; }
  bool isCompressedInterpolation() const { return compressed_; }

 protected:
  void updateColors() override;

 private:
  Color3B end_ = Color3B::black();
  std::uint8_t startOpacity_ = 255;
  std::uint8_t endOpacity_ = 255;
  Vec2 direction_{0, -1};
  bool compressed_ = true;
};

}  // namespace engine
