/*
 * Draws a sprite through a fragment program whose source a subclass supplies. The initWithTexture
 * overload that takes the rotated flag gets the class's program from GLProgramCache, linking it on
 * a miss. At draw time drawState() names the sprite as uniform binder, and bindUniforms() fills
 * the samplers. The static source functions are text pieces for a subclass's getShader_frag().
 */
#include "framework/shaders/QVSpriteShader.h"

#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"

engine::BlendEquation toBlendEquation(int equation) {
  switch (equation) {
    case QVSpriteShader::kFuncSubtract: return engine::BlendEquation::Subtract;
    case QVSpriteShader::kFuncReverseSubtract: return engine::BlendEquation::ReverseSubtract;
    default: return engine::BlendEquation::Add;
  }
}

bool QVSpriteShader::initWithTexture(engine::Texture2D* texture) {
  return engine::Sprite::initWithTexture(texture);
}

bool QVSpriteShader::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
  return engine::Sprite::initWithTexture(texture, rect);
}

bool QVSpriteShader::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                     bool rotated) {
  if (!engine::Sprite::initWithTexture(texture, rect, rotated)) return false;
  engine::GLProgram* shader = sharedProgram();
  // A program that does not link fails the whole init, so createShader() deletes the sprite and
  // returns null.
  if (!shader) return false;
  setShaderProgram(shader);
  textureUniform = shader->uniformLocation("u_texture");
  maskUniform = shader->uniformLocation("u_mask");
  onInitShaderEnded();
  return true;
}

// One program per shader class, built on first use.
engine::GLProgram* QVSpriteShader::sharedProgram() {
  auto& cache = engine::GLProgramCache::instance();
  // typeid gives the dynamic type, so subclasses get separate entries. A failed link is not
  // stored, and the next sprite tries again.
  const std::string key = std::string("QVSpriteShader:") + typeid(*this).name();
  if (engine::GLProgram* cached = cache.programForKey(key)) return cached;
  engine::GLProgram* built = engine::GLProgram::createWithFragmentSource(getShader_frag());
  if (!built) {
    MB_LOGE("QVSpriteShader", "the fragment program of %s does not link", typeid(*this).name());
    return nullptr;
  }
  cache.addProgram(key, built);
  return built;
}

engine::DrawState QVSpriteShader::drawState() const {
  engine::DrawState state = engine::Sprite::drawState();
  state.equation = toBlendEquation(blendEquation_);
  state.binder = this;
  return state;
}

void QVSpriteShader::bindUniforms(engine::GLProgram& shader) const {
  // Sprites of one class share the program and its uniform values, so each draw sets them again:
  // picture on unit 0, mask on unit 1.
  shader.setUniformInt("u_texture", 0);
  if (maskTexture_) shader.setUniformTexture("u_mask", 1, *maskTexture_);
  onDrawBindParameters(shader);
}

const char* QVSpriteShader::commonSource() {
  return R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
vec3 straight(vec4 c) { return c.a > 0.0 ? c.rgb / c.a : vec3(0.0); }
)";
}

const char* QVSpriteShader::hslSource() {
  // Orange (1, 0.5, 0) has hi 1, lo 0 and l 0.5, so s is 1 and h is 0.5 / 6 = 0.083; hslToRgb
  // turns that back into (1, 0.5, 0).
  return R"(
vec3 rgbToHsl(vec3 c) {
  float hi = max(max(c.r, c.g), c.b);
  float lo = min(min(c.r, c.g), c.b);
  float l = (hi + lo) / 2.0;
  float d = hi - lo;
  if (d <= 0.0) return vec3(0.0, 0.0, l);
  float s = l > 0.5 ? d / (2.0 - hi - lo) : d / (hi + lo);
  float h;
  if (hi == c.r) h = (c.g - c.b) / d + (c.g < c.b ? 6.0 : 0.0);
  else if (hi == c.g) h = (c.b - c.r) / d + 2.0;
  else h = (c.r - c.g) / d + 4.0;
  return vec3(fract(h / 6.0), s, l);
}
float hueToRgb(float p, float q, float t) {
  t = fract(t);
  if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
  return p;
}
vec3 hslToRgb(vec3 hsl) {
  if (hsl.y <= 0.0) return vec3(hsl.z);
  float q = hsl.z < 0.5 ? hsl.z * (1.0 + hsl.y) : hsl.z + hsl.y - hsl.z * hsl.y;
  float p = 2.0 * hsl.z - q;
  return vec3(hueToRgb(p, q, hsl.x + 1.0 / 3.0), hueToRgb(p, q, hsl.x),
              hueToRgb(p, q, hsl.x - 1.0 / 3.0));
}
)";
}

std::string QVSpriteShader::maskProgram(const char* blendBody, bool keepPlainWhereTransparent) {
  std::string source = commonSource();
  if (keepPlainWhereTransparent) source += hslSource();
  source += "vec3 blend(vec3 t, vec3 m) {\n";
  // The text becomes the body of blend(), so it must return a vec3 itself.
  source += blendBody;
  source += "\n}\nvoid main() {\n"
            "  vec4 tex = texture2D(u_texture, v_texCoord);\n"
            "  vec4 mask = texture2D(u_mask, v_texCoord);\n";
  if (keepPlainWhereTransparent) {
    // A transparent pixel has no straight colour and would enter the blend as black, so it leaves
    // before that.
    source += "  if (tex.a <= 0.0 || mask.a <= 0.0) { gl_FragColor = tex * v_fragmentColor; return; }\n";
  }
  // The clamp keeps the premultiplied result within its alpha: a blend of 1.2 at alpha 0.5 is
  // written as 0.5, not 0.6.
  source += "  vec3 rgb = clamp(blend(straight(tex), straight(mask)), 0.0, 1.0);\n"
            "  gl_FragColor = vec4(rgb * tex.a, tex.a) * v_fragmentColor;\n}\n";
  return source;
}
