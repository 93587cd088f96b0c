#pragma once

#include "framework/shaders/QVSpriteShader.h"

// Blends the picture with the mask: hue of the mask, saturation and lightness of the picture.
class QVSpriteShaderHue : public QVSpriteShader {
 public:
  static QVSpriteShaderHue* create(engine::Texture2D* texture) {
    return createShader<QVSpriteShaderHue>(texture);
  }
  std::string getShader_frag() const override;
};
