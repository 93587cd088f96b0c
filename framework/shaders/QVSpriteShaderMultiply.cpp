/*
 * Brightens per channel: t and m of 0.5 give 0.75.
 */
#include "framework/shaders/QVSpriteShaderMultiply.h"

std::string QVSpriteShaderMultiply::getShader_frag() const {
  return maskProgram(
      "  return 1.0 - (1.0 - t) * (1.0 - m);",
      false);
}
