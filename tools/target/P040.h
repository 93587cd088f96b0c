#pragma once

#include <vector>

#include "tools/base/PBase.h"

class DiseaseSprite;
class QVSprite;
class ToolPopup;

// The injection. The syringe dragged onto the place on the patient's arm (an invisible 100 x 100
// area) opens a close-up of the syringe lying against the skin, needle to the left; pushing its
// plunger to the left gives the medicine in five steps of 25 units, each filling the next of five
// arrow markers and shrinking the liquid (a picture turned along the syringe) by a fifth of its
// height. With the fifth step the syringe is withdrawn a second later (0.5 seconds
// along (50, -50)), the close-up closes and the cure is reported; closed by the player after the
// fifth step, the cure is reported all the same. A close-up closed halfway keeps the steps given.
class P040 : public PBase {
 public:
  static constexpr const char* kTargetFile = "game/treat/syringe/target.png";
  static constexpr const char* kBone = "army";
  static constexpr int kSteps = 5;
  static constexpr float kStepUnits = 25;  // the plunger's travel per step
  static constexpr float kWithdrawDelay = 1;
  static constexpr float kWithdrawSeconds = 0.5f;

  static P040* create() { return engine::createAutoreleased<P040>(); }

  int getToolNo() const override { return 40; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;

  void onPushTouchAble(engine::Node* node, void* data);
  bool onPushWillMoveTo(engine::Node* node, void* data);
  void onPushTouchEnded(engine::Node* node, void* data);

  int getStep() const { return step_; }
  DiseaseSprite* getTarget() const { return target_; }
  ToolPopup* getCloseUp() const { return closeUp_; }
  QVSprite* getPush() const { return push_; }
  QVSprite* getLiquid() const { return liquid_; }
  QVSprite* getMarker(int number) const;  // 1 ... 5

 protected:
  bool platesShutOnTheWayHome() const override { return true; }
  engine::Node* findTarget() override;
  void onTargetReached(engine::Node* target) override;
  engine::Node* tipTarget() override;
  engine::Vec2 heldOffset() const override { return {-30, 30}; }

 private:
  void initCloseUp();
  void pushTo(int steps);
  void giveStep();
  void withdraw();
  void onCloseUpClosed();

  DiseaseSprite* target_ = nullptr;   // on the patient; null without the bone
  ToolPopup* closeUp_ = nullptr;      // in the room
  QVSprite* push_ = nullptr;          // the plunger, in the close-up
  QVSprite* liquid_ = nullptr;        // anchored at the needle's end
  std::vector<QVSprite*> markers_;    // arrow01 ... arrow05
  engine::Node* hint_ = nullptr;      // "tip": shows which way to push until the first step
  float grab_ = 0;                    // finger minus plunger, across the close-up
  int step_ = 0;
};
