#pragma once

#include "engine/base/Color.h"
#include "framework/shaders/QVSpriteShader.h"

// Tints the picture with a colour instead of a mask: hue of the tint, saturation of the tint times
// the picture's times `saturationScale`, lightness of the picture times the tint's times
// `luminosityScale`.
class QVSpriteShaderColorHSL : public QVSpriteShader {
 public:
  static QVSpriteShaderColorHSL* create(engine::Texture2D* texture) {
    return createShader<QVSpriteShaderColorHSL>(texture);
  }
  std::string getShader_frag() const override;
  void onDrawBindParameters(engine::GLProgram& program) const override;

  void setSaturationScale(float scale) { saturationScale_ = scale; }
  void setLuminosityScale(float scale) { luminosityScale_ = scale; }
  void setMaskColor(const engine::Color3B& rgb) { maskColor_ = rgb; }
  float getSaturationScale() const { return saturationScale_; }
  float getLuminosityScale() const { return luminosityScale_; }
  const engine::Color3B& getMaskColor() const { return maskColor_; }

 private:
  float saturationScale_ = 1.0f;
  float luminosityScale_ = 1.0f;
  engine::Color3B maskColor_ = engine::Color3B::white();
};
