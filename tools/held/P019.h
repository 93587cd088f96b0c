#pragma once

#include "tools/base/PBase.h"
#include "tools/parts/StrokeLimiter.h"

namespace engine {
class ProgressTimer;
}
class DiseaseSprite;
class QVSprite;

// The hot-water bottle for a windy belly. The first time the bottle meets the belly (a 400 x 300
// area around an invisible mark on the "body" bone) a big progress bar rises into view; every move
// over the belly adds 0.2 % (with the rubbing sound and bubbles at most every 800 ms). At 34 % and
// again when the bar passes 99.8 % the patient breaks wind; full, the bottle goes back, the bar
// sinks away, and 2.5 seconds later the patient breaks wind once more and the cure is reported.
class P019 : public PBase {
 public:
  enum Stage { kWaiting = 0, kRubbing = 1, kFull = 2, kCured = 3 };
  static constexpr float kStep = 0.2f;  // percent per move
  static constexpr float kFirstWindPercentage = 34;
  static constexpr float kFullPercentage = 99.8f;
  static constexpr float kBellyWidth = 400;
  static constexpr float kBellyHeight = 300;
  static constexpr float kBarShownY = 70;
  static constexpr float kBarHiddenY = -100;
  static constexpr float kBarX = 512;
  static constexpr float kBarSeconds = 0.2f;
  static constexpr float kLastWindDelay = 2.5f;
  static constexpr int kSoundMilliseconds = 800;

  static P019* create() { return engine::createAutoreleased<P019>(); }

  int getToolNo() const override { return 19; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;

  int getStage() const { return stage_; }
  float getPercentage() const;
  int getWinds() const { return winds_; }  // times the patient broke wind
  QVSprite* getBar() const { return bar_; }
  DiseaseSprite* getBelly() const { return belly_; }

 protected:
  engine::Vec2 heldOffset() const override { return {-10, 70}; }
  void rub(engine::Node* belly) override;
  engine::Node* markUnder(const engine::Rect& hotSpot) override;
  void showPickUpTip() override;  // at the tummy until the bar is full

 private:
  engine::Vec2 tummy() const;  // the middle of the belly area, in the patient's space
  void initBar();
  void moveBar(float y);
  void addStroke();
  void breakWind();
  void finish();

  DiseaseSprite* belly_ = nullptr;  // on the patient, invisible
  QVSprite* bar_ = nullptr;         // the bar's back on the room's layout; the fill and front on it
  engine::ProgressTimer* fill_ = nullptr;
  int stage_ = kWaiting;
  int strokes_ = 0;
  int winds_ = 0;
  StrokeLimiter sound_{kSoundMilliseconds};
};
