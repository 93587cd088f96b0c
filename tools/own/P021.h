#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "tools/base/PBase.h"
#include "tools/parts/LoopingSound.h"
#include "tools/parts/XrayWindow.h"

namespace engine {
class ParticleSystem;
}
class DiseaseSprite;
class ToolPopup;

// The x-ray of the stomach and the water gun. Held, the x-ray shows the patient's digestive tract
// through the window on the tool, with one swallowed object in it; when the window's centre comes
// over the object, its highlight blinks and a close-up opens: four foods lie in the stomach and a
// water gun washes them away. Under the jet a food loses strength frame by frame, changes its
// picture twice and dissolves the third time; with the last food gone the close-up closes and the
// cure is reported. Closed early, the close-up keeps its foods for the next search.
class P021 : public PBase {
 public:
  // One of the foods still in the stomach: its strength falls under the jet; each time it is spent
  // the food moves on to its next stage (pictures "_1" ... "_3"); spent at stage 3 it dissolves.
  struct Food {
    engine::RefPtr<QVSprite> sprite;
    engine::RefPtr<QVSprite> overlay;  // the next stage's picture over the food
    int strength = kFullStrength;
    int stage = 1;
  };
  static constexpr int kFullStrength = 255;
  static constexpr int kSpentStrength = 30;  // at or below, the stage changes
  static constexpr int kHitStep = 3;         // strength per frame under the jet
  static constexpr int kLastStage = 3;
  static constexpr int kFoodSlots = 6;
  static constexpr int kFoodsUsed = 4;
  static constexpr int kBaseTag = 10;
  static constexpr int kFirstObjectTag = 101;
  static constexpr int kLastObjectTag = 105;
  static constexpr int kHighlightOffset = 100;  // an object's highlight: its tag + 100
  static constexpr int kMaskTag = 500;
  static constexpr int kRenderActionTag = 500;
  static constexpr int kIdleHintActionTag = 300;
  static constexpr int kFiringActionTag = 600;
  static constexpr int kGunApproachActionTag = 601;  // the gun's glide to the finger
  static constexpr int kFoodParticlesTag = 1000;
  static constexpr float kFoundSquare = 30;         // the window's centre square that finds the object
  static constexpr float kGunCeiling = 520;         // the gun rises no higher
  static constexpr std::int64_t kHitSoundMs = 800;  // between two hit sounds
  static constexpr int kGunTouchPriority = -999999;
  static constexpr const char* kPopFile = "game/json/p21_pop.json";

  static P021* create() { return engine::createAutoreleased<P021>(); }

  int getToolNo() const override { return 21; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;
  void onToolRestored(engine::Node* node) override;

  void onCloseButtonClick(engine::Node* node, void* data);
  void onWaterGunTouchAble(engine::Node* node, void* data);
  bool onWaterGunWillMoveTo(engine::Node* node, void* data);
  void onWaterGunTouchEnded(engine::Node* node, void* data);

  // The window's offset from the icon, in the x-ray layer's space.
  static engine::Vec2 windowOffset() { return {-35, 135}; }
  const XrayWindow& getXray() const { return xray_; }
  QVSprite* getHiddenFood() const { return hiddenFood_; }
  QVSprite* getFoodHighlight() const { return foodHighlight_; }
  DiseaseSprite* getBodyMark() const { return bodyMark_; }
  ToolPopup* getPopup() const { return popup_; }
  QVSprite* getWaterGun() const { return waterGun_; }
  engine::Node* getJudge() const { return judge_; }
  QVSprite* getFoodArrow() const { return foodArrow_; }
  const std::vector<Food>& getFoods() const { return foods_; }
  int getTipSeconds() const { return tipSeconds_; }

 protected:
  void onPickedUp() override;  // the x-ray window shows and follows the icon, the plates shut
  // The window over the hidden food finds it.
  void onHeldMove(const ToolTouch& touch) override;
  engine::Node* tipTarget() override;  // the hidden object
  bool platesShutOnTheWayHome() const override { return true; }
  void onLetGo() override;

 private:
  void initMagnifier();
  void initWaterGun();
  void initVisceralLayer();
  std::vector<QVSprite*> hideObjects();
  void initPop();
  void placeFood(QVSprite* food);
  bool windowOverObject() const;
  void findObject();
  void showMagnifier();
  void closeMagnifier();
  void startIdleHint();
  void waterGunTipTimeCount();
  void showFoodTip();
  void shotFoodCheck();
  void hitFood(std::size_t index);
  void nextStage(Food& food);
  void dissolve(std::size_t index);
  void showFoodFinishParticle(engine::Vec2 world);
  void stopFiring();
  void lowerGunAndRestore();
  void finishOneCure();
  void restoreTool();
  engine::Vec2 inBack(engine::Vec2 world) const;

  std::int64_t lastHitSound_ = 0;
  int tipSeconds_ = 0;
  LoopingSound scanSound_;
  LoopingSound jetSound_;
  DiseaseSprite* bodyMark_ = nullptr;  // on the patient
  XrayWindow xray_;
  QVSprite* hiddenFood_ = nullptr;  // in the x-ray layer; null after the cure
  QVSprite* foodHighlight_ = nullptr;
  QVSprite* foodArrow_ = nullptr;  // on the close-up's "back"
  ToolPopup* popup_ = nullptr;     // in the room
  engine::Node* back_ = nullptr;   // of the close-up
  QVSprite* waterGun_ = nullptr;
  engine::Node* judge_ = nullptr;                   // the jet's hit area, a child of the gun
  engine::ParticleSystem* jetParticle_ = nullptr;   // on the gun
  engine::ParticleSystem* waveParticle_ = nullptr;  // on the icon
  std::vector<Food> foods_;
};
