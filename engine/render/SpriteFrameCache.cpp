#include "engine/render/SpriteFrameCache.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<SpriteFrameCache>& cacheInstance() {
  static std::unique_ptr<SpriteFrameCache> cache;
  return cache;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
  if (!cacheInstance()) cacheInstance() = std::make_unique<SpriteFrameCache>();
  return *cacheInstance();
}

void SpriteFrameCache::destroyInstance() { cacheInstance().reset(); }

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto found = frames_.find(name);
  return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
  std::erase_if(frames_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

}  // namespace engine
