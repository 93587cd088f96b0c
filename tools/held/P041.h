#pragma once

#include "tools/base/PBase.h"
#include "tools/parts/StrokeLimiter.h"

// The scissors: up to three tufts of hair stand on the patient's "hair" bones. The scissors' touch
// area over a tuft (one snip per 25 ms at most) cuts it: the blades snap shut, hair flies, and the
// tuft flies off towards its "_to" bone, fading as it falls. The last tuft cut reports the cure.
class P041 : public PBase {
 public:
  static constexpr int kMostTufts = 3;
  static constexpr int kTuftZOrder = 120;
  static constexpr int kSnipMilliseconds = 25;
  static constexpr float kBladeOpen = 14;  // degrees each blade stands off while open
  static constexpr float kFlySeconds = 0.3f;  // to the "_to" bone, then falling
  static constexpr float kFallSeconds = 0.7f;
  static constexpr float kFallDrop = 260;

  static P041* create() { return engine::createAutoreleased<P041>(); }

  int getToolNo() const override { return 41; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;
  void onToolRestored(engine::Node* node) override;

 protected:
  // Tufts are big: no zoom, the head stays in view.
  engine::Vec2 heldOffset() const override { return {-25, 25}; }
  void rub(engine::Node* tuft) override;

 private:
  engine::FiniteTimeAction* flyOff(engine::Node* tuft);
  void snip();
  void openBlades();
  // The place of the "_to" bone in the patient's space; a little above from without it.
  engine::Vec2 targetOf(const std::string& bone, engine::Vec2 from) const;

  engine::Node* back_ = nullptr;   // the blades, children of the icon
  engine::Node* front_ = nullptr;
  StrokeLimiter snips_{kSnipMilliseconds};
};
