#pragma once

#include "tools/parts/StrokeLimiter.h"
#include "tools/target/CloseupRubTool.h"

// The toothbrush: dragged onto the mouth it opens a close-up of the patient's teeth, ten places of
// which four or five are dirty. Every move of the brush's bristles over a dirt takes 2 off its
// strength (its opacity, from 255), with bubbles and the brushing sound at most every 800 ms; at 52
// or below the dirt fades out. All clean, the close-up closes and the cure is reported.
class P013 : public CloseupRubTool {
 public:
  static constexpr float kFloor = 52;
  static constexpr float kStrokeStrength = 2;
  static constexpr int kBubbleMilliseconds = 800;
  static constexpr int kToothPlaces = 10;

  static P013* create() { return engine::createAutoreleased<P013>(); }
  P013() : CloseupRubTool(kFloor, "mouth", "toothbrush") {}

  int getToolNo() const override { return 13; }

 protected:
  std::string closeupFile() const override { return "game/json/p13_primitiveman.json"; }
  void initMarks(QVLayerJson* closeup) override;
  void onInstrumentMoved() override;

 private:
  StrokeLimiter bubbles_{kBubbleMilliseconds};
};
