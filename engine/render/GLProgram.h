#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/GpuHandle.h"

namespace engine {

class Texture2D;

// A linked GL program. Every program reads the one vertex layout of the renderer (attributes
// a_position, a_color, a_texCoord at fixed locations) and receives the projection in u_MVPMatrix;
// textured programs sample u_texture on unit 0. Main thread only.
class GLProgram : public Ref {
 public:
  static constexpr unsigned kPositionAttribute = 0;
  static constexpr unsigned kColorAttribute = 1;
  static constexpr unsigned kTexCoordAttribute = 2;
  static constexpr const char* kMVPUniform = "u_MVPMatrix";
  static constexpr const char* kTextureUniform = "u_texture";

  static const char* standardVertexSource();
  static const char* textureColorFragmentSource();
  static const char* colorFragmentSource();

  static GLProgram* create(const std::string& vertexSource, const std::string& fragmentSource);
  // A custom fragment program on the standard vertex program (its varyings are v_fragmentColor
  // and v_texCoord).
  static GLProgram* createWithFragmentSource(const std::string& fragmentSource);

  ~GLProgram() override;
  bool init(const std::string& vertexSource, const std::string& fragmentSource);

  GpuHandle handle() const { return program_; }
  void use() const;
  UniformLocation uniformLocation(std::string_view name);  // -1: the program has no such uniform

  // Setters use the program first. A missing uniform is ignored.
  void setUniformInt(std::string_view name, int value);
  void setUniformFloat(std::string_view name, float value);
  void setUniformVec3(std::string_view name, float x, float y, float z);
  void setUniformVec4(std::string_view name, float x, float y, float z, float w);
  void setUniformMatrix4(std::string_view name, const float* columnMajor16);
  // Binds the texture to texture unit `unit` for the sampler `name`; the unit stays active.
  void setUniformTexture(std::string_view name, int unit, const Texture2D& texture);

  // The renderer uploads its projection only when it changed since this program last saw it.
  unsigned projectionSerial() const { return projectionSerial_; }
  void setProjectionSerial(unsigned serial) { projectionSerial_ = serial; }

 private:
  GpuHandle program_ = 0;
  std::vector<std::pair<std::string, UniformLocation>> uniforms_;  // looked-up locations
  unsigned projectionSerial_ = 0;                                   // 0 = never uploaded
};

}  // namespace engine
