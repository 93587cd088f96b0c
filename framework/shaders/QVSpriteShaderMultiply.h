#pragma once

#include "framework/shaders/QVSpriteShader.h"

// Blends the picture with the mask: per channel 1 - (1 - t)(1 - m).
class QVSpriteShaderMultiply : public QVSpriteShader {
 public:
  static QVSpriteShaderMultiply* create(engine::Texture2D* texture) {
    return createShader<QVSpriteShaderMultiply>(texture);
  }
  std::string getShader_frag() const override;
};
