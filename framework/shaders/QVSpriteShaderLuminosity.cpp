/*
 * Builds the HSL blend in which only the lightness comes from m.
 */
#include "framework/shaders/QVSpriteShaderLuminosity.h"

std::string QVSpriteShaderLuminosity::getShader_frag() const {
  return maskProgram(
      "  vec3 a = rgbToHsl(t); vec3 b = rgbToHsl(m);\n"
      "  return hslToRgb(vec3(a.x, a.y, b.z));",
      true);
}
