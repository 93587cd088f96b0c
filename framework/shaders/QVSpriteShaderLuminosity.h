#pragma once

#include "framework/shaders/QVSpriteShader.h"

// Blends the picture with the mask: hue and saturation of the picture, lightness of the mask.
class QVSpriteShaderLuminosity : public QVSpriteShader {
 public:
  static QVSpriteShaderLuminosity* create(engine::Texture2D* texture) {
    return createShader<QVSpriteShaderLuminosity>(texture);
  }
  std::string getShader_frag() const override;
};
