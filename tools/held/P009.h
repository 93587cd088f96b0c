#pragma once

#include "tools/held/SnapTool.h"

// The drink: the cup dragged until its rim meets the mouth moves there in 0.2 s and tips; the
// patient drinks (its drink gesture and voice) while the drink drains away in 1 s; a second later
// the cup returns to its plate, filled again, and the cure is reported.
class P009 : public SnapTool {
 public:
  static constexpr int kLiquidTag = 1;
  static constexpr float kDrainSeconds = 1;
  static constexpr float kRestSeconds = 1;  // after the drink, before the cup leaves

  static P009* create() { return engine::createAutoreleased<P009>(); }
  P009();

  int getToolNo() const override { return 9; }
  void initDisease() override;
  void onToolRestored(engine::Node* node) override;

  engine::Node* getMouthMark() const { return mouthMark_; }
  engine::Node* getLiquid() const;

 protected:
  void playAction(engine::Node* mark) override;

 private:
  engine::Node* mouthMark_ = nullptr;  // on the patient
};
