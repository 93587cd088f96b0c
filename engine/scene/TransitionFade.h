#pragma once

#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

// Fades the outgoing scene to a colour (black by default) in the first half of the duration and
// the incoming scene in from that colour in the second half.
class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float seconds, Scene* incoming, Color3B color = Color3B::black());
  bool init(float seconds, Scene* incoming, Color3B color);

  void onEnter() override;
  void onExit() override;

  static constexpr int kFadeLayerTag = 0xFADE;

 private:
  Color3B color_;
};

}  // namespace engine
