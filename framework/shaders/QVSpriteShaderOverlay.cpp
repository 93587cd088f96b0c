/*
 * Builds a two-formula blend; at t = 0.5 both give m.
 */
#include "framework/shaders/QVSpriteShaderOverlay.h"

std::string QVSpriteShaderOverlay::getShader_frag() const {
  return maskProgram(
      "  return mix(2.0 * t * m, 1.0 - 2.0 * (1.0 - t) * (1.0 - m), step(0.5, t));",
      false);
}
