#pragma once

#include "tools/base/PBase.h"
#include "tools/parts/StrokeLimiter.h"

namespace engine {
class ParticleSystem;
}

// The foot spray: both feet ("foot1", "foot2") give off smelly clouds. Each spray over a foot (the
// spray's mist area meeting the foot, at most every 100 ms) makes the foot's clouds 10 units smaller
// at birth and at death; when they are born smaller than 1 unit the foot is cured.
class P044 : public PBase {
 public:
  static constexpr float kFloor = 0.999999f;  // cured below a start size of 1
  static constexpr float kSprayShrink = 10;
  static constexpr int kSprayMilliseconds = 100;
  static constexpr int kCloudsTag = 1;  // the foot mark's particles

  static P044* create() { return engine::createAutoreleased<P044>(); }
  P044();

  int getToolNo() const override { return 44; }
  void initDisease() override;

  static engine::ParticleSystem* cloudsOf(engine::Node* foot);

 protected:
  engine::Vec2 heldOffset() const override { return {-34, -10}; }
  void rub(engine::Node* foot) override;

 private:
  void addFoot(const char* bone);
  void spray();

  StrokeLimiter sprays_{kSprayMilliseconds};
};
