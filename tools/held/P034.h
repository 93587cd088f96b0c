#pragma once

#include "tools/held/SnapTool.h"

// The tissue: dragged onto the runny nose it settles there in 0.2 s and wipes side to side
// (-20, +40, -40, +20 units, 0.2 s each); each wipe takes a quarter of the snot away, the last
// cures it and the cure is reported.
class P034 : public SnapTool {
 public:
  static constexpr int kWipes = 4;
  static constexpr float kWipeSeconds = 0.2f;

  static P034* create() { return engine::createAutoreleased<P034>(); }
  P034();

  int getToolNo() const override { return 34; }
  void initDisease() override;

  engine::Node* getSnot() const { return snot_; }

 protected:
  void playAction(engine::Node* mark) override;

 private:
  engine::Node* snot_ = nullptr;  // on the patient
};
