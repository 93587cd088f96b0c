#pragma once

#include "engine/scene/Scene.h"

namespace mibbo::desktop {

// The host's own scene, shown until the game registers its application: a gradient sky, moving
// and pulsing sprites, a spinning flower, labels and a particle fountain, so the whole drawing chain
// (batching, text, particles, actions) is visible. Its pictures are drawn by the host.
class DemoScene : public engine::Scene {
 public:
  static DemoScene* create();
  bool init() override;

 private:
  void addBackground();
  void addBubbles();
  void addFlower();
  void addLabels();
  void addFountain();
};

}  // namespace mibbo::desktop
