#pragma once

// The one place that includes the GL ES 2 API. Private to the render layer: the other layers see
// its objects through GpuHandle and BlendFactor.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <type_traits>

#include "engine/render/BlendFunc.h"
#include "engine/render/GpuHandle.h"

namespace engine {

static_assert(std::is_same_v<GLuint, GpuHandle> && std::is_same_v<GLint, UniformLocation>);
static_assert(static_cast<GLenum>(BlendFactor::Zero) == GL_ZERO &&
              static_cast<GLenum>(BlendFactor::One) == GL_ONE &&
              static_cast<GLenum>(BlendFactor::SrcColor) == GL_SRC_COLOR &&
              static_cast<GLenum>(BlendFactor::OneMinusSrcColor) == GL_ONE_MINUS_SRC_COLOR &&
              static_cast<GLenum>(BlendFactor::SrcAlpha) == GL_SRC_ALPHA &&
              static_cast<GLenum>(BlendFactor::OneMinusSrcAlpha) == GL_ONE_MINUS_SRC_ALPHA &&
              static_cast<GLenum>(BlendFactor::DstAlpha) == GL_DST_ALPHA &&
              static_cast<GLenum>(BlendFactor::OneMinusDstAlpha) == GL_ONE_MINUS_DST_ALPHA &&
              static_cast<GLenum>(BlendFactor::DstColor) == GL_DST_COLOR &&
              static_cast<GLenum>(BlendFactor::OneMinusDstColor) == GL_ONE_MINUS_DST_COLOR &&
              static_cast<GLenum>(BlendFactor::SrcAlphaSaturate) == GL_SRC_ALPHA_SATURATE);

constexpr GLenum glFactor(BlendFactor factor) { return static_cast<GLenum>(factor); }

}  // namespace engine
