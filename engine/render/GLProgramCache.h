#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"

namespace engine {

// The process's programs: the two standard ones, and custom ones registered under a key so that
// every sprite of one shader class shares one program. Main thread only; programs are built on
// first use, so a GL context must be current.
class GLProgramCache {
 public:
  static GLProgramCache& instance();
  static void destroyInstance();  // releases every program; call before the context closes

  GLProgram* textureColor();  // position, colour and texture: sprites
  GLProgram* color();         // position and colour: colour layers

  void addProgram(const std::string& key, GLProgram* program);
  GLProgram* programForKey(const std::string& key) const;  // null when absent

 private:
  RefPtr<GLProgram> textureColor_;
  RefPtr<GLProgram> color_;
  std::unordered_map<std::string, RefPtr<GLProgram>> custom_;
};

}  // namespace engine
