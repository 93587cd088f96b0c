/*
 * Builds GL programs from shader source and sets their uniforms by name. init compiles both
 * shaders, ties the three attributes to fixed locations, links, and points the texture sampler at
 * unit 0. Each setter looks its location up through uniformLocation, which remembers the answer in
 * uniforms_, then makes the program current before writing, since glUniform calls act on the
 * program in use. A setter that finds its uniform therefore leaves this program current.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr const char* kTag = "GLProgram";

constexpr const char* kVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
  gl_Position = u_MVPMatrix * a_position;
  v_fragmentColor = a_color;
  v_texCoord = a_texCoord;
}
)";

// The vertex colour multiplies the texel, so opaque white shows the texture unchanged and other
// colours tint or fade it.
constexpr const char* kTextureColorFragment = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

constexpr const char* kColorFragment = R"(
precision lowp float;
varying vec4 v_fragmentColor;
void main() {
  gl_FragColor = v_fragmentColor;
}
)";

// The reported length counts the closing zero and is 0 when there is no log. The buffer has at
// least one byte, so an empty log still comes back as a valid, empty C string.
std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return text;
}

// Returns 0 on failure, after logging the compiler's message and deleting the shader; on success
// the caller owns the shader.
GLuint compile(GLenum kind, const std::string& source) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  MB_ERROR(kTag, ShaderCompileFailed, kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
           infoLog(shader, false).c_str());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

const char* GLProgram::standardVertexSource() { return kVertex; }
const char* GLProgram::textureColorFragmentSource() { return kTextureColorFragment; }
const char* GLProgram::colorFragmentSource() { return kColorFragment; }

GLProgram* GLProgram::create(const std::string& vertexSource, const std::string& fragmentSource) {
  return createAutoreleased<GLProgram>(vertexSource, fragmentSource);
}

GLProgram* GLProgram::createWithFragmentSource(const std::string& fragmentSource) {
  return create(kVertex, fragmentSource);
}

GLProgram::~GLProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GLProgram::init(const std::string& vertexSource, const std::string& fragmentSource) {
  GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
  // The fragment shader is compiled only when the vertex shader succeeded, so a zero fragment
  // stands for either failure and the vertex shader is deleted only if it exists.
  GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!fragment) {
    if (vertex) glDeleteShader(vertex);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  // Attribute locations take effect at link time, so they are bound before glLinkProgram. The
  // renderer sets its vertex pointers by these same constants for every program.
  glBindAttribLocation(program_, kPositionAttribute, "a_position");
  glBindAttribLocation(program_, kColorAttribute, "a_color");
  glBindAttribLocation(program_, kTexCoordAttribute, "a_texCoord");
  glLinkProgram(program_);
  glDeleteShader(vertex);  // flagged; freed with the program
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) {
    // Goes through use(), so a successful init leaves this program current.
    setUniformInt(kTextureUniform, 0);
    return true;
  }
  MB_LOGE(kTag, "link: %s", infoLog(program_, true).c_str());
  // program_ stays set after a failed link; the destructor deletes it.
  return false;
}

void GLProgram::use() const { glUseProgram(program_); }

// A short linear search over the names asked for so far. A missing uniform is stored too, as -1,
// so GL is asked once per name. The stored locations hold because the program is linked only once,
// in init.
GLint GLProgram::uniformLocation(std::string_view name) {
  for (const auto& [known, location] : uniforms_)
    if (known == name) return location;
  std::string key(name);
  GLint location = glGetUniformLocation(program_, key.c_str());
  uniforms_.emplace_back(std::move(key), location);
  return location;
}

void GLProgram::setUniformInt(std::string_view name, int value) {
  GLint location = uniformLocation(name);
  if (location < 0) return;
  use();
  glUniform1i(location, value);
}

void GLProgram::setUniformFloat(std::string_view name, float value) {
  GLint location = uniformLocation(name);
  if (location < 0) return;
  use();
  glUniform1f(location, value);
}

void GLProgram::setUniformVec3(std::string_view name, float x, float y, float z) {
  GLint location = uniformLocation(name);
  if (location < 0) return;
  use();
  glUniform3f(location, x, y, z);
}

void GLProgram::setUniformVec4(std::string_view name, float x, float y, float z, float w) {
  GLint location = uniformLocation(name);
  if (location < 0) return;
  use();
  glUniform4f(location, x, y, z, w);
}

// The texture is bound even when the program has no such sampler. The unit stays active, so code
// that then binds to unit 0 has to select it again, as the renderer does after a binder has run.
void GLProgram::setUniformTexture(std::string_view name, int unit, const Texture2D& texture) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture.name());
  setUniformInt(name, unit);
}

void GLProgram::setUniformMatrix4(std::string_view name, const float* columnMajor16) {
  GLint location = uniformLocation(name);
  if (location < 0) return;
  use();
  // GL ES 2 accepts only GL_FALSE for the transpose argument, so the sixteen floats must already
  // be in column order.
  glUniformMatrix4fv(location, 1, GL_FALSE, columnMajor16);
}

}  // namespace engine
