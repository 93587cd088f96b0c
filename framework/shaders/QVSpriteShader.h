#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/DrawState.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

// A sprite drawn through a fragment program that combines its picture with a second "mask"
// texture (or a tint colour) in one of the photo-editing blend modes. Every sprite of one class
// shares one program. Callers set the mask before the sprite is first drawn; without one the
// mask unit samples nothing.
//
// Programs see premultiplied pictures: they unpremultiply texture and mask, blend the straight
// colours and premultiply the result again, so the standard blend function stays right.
class QVSpriteShader : public engine::Sprite, public engine::UniformBinder {
 public:
  enum Equation { kFuncAdd = 0, kFuncSubtract = 1, kFuncReverseSubtract = 2 };

  bool initWithTexture(engine::Texture2D* texture) override;
  bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;
  bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;

  void setMaskTexture(engine::Texture2D* texture) { maskTexture_ = texture; }
  engine::Texture2D* getMaskTexture() const { return maskTexture_.get(); }

  void setGL_FUNC_ADD() { blendEquation_ = kFuncAdd; }
  void setGL_FUNC_SUBTRACT() { blendEquation_ = kFuncSubtract; }
  void setGL_FUNC_REVERSE_SUBTRACT() { blendEquation_ = kFuncReverseSubtract; }
  int getBlendEquation2() const { return blendEquation_; }

  // The fragment program of the subclass (varyings of the standard vertex program).
  virtual std::string getShader_frag() const = 0;
  virtual void onDrawBindParameters(engine::GLProgram& /*program*/) const {}
  virtual void onInitShaderEnded() {}

  void bindUniforms(engine::GLProgram& program) const override;

  // GLSL shared by the programs: the varyings and samplers, straight colours of both textures,
  // and the RGB/HSL conversions (hue in [0, 1)).
  static const char* commonSource();
  static const char* hslSource();
  // A program whose result is `blend(t, m)` in straight colour, with the texture's alpha; in the
  // HSL modes (`keepPlainWhereTransparent`) a pixel with mask or texture alpha 0 stays plain.
  static std::string maskProgram(const char* blendBody, bool keepPlainWhereTransparent);

 protected:
  // Two-phase creation of a shader sprite of the whole texture; null when init fails.
  template <class T>
  static T* createShader(engine::Texture2D* texture) {
    auto* sprite = new T();
    if (!sprite->initWithTexture(texture)) {
      delete sprite;
      return nullptr;
    }
    sprite->autorelease();
    return sprite;
  }
  engine::DrawState drawState() const override;
  engine::GLProgram* program() const { return getShaderProgram(); }
  engine::UniformLocation textureUniform = -1;
  engine::UniformLocation maskUniform = -1;

 private:
  engine::GLProgram* sharedProgram();

  int blendEquation_ = kFuncAdd;
  engine::RefPtr<engine::Texture2D> maskTexture_;
};

// The blend equation of the engine for the numbered equation of the framework.
engine::BlendEquation toBlendEquation(int equation);
