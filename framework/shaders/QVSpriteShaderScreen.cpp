#include "framework/shaders/QVSpriteShaderScreen.h"

// Premultiplied colours multiply into a premultiplied product.
std::string QVSpriteShaderScreen::getShader_frag() const {
  return std::string(commonSource()) +
         "void main() {\n"
         "  gl_FragColor = texture2D(u_texture, v_texCoord) * texture2D(u_mask, v_texCoord)"
         " * v_fragmentColor;\n}\n";
}
