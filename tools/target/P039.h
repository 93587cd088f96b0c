#pragma once

#include "tools/parts/LoopingSound.h"
#include "tools/parts/StrokeLimiter.h"
#include "tools/target/CloseupRubTool.h"

class QVSkeletonAnimation;

// The tooth drill: dragged onto the mouth it opens a close-up of the patient's mouth (one layout per
// character, by its voice name) with cracked teeth. While the drill is pressed it buzzes
// ("aniAction" with its looping sound), and every 1/60 s its tip held over a crack takes 2 off the
// crack's strength (its opacity, from 255); at 22 or below the crack fades out. All repaired, the
// close-up closes and the cure is reported.
class P039 : public CloseupRubTool {
 public:
  static constexpr float kFloor = 22;
  static constexpr float kStrokeStrength = 2;
  static constexpr float kDrillInterval = 1.0f / 60;
  static constexpr int kSparkMilliseconds = 200;
  static constexpr int kCrackCount = 3;
  static constexpr float kDrillScale = 1.5f;  // the close-up's grip is laid out for it
  static constexpr const char* kSkeletonFile = "game/skeleton/toothtool/toothtool.json";

  static P039* create() { return engine::createAutoreleased<P039>(); }
  P039() : CloseupRubTool(kFloor, "mouth", "tool") {}

  int getToolNo() const override { return 39; }
  bool initTool(ToolRoom* room) override;

  QVSkeletonAnimation* getDrill() const { return drill_; }
  bool isDrilling() const { return drilling_; }

 protected:
  std::string closeupFile() const override;
  void initMarks(QVLayerJson* closeup) override;
  void onInstrumentPressed() override;
  void onInstrumentReleased() override;

 private:
  void drill(float dt);

  QVSkeletonAnimation* drill_ = nullptr;  // a child of the instrument
  LoopingSound buzz_;
  StrokeLimiter sparks_{kSparkMilliseconds};
  bool drilling_ = false;
};
