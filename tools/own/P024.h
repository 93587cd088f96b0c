#pragma once

#include "tools/base/PBase.h"

namespace engine {
class LabelTTF;
class ProgressTimer;
}  // namespace engine
class DiseaseSprite;
class QVSkeletonAnimation;

// The heart monitor and pacemaker. The probe held against the heart brings up an ECG screen
// beside the patient with a weak trace and a low rate; a pacemaker then slides in from the bottom
// of the screen and locks when dragged onto the chest, and a bar rises into view. Each tap on the
// pacemaker gives a stronger beat (one more trace track, the rate counting up, the bar a third
// further); the fourth beat cures. Screen, pacemaker and bar live on the room itself.
class P024 : public PBase {
 public:
  static constexpr int kRestLookTag = 1;
  static constexpr int kProbeLookTag = 2;
  static constexpr int kIconPartTag = 10;
  static constexpr int kRateTag = 7;               // the rate label on the screen
  static constexpr int kBeatBarTag = 2000;
  static constexpr int kBeatBarFillTag = 2001;
  static constexpr int kIdleHintActionTag = 1000;  // the pacemaker's once-a-second hint
  static constexpr int kCuredBeats = 4;
  static constexpr float kScreenShift = 200;       // left of the screen's layout position
  static constexpr float kProbeMaxX = 900;         // the probe's x stops following beyond
  static constexpr float kPacemakerMaxX = 650;     // the pacemaker's x stops following beyond
  static constexpr float kBarRise = 300;

  static P024* create() { return engine::createAutoreleased<P024>(); }
  bool init() override;

  int getToolNo() const override { return 24; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;
  void onToolRestored(engine::Node* node) override;

  void onPeacemakerTouchAble(engine::Node* node, void* data);
  bool onPeacemakerWillMoveTo(engine::Node* node, void* data);
  void onPeacemakerTouchEnded(engine::Node* node, void* data);
  void onPeacemakerClick(engine::Node* node, void* data);

  using PBase::showTip;
  void showTip();  // the tip arrow at the heart

  static engine::Vec2 restPoint() { return {300, -100}; }   // the pacemaker out of view
  static engine::Vec2 readyPoint() { return {300, 100}; }   // waiting at the bottom of the screen

  DiseaseSprite* getHeartMark() const { return heartMark_; }
  QVSprite* getScreen() const { return ecgScreen_; }
  QVSkeletonAnimation* getScan() const { return scanSkeleton_; }
  QVSprite* getPacemaker() const { return pacemaker_; }
  QVSkeletonAnimation* getPacemakerSkeleton() const { return pacemakerSkeleton_; }
  QVSprite* getBeatFlash() const { return beatFlash_; }
  QVSprite* getBeatBar() const { return beatBar_; }
  engine::ProgressTimer* getBeatBarFill() const;
  QVSprite* getPacemakerArrow() const { return pacemakerArrow_; }
  bool isPacemakerPlaced() const { return pacemakerPlaced_; }
  bool isPacemakerReady() const { return pacemakerReady_; }
  int getBeats() const { return beats_; }
  int getHeartRate() const { return heartRate_; }

 protected:
  // The probe: picked up with the plates shut and the patient stopped, its tip brought to the heart.
  engine::Vec2 heldOffset() const override { return kProbeOffset; }
  engine::Vec2 heldPosition(engine::Vec2 finger) const override;
  int heldZOrder() const override { return kProbeHeldZOrder; }
  bool holdsPatientStill() const override { return false; }
  void showPickUpTip() override { showTip(); }
  void onPickedUp() override;
  engine::Node* findTarget() override;
  void onTargetReached(engine::Node* heart) override;
  void onLetGo() override;
  bool platesShutOnTheWayHome() const override { return true; }
  // Not while the heart is treated (from the screen's first showing to the cure).
  bool opensPlatesWhenRestored() const override { return !ecgScreen_ || getIsCompleted(); }

 private:
  static constexpr engine::Vec2 kProbeOffset{25, 20};  // the probe's place from the finger
  static constexpr int kProbeHeldZOrder = 1000;

  void showEGC();
  void placeScreen();
  void startScan();
  void pulseHeart();
  void changeHeartbeatNum();
  void changeHeartbeatWithTotalNum();
  void allowPeacemaker() { pacemakerReady_ = true; }
  void showRate();
  void playTraceOfBeats();
  void showPeacemaker();
  void startIdleHint();
  void showPeacemakerTip();
  void showPeacemakerPosTip();
  void restoreToolLayer();
  void finishCured();
  void initPacemaker();
  void initBeatBar();
  void initPacemakerArrow();
  void playBeatSound();
  void stopBeatSound();
  engine::Rect probeTip() const;
  bool lockPacemaker();
  // node's place for a touch at `at` + offset: y always follows, x only while at.x <= maxX.
  static engine::Vec2 followed(const engine::Node* node, engine::Vec2 at, engine::Vec2 offset, float maxX);
  engine::Vec2 heartInParentOf(engine::Node* node) const;
  engine::Node* iconChild(int tag) const;

  int beatSoundId_ = 0;
  bool beatSoundPlaying_ = false;
  DiseaseSprite* heartMark_ = nullptr;               // on the patient
  engine::Node* iconPart_ = nullptr;                 // a child of the icon
  QVSprite* ecgScreen_ = nullptr;                    // on the room, once shown
  QVSkeletonAnimation* scanSkeleton_ = nullptr;      // on the screen
  QVSkeletonAnimation* pacemakerSkeleton_ = nullptr; // on the pacemaker
  QVSprite* beatFlash_ = nullptr;                    // on the patient
  QVSprite* pacemaker_ = nullptr;                    // on the room
  bool pacemakerPlaced_ = false;
  bool pacemakerReady_ = true;
  int beats_ = 1;
  QVSprite* pacemakerArrow_ = nullptr;               // on the room
  QVSprite* beatBar_ = nullptr;                      // on the room
  int idleSeconds_ = 0;
  int heartRate_ = 0;
};
