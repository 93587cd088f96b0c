#pragma once

#include <string>

#include "tools/base/PBase.h"
#include "tools/parts/StrokeLimiter.h"

// The cream for injuries of one kind: frostbite, swelling or bruise, the first of them whose bones
// the patient has ("frost", "swollen", "hit" + number). Four or five marks sit on different random
// bones of that kind, turned at random. Rubbing the cream's hot spot over a mark (one stroke per
// 200 ms) puts out the kind's bubbles and takes 20 opacity off; at 49 or below the mark is cured.
class P004 : public PBase {
 public:
  static constexpr float kFloor = 49;
  static constexpr float kStrokeStrength = 20;
  static constexpr int kStrokeMilliseconds = 200;

  static P004* create() { return engine::createAutoreleased<P004>(); }
  P004() : PBase(kFloor) {}

  int getToolNo() const override { return 4; }
  void initDisease() override;

  // The kind of injury treated ("frost", "swollen", "hit"); empty when the patient has none.
  const std::string& getKind() const { return kind_; }

 protected:
  engine::Vec2 heldOffset() const override { return {-20, 80}; }
  bool zoomsWhileHeld() const override { return true; }
  void rub(engine::Node* mark) override;

 private:
  void putOutBubbles(engine::Node* mark);

  std::string kind_;
  int kindIndex_ = 0;  // 1 ... 3, the kind's bubbles
  StrokeLimiter strokes_{kStrokeMilliseconds};
};
