#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Sprite frames by name, filled from property-list atlases. Main thread only.
class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();
  static void destroyInstance();

  void addSpriteFrame(SpriteFrame* frame, const std::string& name);  // replaces that name
  SpriteFrame* spriteFrameByName(const std::string& name) const;    // null when absent
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();
  void removeUnusedSpriteFrames();  // frames that nothing but the cache holds
  std::size_t frameCount() const { return frames_.size(); }

 private:
  std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
