#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class RenderTexture;
class Scene;
}  // namespace engine
class QVLayerJson;

// Pushed over the treatment room when the application went to the background: the room's still
// picture, greyed, and a play button. Play resumes the music and pops this scene; the jump type
// tells the room that it comes back from a pause (it then discounts the time away).
class PauseScene : public engine::Layer {
 public:
  static constexpr const char* kLayoutFile = "game/json/pause.json";
  static constexpr int kLayoutZOrder = 5;

  // The still picture is the render texture's own texture (stored upside down). Null on failure.
  static engine::Scene* scene(engine::RenderTexture* still);
  static PauseScene* create() { return engine::createAutoreleased<PauseScene>(); }
  bool init() override;

  void onPlayButtonClick(engine::Node* node, void* data);
  QVLayerJson* getLayout() const { return layout_; }

 private:
  QVLayerJson* layout_ = nullptr;  // child
};
