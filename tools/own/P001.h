#pragma once

#include "tools/base/PBase.h"

namespace engine {
class ProgressTimer;
}
class DiseaseSprite;

// The thermometer and its medicine. The thermometer dragged until its tip touches the mouth snaps
// into the mouth and measures (the mercury rises with a looping sound); the first measurement
// shows the fever sign and a box of three pills rises from below the screen; the three pills fed
// into the mouth complete the cure. Afterwards the thermometer still measures and shows "ok".
class P001 : public PBase {
 public:
  enum Stage { kNothingMeasured = 0, kFeverMeasured = 1, kCured = 2 };
  static constexpr int kFocusTag = 3;
  static constexpr int kTipTag = 5;
  static constexpr int kMercuryTag = 2244;
  static constexpr int kFocusMercuryTag = 2253;
  static constexpr float kBoxDrop = 500;
  static constexpr int kPillCount = 3;
  static constexpr const char* kHeldPoseKey = "item01";     // the held thermometer
  static constexpr const char* kInMouthPoseKey = "item02";  // in the mouth

  static P001* create() { return engine::createAutoreleased<P001>(); }

  int getToolNo() const override { return 1; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;
  void onToolRestored(engine::Node* node) override;
  engine::Node* getHotSpot() const override;  // the thermometer's tip

  void onMedicineTouchAble(engine::Node* node, void* data);
  bool onMedicineWillMoveTo(engine::Node* node, void* data);
  void onMedicineTouchEnded(engine::Node* node, void* data);

  int getStage() const { return stage_; }
  int getPillsEaten() const { return pillsEaten_; }
  DiseaseSprite* getMouthMark() const { return mouthMark_; }
  QVSprite* getFeverText() const { return feverText_; }
  QVLayer* getPillBox() const { return pillBox_; }
  engine::Node* getFocusLayer() const { return focusLayer_; }
  engine::ProgressTimer* getMercuryBar() const { return mercuryBar_; }

 protected:
  const char* heldPoseKey() const override { return kHeldPoseKey; }
  bool holdsPatientStill() const override { return false; }  // it opens its mouth instead
  void showPickUpTip() override;  // at the mouth
  void onPickedUp() override { openMouth(); }
  // The thermometer's tip at the mouth puts it in.
  engine::Node* findTarget() override;  // the mouth, under the thermometer's tip
  void onLetGo() override;
  bool platesShutOnTheWayHome() const override { return true; }
  // Not with the fever measured: the pills come next.
  bool opensPlatesWhenRestored() const override { return stage_ != kFeverMeasured; }
  void onTargetReached(engine::Node* mouth) override;  // in the mouth, it measures

 private:
  void openMouth();
  void closeMouth();
  void showFoucsLayer();
  void hideFoucsLayer();
  void initLiquidProgress();
  void playLiquidAni();
  void progressAdd(float dt);
  void showFeverText();
  void showBoxLayer();
  void restoreThermometerStatus();
  void playEatEffect();
  void checkIsOK();
  void initPills();
  void setMercury(float percentage);
  engine::Vec2 mouthInRoom() const;

  DiseaseSprite* mouthMark_ = nullptr;    // on the patient
  engine::Node* focusLayer_ = nullptr;    // a child of the icon
  int stage_ = kNothingMeasured;
  engine::ProgressTimer* mercuryBar_ = nullptr;
  engine::ProgressTimer* focusMercuryBar_ = nullptr;
  unsigned measureSoundId_ = 0;
  bool measureSoundPlaying_ = false;
  QVSprite* feverText_ = nullptr;         // on the room's layout
  QVLayer* pillBox_ = nullptr;            // on the room's layout
  int pillsEaten_ = 0;
};
