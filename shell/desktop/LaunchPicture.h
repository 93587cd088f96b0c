#pragma once

#include "engine/base/RefPtr.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

namespace mibbo::desktop {

// The picture the desktop shows over the game's splash from the first frame until the game says
// the splash is done (bridge action 14), as a phone's shell shows its launch screen: the game's
// name and hospital, filling the visible area as the backgrounds do. It lies on the splash scene,
// so it also goes with it.
class LaunchPicture {
 public:
  static constexpr const char* kFile = "shell/launch.png";
  static constexpr int kZOrder = 1 << 30;  // over everything the splash shows

  // Lays the picture over the scene; false when there is no scene or the picture does not load.
  bool cover(engine::Scene* scene);
  void remove();
  bool isShown() const { return picture_ != nullptr; }

 private:
  engine::RefPtr<engine::Sprite> picture_;
};

}  // namespace mibbo::desktop
