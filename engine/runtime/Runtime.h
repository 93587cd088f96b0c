#pragma once

#include <functional>
#include <string>

namespace engine {

// The one owner of the process-wide services' lifetimes. The services are still made on first
// use; the runtime ends them, always in the order of `Service` below: what sits above the engine
// first (the owners that registered a release), then the scenes, the sound, the caches, the GL
// objects and the context, the store and last the file utilities. Hosts end everything once at
// exit; the test stage and fixtures end only the groups they use. Main thread only.
class Runtime {
 public:
  // Groups of services, in the order `end` takes them down.
  enum Service : unsigned {
    kOwners = 1u << 0,    // the registered releases (the game's singletons), latest first
    kScenes = 1u << 1,    // the director with its scheduler, actions and scenes; the pool drained
    kSound = 1u << 2,     // the audio engine, which closes the device
    kCaches = 1u << 3,    // bitmap fonts, TrueType faces, sprite frames, textures, atlas pages
    kGraphics = 1u << 4,  // GL programs, the renderer, then the GL context
    kStore = 1u << 5,     // the user defaults (closes the file)
    kFiles = 1u << 6,     // the file utilities (resource root, search paths)
    kAll = ~0u,
  };
  using Release = std::function<void()>;

  // Ends the chosen groups, in the runtime's order; each service may be used again afterwards
  // (it is made afresh on first use).
  static void end(unsigned services = kAll);
  static void shutDown() { end(kAll); }
  static void releaseCaches() { end(kCaches); }

  // A release for singletons that live above the engine, run by `end(kOwners)`. One per owner:
  // registering again under the same name replaces it.
  static void registerRelease(const std::string& owner, Release release);
  // Runs the owner's release now and forgets it; nothing when none is registered.
  static void release(const std::string& owner);
  static bool hasRelease(const std::string& owner);
};

}  // namespace engine
