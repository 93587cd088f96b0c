#pragma once

#include "framework/shaders/QVSpriteShader.h"

// Blends the picture with the mask: per channel: 2tm below a half, else the screen of the doubled rest.
class QVSpriteShaderOverlay : public QVSpriteShader {
 public:
  static QVSpriteShaderOverlay* create(engine::Texture2D* texture) {
    return createShader<QVSpriteShaderOverlay>(texture);
  }
  std::string getShader_frag() const override;
};
