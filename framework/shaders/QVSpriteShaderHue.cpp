/*
 * Builds the HSL blend in which only hue comes from m.
 */
#include "framework/shaders/QVSpriteShaderHue.h"

std::string QVSpriteShaderHue::getShader_frag() const {
  return maskProgram(
      "  vec3 a = rgbToHsl(t); vec3 b = rgbToHsl(m);\n"
      "  return hslToRgb(vec3(b.x, a.y, a.z));",
      true);
}
