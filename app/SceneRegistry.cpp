#include "app/SceneRegistry.h"

#include <map>

#include "app/StandInScene.h"
#include "engine/base/Log.h"
#include "platform/QVUtils.h"

namespace {

struct Entry {
  std::string title;  // said by the stand-in
  SceneRegistry::Factory factory;
};

// Function-local so that registrations from other files' static objects find it built.
std::map<std::string, Entry>& entries() {
  static std::map<std::string, Entry> table{
      {"title", {"The title screen", {}}},       {"hall", {"The hospital hall", {}}},
      {"prepare", {"The case card", {}}},        {"treat", {"The treatment room", {}}},
      {"complete", {"The completion card", {}}}, {"task", {"The task board", {}}},
      {"upgrade", {"The hospital upgrade", {}}}, {"cloth", {"The dress-up room", {}}},
  };
  return table;
}

}  // namespace

SceneRegistry::Factory SceneRegistry::registerScene(const std::string& name, Factory factory) {
  // Indexing adds an entry when the name is new, so registering also makes a name known; its title
  // then falls back to the name itself.
  Entry& entry = entries()[name];
  if (entry.title.empty()) entry.title = name;
  // Moved out before the new factory goes in, so the caller can restore it later with a second
  // call.
  Factory previous = std::move(entry.factory);
  entry.factory = std::move(factory);
  return previous;
}

bool SceneRegistry::isKnown(const std::string& name) { return entries().count(name) != 0; }

bool SceneRegistry::hasFactory(const std::string& name) {
  auto found = entries().find(name);
  return found != entries().end() && found->second.factory;
}

std::vector<std::string> SceneRegistry::knownNames() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries()) names.push_back(name);
  return names;
}

engine::Scene* SceneRegistry::createScene(const std::string& name) {
  // A lookup with find() leaves the table unchanged, so asking for an unknown name does not make
  // it known.
  auto found = entries().find(name);
  if (found == entries().end()) {
    MB_LOGW(QVUtils::kLogTag, "%s: %s", "createScene: no scene named", name.c_str());
    return nullptr;
  }
  const Entry& entry = found->second;
  if (!entry.factory) return StandInScene::scene("Mibbo Hospital\n" + entry.title + " is not built yet");
  engine::Scene* scene = entry.factory();
  if (!scene) MB_LOGW(QVUtils::kLogTag, "%s: %s", "createScene: the factory failed for", name.c_str());
  return scene;
}
