/*
 * Swaps lightness in HSL: b supplies hue and saturation, a lightness.
 */
#include "framework/shaders/QVSpriteShaderColor.h"

std::string QVSpriteShaderColor::getShader_frag() const {
  return maskProgram(
      "  vec3 a = rgbToHsl(t); vec3 b = rgbToHsl(m);\n"
      "  return hslToRgb(vec3(b.x, b.y, a.z));",
      true);
}
