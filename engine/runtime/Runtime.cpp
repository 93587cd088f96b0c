/*
 * Brings the process-wide services up and takes them down in one fixed sequence. A table pairs
 * each service bit with the function that ends it, and `end` walks that table against the caller's
 * mask. Singletons above the engine take part through releases kept in a vector in registration
 * order, which is consumed from the back. Each release is taken out of the vector before it is
 * called, because it may change the vector itself.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/Director.h"
#include "engine/scene/TTFRasterizer.h"
#include "engine/skeleton/TextureRegistry.h"

namespace engine {
namespace {

struct OwnerRelease {
  std::string owner;
  Runtime::Release release;
};

std::vector<OwnerRelease>& releases() {
  static std::vector<OwnerRelease> registered;
  return registered;
}

// The iterator points into the vector, so it must be used before anything registers or erases a
// release.
auto findRelease(const std::string& owner) {
  auto& all = releases();
  return std::find_if(all.begin(), all.end(), [&](const OwnerRelease& r) { return r.owner == owner; });
}

// Latest registration first; a release may register or release others while it runs.
void endOwners() {
  while (!releases().empty()) {
    Runtime::Release release = std::move(releases().back().release);
    releases().pop_back();
    if (release) release();
  }
}

void endScenes() {
  if (Director::existingInstance()) Director::destroyInstance();
  // Drained even without a director, and before the GL context closes: a texture whose last
  // reference sits in the pool deletes its GL object here.
  AutoreleasePool::current().drain();
}

void endCaches() {
  BMFontConfiguration::purgeCache();
  TTFRasterizer::closeFonts();
  SpriteFrameCache::destroyInstance();
  TextureCache::destroyInstance();
  PictureAtlas::destroyInstance();
  skeleton::TextureRegistry::instance().clear();
}

void endGraphics() {
  GLProgramCache::destroyInstance();
  Renderer::destroyInstance();
  GLContext::close();
}

struct ServiceEnd {
  Runtime::Service service;
  void (*end)();
};

// The one order.
constexpr ServiceEnd kOrder[] = {
    {Runtime::kOwners, endOwners},
    {Runtime::kScenes, endScenes},
    {Runtime::kSound, AudioEngine::end},
    {Runtime::kCaches, endCaches},
    {Runtime::kGraphics, endGraphics},
    {Runtime::kStore, UserDefault::destroyInstance},
    {Runtime::kFiles, FileUtils::destroyInstance},
    {Runtime::kClock, Clock::useWallTime},
};

}  // namespace

// The optional is tested, not its value, so a virtual time of 0 counts as chosen.
Director* Runtime::start(const Start& start) {
  if (start.virtualTimeFrom) Clock::useVirtualTime(*start.virtualTimeFrom);
  if (!start.resourceRoot.empty()) FileUtils::getInstance()->setResourceRoot(start.resourceRoot);
  if (!start.audioDrivers.empty()) AudioEngine::setDriverOrder(start.audioDrivers);
  return Director::getInstance();
}

// With kCaches | kScenes (8 | 2) the scenes still end before the caches.
void Runtime::end(unsigned services) {
  for (const ServiceEnd& step : kOrder)
    if (services & step.service) step.end();
}

// Replacing also moves the owner to the back: after A, B, A the releases run A first, then B.
void Runtime::registerRelease(const std::string& owner, Release release) {
  auto found = findRelease(owner);
  if (found != releases().end()) releases().erase(found);
  releases().push_back({owner, std::move(release)});
}

void Runtime::release(const std::string& owner) {
  auto found = findRelease(owner);
  if (found == releases().end()) return;
  Release release = std::move(found->release);
  releases().erase(found);
  if (release) release();
}

bool Runtime::hasRelease(const std::string& owner) { return findRelease(owner) != releases().end(); }

}  // namespace engine
