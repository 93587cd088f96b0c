#pragma once

#include "framework/shaders/QVSpriteShader.h"

// Blends the picture with the mask: hue and lightness of the picture, saturation of the mask.
class QVSpriteShaderSaturation : public QVSpriteShader {
 public:
  static QVSpriteShaderSaturation* create(engine::Texture2D* texture) {
    return createShader<QVSpriteShaderSaturation>(texture);
  }
  std::string getShader_frag() const override;
};
