#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "tools/base/PBase.h"

namespace engine {
class RenderTexture;
}
class DiseaseSprite;
class QVSkeletonAnimation;
class ToolPopup;

// The ear light. Its tip brought to the ear opens a close-up of the inside of the ear, all dark but
// for a round light the player drags about; four or five bacteria hide there, and each one the
// light finds is startled, pops and vanishes. With the last one gone the close-up closes and the
// cure is reported. The darkness is a render texture redrawn every 0.01 s: the dark picture, then
// the light's picture erasing its shape from it, so the hiding places show through the hole.
//
// A bacterium's user tag is its state: kHidden, kFound (playing "aniFind"), kGone.
class P003 : public PBase {
 public:
  static constexpr int kBeamTag = 1;
  static constexpr int kPlaceCount = 13;
  static constexpr int kHidden = 600;
  static constexpr int kFound = 601;
  static constexpr int kGone = 602;
  static constexpr int kRedrawTag = 100;
  static constexpr int kLightTipTag = 101;
  static constexpr int kLastTipTag = 102;
  static constexpr int kDarknessWidth = 1363;  // pixels: the widest screen, 16:9 at 768 high
  static constexpr int kDarknessHeight = 768;
  static constexpr float kRedrawInterval = 0.01f;

  static P003* create() { return engine::createAutoreleased<P003>(); }

  int getToolNo() const override { return 3; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;
  void onToolRestored(engine::Node* node) override;

  void showDialog();
  void closeDialog();
  void initRender();
  void checkFinish(engine::Node* node);
  void playLightTipAni();
  void stopLightTipAni();
  void playLastWormTipAni();
  void stopLastWormTipAni();
  void finishCure();

  void onLightTouchAble(engine::Node* node, void* data);
  bool onLightWillMoveTo(engine::Node* node, void* data);
  void onLightMoving(engine::Node* node, void* data);
  void onLightTouchEnded(engine::Node* node, void* data);
  void onBacteriumCompleted(QVSkeletonAnimation* node, int track);

  DiseaseSprite* getEarMark() const { return earMark_; }
  engine::Node* getBeam() const { return beam_; }
  ToolPopup* getPopup() const { return popup_; }
  QVSprite* getLight() const { return light_; }
  QVSprite* getBackground() const { return background_; }
  engine::RenderTexture* getDarkness() const { return darkness_; }
  std::vector<QVSkeletonAnimation*> getBacteria() const;
  const std::vector<QVSkeletonAnimation*>& getPlacedBacteria() const { return placed_; }
  QVSprite* getLastTip() const { return lastTip_; }
  bool isFinishing() const { return finishing_; }
  // The farthest the light's centre goes from the background's centre.
  float lightReach() const;

 protected:
  bool holdsPatientStill() const override { return false; }
  void showPickUpTip() override;  // at the ear
  void onPickedUp() override;     // the light's beam shows
  // The hot spot at the ear opens the close-up.
  void onHeldMove(const ToolTouch& touch) override;

 private:
  void buildCloseUp();
  void setUpLight();
  void placeBacteria();
  void hideBacterium(engine::Node* place);
  void drawIntoDarkness(engine::Node* node);
  void onCloseUpClosed();
  void popBacterium(QVSkeletonAnimation* bacterium);

  DiseaseSprite* earMark_ = nullptr;     // on the patient
  engine::Node* beam_ = nullptr;         // a child of the icon
  ToolPopup* popup_ = nullptr;           // in the room
  QVLayerJson* closeUp_ = nullptr;       // the popup's layout
  engine::RenderTexture* darkness_ = nullptr;  // in the close-up
  QVSprite* background_ = nullptr;
  QVSprite* light_ = nullptr;
  std::vector<engine::RefPtr<QVSkeletonAnimation>> bacteria_;  // not yet gone, in placing order
  std::vector<QVSkeletonAnimation*> placed_;  // every one placed, in the close-up
  QVSprite* lastTip_ = nullptr;          // in the close-up
  bool finishing_ = false;
};
