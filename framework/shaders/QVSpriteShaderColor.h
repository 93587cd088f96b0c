#pragma once

#include "framework/shaders/QVSpriteShader.h"

// Blends the picture with the mask: hue and saturation of the mask, lightness of the picture.
class QVSpriteShaderColor : public QVSpriteShader {
 public:
  static QVSpriteShaderColor* create(engine::Texture2D* texture) {
    return createShader<QVSpriteShaderColor>(texture);
  }
  std::string getShader_frag() const override;
};
