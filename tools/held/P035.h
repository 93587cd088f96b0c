#pragma once

#include "tools/held/SnapTool.h"

// The mirror at the mouth: held there, the patient breathes on it and its fog grows from opacity 77
// by 1 every 0.032 s; at 210 the mirror returns to its plate, clear again, and the cure is reported.
class P035 : public SnapTool {
 public:
  static constexpr int kFogTag = 1;
  static constexpr int kFogStart = 77;
  static constexpr int kFogDone = 210;
  static constexpr float kFogInterval = 0.032f;

  static P035* create() { return engine::createAutoreleased<P035>(); }
  P035();

  int getToolNo() const override { return 35; }
  void initDisease() override;
  void onToolRestored(engine::Node* node) override;

  engine::Node* getMouthAnchor() const { return anchor_; }
  engine::Node* getFog() const;

 protected:
  void playAction(engine::Node* mark) override;

 private:
  void fogUp();

  engine::Node* anchor_ = nullptr;  // on the patient, not drawn
};
