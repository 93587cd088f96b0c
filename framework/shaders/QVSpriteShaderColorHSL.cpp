/*
 * Builds a fragment program that tints in HSL, and feeds its three uniforms at each draw. The
 * names in the source and in onDrawBindParameters must stay equal.
 */
#include "framework/shaders/QVSpriteShaderColorHSL.h"

std::string QVSpriteShaderColorHSL::getShader_frag() const {
  // Products are clamped: saturations 0.8 and 0.5 with scale 3 give 1.2, held at 1.
  return std::string(commonSource()) + hslSource() +
         "uniform vec3 c_mask;\n"
         "uniform float s_scale;\n"
         "uniform float l_scale;\n"
         "void main() {\n"
         "  vec4 tex = texture2D(u_texture, v_texCoord);\n"
         "  vec3 t = rgbToHsl(straight(tex));\n"
         "  vec3 c = rgbToHsl(c_mask);\n"
         "  vec3 hsl = vec3(c.x, clamp(c.y * t.y * s_scale, 0.0, 1.0),"
         " clamp(t.z * c.z * l_scale, 0.0, 1.0));\n"
         "  gl_FragColor = vec4(hslToRgb(hsl) * tex.a, tex.a) * v_fragmentColor;\n}\n";
}

void QVSpriteShaderColorHSL::onDrawBindParameters(engine::GLProgram& shader) const {
  shader.setUniformFloat("s_scale", saturationScale_);
  shader.setUniformFloat("l_scale", luminosityScale_);
  // Byte channels become 0 to 1, so 51 is sent as 0.2.
  shader.setUniformVec3("c_mask", maskColor_.r / 255.0f, maskColor_.g / 255.0f,
                        maskColor_.b / 255.0f);
}
