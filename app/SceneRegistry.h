#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

// The game's main scenes by name ("title", "hall", "treat" ...). Each scene registers its factory
// when the library loads (MIBBO_REGISTER_SCENE); the curtain's routing, the splash and the host's
// --scene option create scenes through here. A known name without a factory yet gives a stand-in
// scene that says which scene is not built, so no route ever ends in a crash.
class SceneRegistry {
 public:
  using Factory = std::function<engine::Scene*()>;

  // Registers (or replaces) the factory of a name; answers the previous one (empty if none).
  static Factory registerScene(const std::string& name, Factory factory);
  static bool isKnown(const std::string& name);      // a registered or a stand-in name
  static bool hasFactory(const std::string& name);
  static std::vector<std::string> knownNames();       // ascending
  // A new autoreleased scene; null for an unknown name or a failed factory (logged).
  static engine::Scene* createScene(const std::string& name);
};

struct SceneRegistration {
  SceneRegistration(const char* name, SceneRegistry::Factory factory) {
    SceneRegistry::registerScene(name, std::move(factory));
  }
};

// In the scene's .cpp: MIBBO_REGISTER_SCENE(Hall, "hall") registers Hall::scene under "hall".
#define MIBBO_REGISTER_SCENE(Type, name) \
  static const ::SceneRegistration mibbo_scene_registration_##Type(name, [] { return Type::scene(); })
