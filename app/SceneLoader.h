#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

// Builds scenes without decoding their pictures in the frame that builds them: the texture cache
// defers the decoding to its worker, and the scene goes to the director a fixed number of frames
// later; while more pictures are left than frames, a frame decodes one itself, and what is still
// undecoded at the hand-over is finished at once. A scene's build may leave steps
// (`buildStep`) that the loader runs one a frame meanwhile; the scene goes no earlier than its last
// step. Counts of frames and steps, not time, keep a played run the same whatever the machine's
// speed (the game's random draws follow the clock). A scene whose pictures were all cached and
// whose steps are done goes at once.
class SceneLoader {
 public:
  static constexpr int kHandOverFrames = 12;  // 0.2 s at 60 frames per second
  using Factory = std::function<engine::Scene*()>;

  // The factory's scene, its pictures decoding in the background.
  static engine::Scene* build(const Factory& factory);
  // Replaces the running scene by `scene` (through a fade of that many seconds, 0 for none) once
  // its pictures are in (see above), then calls `then`.
  static void replaceWhenLoaded(engine::Scene* scene, std::function<void()> then = {}, float fadeSeconds = 0);
  static bool isWaiting();  // a scene is waiting for its pictures
  // A part of the scene being built that can wait for a later frame: queued while the loader
  // builds a scene (steps run in the order given, with pictures deferred as in the build); run at
  // once when no build is under way (a scene made directly).
  static void buildStep(std::function<void()> step);
  static std::size_t pendingBuildSteps();

  // Skeletons (data file, atlas file) a scene shows, read ahead on the layout preloader's worker so
  // that building the scene finds their data in the shared cache. Registered by the scene.
  using Skeletons = std::vector<std::pair<std::string, std::string>>;
  static void registerReadAhead(const std::string& scene, std::function<Skeletons()> skeletons);
  // Reads the scene's skeletons ahead and holds their data until a scene is handed over (so that
  // purging what no node holds keeps it).
  static void readAhead(const std::string& scene);

 private:
  static void waitAFrame();
  static void handOver();
  static void runNextStep();
  static void finishBuildSteps();
};

struct SceneReadAhead {
  SceneReadAhead(const char* scene, std::function<SceneLoader::Skeletons()> skeletons) {
    SceneLoader::registerReadAhead(scene, std::move(skeletons));
  }
};
