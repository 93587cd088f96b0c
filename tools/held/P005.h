#pragma once

#include <set>

#include "tools/base/PBase.h"
#include "tools/parts/StrokeLimiter.h"

// The ointment for scratches: two to four scratches on different random "scratch" bones, turned at
// random. With the scene zoomed in, every move of the ointment's hot spot over a scratch takes 2
// off its strength (255 at first, shown as its opacity); at 52 or below it is cured. The first rub
// on each scratch makes the patient say a pain clip; the rubbing sound plays at most every 800 ms.
class P005 : public PBase {
 public:
  static constexpr float kFloor = 52;
  static constexpr float kStrokeStrength = 2;
  static constexpr int kSoundMilliseconds = 800;

  static P005* create() { return engine::createAutoreleased<P005>(); }
  P005() : PBase(kFloor) {}

  int getToolNo() const override { return 5; }
  void initDisease() override;
  int getPainsSaid() const { return painsSaid_; }  // pain clips asked for

 protected:
  engine::Vec2 heldOffset() const override { return {-10, 85}; }
  bool zoomsWhileHeld() const override { return true; }
  void rub(engine::Node* mark) override;

 private:
  void sayPain();

  std::set<engine::Node*> rubbed_;  // marks that have had their first rub
  StrokeLimiter sound_{kSoundMilliseconds};
  int painsSaid_ = 0;
};
