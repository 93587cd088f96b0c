#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/GpuHandle.h"

namespace engine {

class GLProgram;

// Extra uniforms and texture units of a custom program, set right before its quads are drawn.
// Quads with different binders are never batched together.
class UniformBinder {
 public:
  virtual ~UniformBinder() = default;
  virtual void bindUniforms(GLProgram& program) const = 0;
};

// What a run of quads shares; consecutive quads with equal states go out in one draw call.
struct DrawState {
  GpuHandle texture = 0;  // 0: no texture (colour program)
  BlendFunc blend = BlendFunc::premultiplied();
  GLProgram* program = nullptr;  // null: the standard program for textured or untextured quads
  BlendEquation equation = BlendEquation::Add;
  const UniformBinder* binder = nullptr;

  bool operator==(const DrawState&) const = default;
};

}  // namespace engine
