#pragma once

#include <array>
#include <vector>

#include "tools/base/PBase.h"

namespace engine {
class ParticleSystem;
class RenderTexture;
}  // namespace engine
class DiseaseSprite;
class QVSkeletonAnimation;
class ToolPopup;

// The magnifier with a laser. Dragged until its lens meets the mark it opens a close-up where the
// finger moves a laser pen. Patients with a "bug" bone get the insect close-up: five insects jitter
// and hop between eight places and each one the laser point passes over is burnt. Patients with
// "spot" bones get the spot close-up: each spot is copied into an off-screen picture that the laser's
// dot erases (the dot grows while the laser rests) until the copy is clear. The close-up keeps its
// state between openings; when the last insect or spot is gone it closes and the cure is reported.
class P029 : public PBase {
 public:
  static constexpr int kBurntTag = 2345;         // node tag of a burnt insect
  static constexpr int kShuffleActionTag = 100;  // on the tool, and an insect's run
  static constexpr int kJitterActionTag = 110;
  static constexpr int kReleasedInsects = 5;
  static constexpr int kSpotCount = 3;
  static constexpr float kSpotLaserTop = 567;  // the laser layer's highest y in the spot close-up
  static constexpr float kMaxDotScale = 3;
  static constexpr const char* kInsectCloseup = "game/json/p29_pop.json";
  static constexpr const char* kSpotCloseup = "game/json/p29_wolf.json";

  static P029* create() { return engine::createAutoreleased<P029>(); }

  int getToolNo() const override { return 29; }
  void initDisease() override;

  void onLaserTouchAble(engine::Node* node, void* data);
  bool onLaserWillMoveTo(engine::Node* node, void* data);
  void onLaserTouchEnded(engine::Node* node, void* data);
  void onCloseButtonClick();

  DiseaseSprite* getMark() const { return mark_; }
  bool isSpotMode() const { return spotMode_; }
  bool isCured() const { return cured_; }
  bool isCloseupOpen() const { return closeupOpen_; }
  ToolPopup* getPopup() const { return popup_; }
  QVLayer* getLaserLayer() const { return laserLayer_; }
  engine::Node* getLaserPoint() const { return laserPoint_; }
  const std::vector<QVSprite*>& getInsects() const { return insects_; }
  const std::vector<QVSprite*>& getLiveInsects() const { return liveInsects_; }
  const std::vector<QVSprite*>& getHidingPlaces() const { return hidingPlaces_; }
  const std::array<QVSkeletonAnimation*, 3>& getInsectSkeletons() const { return insectSkeletons_; }
  const std::vector<engine::RenderTexture*>& getSpotPictures() const { return spotPictures_; }
  float getDotScale() const { return dotScale_; }
  engine::Vec2 laserPointInCloseup() const;

 protected:
  engine::Vec2 heldOffset() const override;
  bool holdsPatientStill() const override { return false; }
  void showPickUpTip() override { showTip(); }
  // The lens over the mark opens the close-up with the laser.
  void onHeldMove(const ToolTouch& touch) override;
  bool platesShutOnTheWayHome() const override { return true; }

 private:
  void initBugSkeleton();
  void showTip();
  void showPopupDialog();
  void initPopupDialog();
  void initSpots();
  void initInsects();
  void releaseInsects();
  void onPlayBugAutoMove(QVSprite* insect);
  void onPlayBugMoveAround();
  void initLaserLayer();
  void showLaserLayer();
  void hideLaserLayer();
  void playLaserParticle();
  void stopLaserSound();
  void playSmokeParticle();
  void playKillBugParticle(QVSprite* insect);
  void burnInsectUnderLaser();
  void burnInsect(QVSprite* insect);
  void checkAllBugKilled();
  void smokeOverSpots();
  void initRender();
  void onVisitSpot(float dt);
  void onChangeDotScale(float dt);
  bool jianceImage(engine::RenderTexture* texture) const;
  void fadeOutSpot(engine::RenderTexture* picture);
  void onRenderFadeOut(engine::RenderTexture* picture);
  void endCloseup();
  void onPopupClosed();
  void finishCure();
  engine::Vec2 laserTarget(const engine::Touch* touch) const;
  QVLayerJson* closeup() const;

  DiseaseSprite* mark_ = nullptr;  // on the patient
  bool spotMode_ = false;
  std::vector<QVSprite*> insects_;  // every candidate of the close-up, shuffled
  int reserveLeft_ = kReleasedInsects;
  std::array<QVSkeletonAnimation*, 3> insectSkeletons_{};  // children of the mark
  bool cured_ = false;
  ToolPopup* popup_ = nullptr;  // a child of the room, built on first opening and kept
  std::vector<QVSprite*> liveInsects_;
  std::vector<QVSprite*> hidingPlaces_;
  bool closeupOpen_ = false;
  bool ending_ = false;  // the last insect or spot is gone; the close-up is closing for good
  QVLayer* laserLayer_ = nullptr;
  engine::Node* laserPoint_ = nullptr;  // the laser layer's "touchLayer"
  QVSprite* beam_ = nullptr;
  float dotScale_ = 1;
  engine::ParticleSystem* laserParticle_ = nullptr;  // children of the close-up
  engine::ParticleSystem* smokeParticle_ = nullptr;
  unsigned laserSoundId_ = 0;
  bool laserSoundPlaying_ = false;
  QVSprite* brush_ = nullptr;                         // on the close-up, hidden
  std::vector<engine::RenderTexture*> spotPictures_;  // children of the close-up, still to burn
};
