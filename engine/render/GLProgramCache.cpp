/*
 * Holds the shared programs behind a lazily made singleton. Each standard program is built when
 * first asked for and reused while its slot is filled; after destroyInstance, the next instance
 * call starts with an empty cache.
 */
#include "engine/render/GLProgramCache.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<GLProgramCache>& cacheInstance() {
  static std::unique_ptr<GLProgramCache> cache;
  return cache;
}

}  // namespace

GLProgramCache& GLProgramCache::instance() {
  if (!cacheInstance()) cacheInstance() = std::make_unique<GLProgramCache>();
  return *cacheInstance();
}

void GLProgramCache::destroyInstance() { cacheInstance().reset(); }

GLProgram* GLProgramCache::textureColor() {
  if (!textureColor_)
    textureColor_ = GLProgram::create(GLProgram::standardVertexSource(),
                                      GLProgram::textureColorFragmentSource());
  return textureColor_.get();
}

GLProgram* GLProgramCache::color() {
  if (!color_)
    color_ = GLProgram::create(GLProgram::standardVertexSource(), GLProgram::colorFragmentSource());
  return color_.get();
}

void GLProgramCache::addProgram(const std::string& key, GLProgram* program) {
  // Replaces a program already stored under the key.
  custom_[key] = program;
}

GLProgram* GLProgramCache::programForKey(const std::string& key) const {
  // find, unlike operator[], adds no empty entry on a miss.
  auto found = custom_.find(key);
  return found == custom_.end() ? nullptr : found->second.get();
}

}  // namespace engine
