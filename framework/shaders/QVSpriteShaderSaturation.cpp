/*
 * Builds the HSL blend in which only the saturation comes from m.
 */
#include "framework/shaders/QVSpriteShaderSaturation.h"

std::string QVSpriteShaderSaturation::getShader_frag() const {
  return maskProgram(
      "  vec3 a = rgbToHsl(t); vec3 b = rgbToHsl(m);\n"
      "  return hslToRgb(vec3(a.x, b.y, a.z));",
      true);
}
