#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Builds scenes without decoding their pictures in the frame that builds them: the texture cache
// defers the decoding to its worker, and the scene goes to the director a fixed number of frames
// later, with whatever is then still undecoded finished at once. A fixed count keeps a played run
// the same whatever the machine's speed (the game's random draws follow the clock). A scene whose
// pictures were all cached goes at once.
class SceneLoader {
 public:
  static constexpr int kHandOverFrames = 12;  // 0.2 s at 60 frames per second
  using Factory = std::function<engine::Scene*()>;

  // The factory's scene, its pictures decoding in the background.
  static engine::Scene* build(const Factory& factory);
  // Replaces the running scene by `scene` once its pictures are in (see above), then calls `then`.
  static void replaceWhenLoaded(engine::Scene* scene, std::function<void()> then = {});
  static bool isWaiting();  // a scene is waiting for its pictures

 private:
  static void handOver();
};
