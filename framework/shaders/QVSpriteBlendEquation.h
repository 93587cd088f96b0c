#pragma once

#include <string>

#include "engine/render/GLProgram.h"  // Sprite holds a RefPtr to it
#include "engine/scene/Sprite.h"

// An ordinary sprite drawn with a chosen blend equation (0 add, 1 subtract, 2 reverse subtract);
// the equation applies to this sprite's quad only.
class QVSpriteBlendEquation : public engine::Sprite {
 public:
  static QVSpriteBlendEquation* create(const std::string& file);

  void setGL_FUNC_ADD() { setBlendEquation(engine::BlendEquation::Add); }
  void setGL_FUNC_SUBTRACT() { setBlendEquation(engine::BlendEquation::Subtract); }
  void setGL_FUNC_REVERSE_SUBTRACT() { setBlendEquation(engine::BlendEquation::ReverseSubtract); }
};
