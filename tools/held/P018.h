#pragma once

#include "tools/base/PBase.h"

namespace engine {
class ParticleSystem;
}

// The ice pack for swellings: up to three swellings, one on each "bigswollen" bone. While the pack
// is held on a swelling its cold counter (250 at first) drops by one every 1/60 second and the
// swelling's scale follows it as (counter - 1) / 250; at 20 the swelling flattens (y scale to 0 in
// 0.2 s) and is cured. Ice sparkles and the cold sound run while the pack lies on a swelling.
class P018 : public PBase {
 public:
  static constexpr float kCold = 250;  // the counter's start, and the scale's divisor
  static constexpr float kFloor = 20;
  static constexpr float kTickSeconds = 1.0f / 60;
  static constexpr float kFlattenSeconds = 0.2f;
  static constexpr int kMaxSwellings = 3;

  static P018* create() { return engine::createAutoreleased<P018>(); }
  P018();
  ~P018() override { stopCooling(); }

  int getToolNo() const override { return 18; }
  void initDisease() override;

  bool isCooling() const { return cooling_ != nullptr; }

 protected:
  engine::Vec2 heldOffset() const override { return {-10, 70}; }
  void rub(engine::Node*) override {}  // the pack cools by time held, not by strokes
  void onPickedUp() override;
  void onLetGo() override;

 private:
  void cool(float dt);
  void startCooling(engine::Node* swelling);
  void stopCooling();

  engine::Node* cooling_ = nullptr;        // the swelling under the pack; listed in the marks
  engine::ParticleSystem* sparkles_ = nullptr;  // on the icon while cooling
  unsigned coldSound_ = 0;
  bool coldSoundPlaying_ = false;
};
