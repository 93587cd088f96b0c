#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Director;

// The one owner of the process-wide services' lifetimes. `start` sets up what a host or the test
// stage chooses before the first frame (the clock, the files, the sound's drivers) and makes the
// director; the other services are made on first use. The runtime ends them, always in the order
// of `Service` below: what sits above the engine first (the owners that registered a release),
// then the scenes, the sound, the caches, the GL objects and the context, the store, the file
// utilities and last the clock. Hosts end everything once at exit; the test stage and fixtures
// end only the groups they use. Main thread only.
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
    kClock = 1u << 7,     // back to wall time
    kAll = ~0u,
  };
  using Release = std::function<void()>;

  struct Start {
    std::optional<std::int64_t> virtualTimeFrom;  // game time from this microsecond; none: wall time
    std::vector<std::string> audioDrivers;         // tried in order by the sound; empty: its default
    std::string resourceRoot;                      // empty: the file utilities' own
  };
  // The clock, the resource root and the sound's drivers, in that order, then the director.
  static Director* start(const Start& start);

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
