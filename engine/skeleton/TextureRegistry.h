#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/Atlas.h"

namespace engine::skeleton {

// Textures registered under a name for atlas pages to find before the texture cache is asked
// (a picture made in code can so become an atlas page). Process-wide; main thread only. The
// registry retains what it holds.
class TextureRegistry {
 public:
  static TextureRegistry& instance();

  void add(const std::string& name, Texture2D* texture);  // replaces a texture of that name
  Texture2D* get(const std::string& name) const;           // null when absent
  void remove(const std::string& name);
  void clear() { textures_.clear(); }

 private:
  std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

// The page loader of the game: the registry under the page's path, else the texture cache.
// Sets the page size from the texture when the atlas gave none, and the texture's filter.
bool loadPageTexture(AtlasPage& page);

}  // namespace engine::skeleton
