#pragma once

#include "tools/base/PBase.h"
#include "tools/parts/StrokeLimiter.h"

namespace engine {
class ProgressTimer;
}
class QVSprite;

// The eye drops for two red eyes ("yanhongz", "yanhongy"; the skeleton's own red-eye slots fade
// with their marks). The bottle, held upside down, settles over the eye its nozzle reaches; the
// patient holds still and the plates are shut while the squeeze button beside the bottle is
// tapped. Each squeeze (at most one per 600 ms) lowers the bottle's gauge by 16 %, lets a drop fall,
// and 0.4 seconds later fades the red eye by 85 opacity in 0.2 seconds. An eye at 49 or below is
// cured: the patient blinks and the bottle goes back (its gauge full again on the plate). Both eyes
// cured, the cure is reported 1 second later.
class P006 : public PBase {
 public:
  static constexpr float kFloor = 49;
  static constexpr float kDropStrength = 85;
  static constexpr float kGaugeStart = 50;  // percent
  static constexpr float kGaugeStep = 16;
  static constexpr float kDropSeconds = 0.4f;
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kReportDelay = 1;
  static constexpr int kSqueezeMilliseconds = 600;
  static constexpr int kGaugeTag = 6;
  static constexpr float kAboveEye = 70;  // the nozzle's height over the eye, patient units

  static P006* create() { return engine::createAutoreleased<P006>(); }
  P006();

  int getToolNo() const override { return 6; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;
  void onToolRestored(engine::Node* node) override;

  void onSqueezeClick(engine::Node* node, void* data);

  engine::Node* getLockedEye() const { return lockedEye_; }
  QVSprite* getSqueeze() const { return squeeze_; }
  engine::ProgressTimer* getGauge() const { return gauge_; }

 protected:
  engine::Vec2 heldOffset() const override { return {-10, 110}; }
  void rub(engine::Node* eye) override;

 private:
  void addEye(const char* name);
  void initGauge();
  void initSqueeze(ToolRoom* room);
  void lockOver(engine::Node* eye);
  void showSqueeze();
  void dropInto(engine::Node* eye);
  void onDropLanded(engine::Node* eye);
  void unlock();
  void reportLater(engine::Node* lastEye);

  engine::Node* lockedEye_ = nullptr;  // the eye the bottle sits over; listed in the marks
  QVSprite* squeeze_ = nullptr;        // on the room's layout
  engine::ProgressTimer* gauge_ = nullptr;
  StrokeLimiter squeezes_{kSqueezeMilliseconds};
};
