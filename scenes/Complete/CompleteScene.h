#pragma once

#include <cstdint>

#include "framework/QVLayer.h"
#include "scenes/Complete/CompleteRoom.h"

namespace engine {
class Scene;
}

// The completion card on its own, for the host's --scene complete: a plain room for the game
// state's story and mode whose cure is over the moment it opens. Its clock, like the treatment
// room's, runs 200 s from the room's start and stops when the card opens.
class CompleteScene : public QVLayer, public CompleteRoom {
 public:
  static constexpr std::int64_t kClockMilliseconds = 200000;

  static engine::Scene* scene();
  static CompleteScene* create() { return engine::createAutoreleased<CompleteScene>(); }
  bool init() override;
  void onEnterTransitionDidFinish() override;

  std::int64_t getCureElapsedTime() const override { return elapsed_; }
  float getClockPercentage() const override;

 private:
  std::int64_t start_ = 0;    // ms
  std::int64_t elapsed_ = 0;  // ms, fixed when the card opens
};
