#pragma once

#include "framework/shaders/QVSpriteShader.h"

// The picture times the mask, all four channels (the alpha too).
class QVSpriteShaderScreen : public QVSpriteShader {
 public:
  static QVSpriteShaderScreen* create(engine::Texture2D* texture) {
    return createShader<QVSpriteShaderScreen>(texture);
  }
  std::string getShader_frag() const override;
};
