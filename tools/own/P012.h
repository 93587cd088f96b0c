#pragma once

#include "tools/base/PBase.h"

namespace engine {
class FiniteTimeAction;
}
class DiseaseSprite;
class QVSprite;
class ToolItemPopup;

// The hammer for the two zombie models, used before any other tool (the other plates stay shut
// until it is done). A drag over the target starts a whole swing of two strikes. On "zombieHead"
// the strikes play the head's hit animations; the sixth shakes the head and opens a list of
// bandages; the chosen one goes on the head (the cure) and, 5 s later, its pulsing outline can be
// tapped to cut it off with scissors. On "zombieBody" the patient stands frozen in an ice block
// that cracks with each strike and breaks on the sixth (the cure).
class P012 : public PBase {
 public:
  static constexpr int kLastHit = 6;
  static constexpr int kScissorsZOrder = 172;
  static constexpr int kOutlineZOrder = 171;
  static constexpr int kMarkZOrder = 170;
  static constexpr int kPulsingTag = 9555;  // the outline's tag once it pulses
  static constexpr int kBandageCount = 16;
  static constexpr float kOutlineDelay = 5;

  static P012* create() { return engine::createAutoreleased<P012>(); }

  int getToolNo() const override { return 12; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;
  void onToolRestored(engine::Node* node) override;
  using PBase::showTip;
  void showTip();  // at tipOffset() from the target, where the hammer strikes from
  static engine::Vec2 tipOffset() { return {240, 50}; }

  void onBandageClick(engine::Node* node, void* data);

  bool isHeadCase() const { return headCase_; }
  int getHitCount() const { return hitCount_; }
  bool isSwinging() const { return swinging_; }
  bool isTreated() const { return treated_; }
  DiseaseSprite* getDiseaseMark() const { return diseaseMark_; }
  DiseaseSprite* getBandageOutline() const { return bandageOutline_; }
  ToolItemPopup* getBandageDialog() const { return bandageDialog_; }
  QVLayer* getScissors() const { return scissors_; }

 protected:
  int heldZOrder() const override;
  engine::Vec2 heldOffset() const override;
  bool holdsPatientStill() const override { return false; }
  void showPickUpTip() override { showTip(); }
  void onPickedUp() override { swinging_ = false; }
  // Over the target, at most every kStrikeInterval, the hammer swings.
  void onHeldMove(const ToolTouch& touch) override;

 private:
  void initToolLayer();
  bool canStrike() const;
  void startSwing();
  engine::FiniteTimeAction* strike();
  void onHammerHitHead();
  void onHammerHitIce();
  void showPopupDialog();
  void initPopupDialog();
  void onItemClick(QVSprite* item);
  void finishCure();
  void playFrameAni();
  void playSissorsAni();
  void swingBlades();
  void showPlateNumbers(bool others);
  engine::Vec2 markInRoom() const;

  DiseaseSprite* diseaseMark_ = nullptr;      // on the patient
  DiseaseSprite* bandageOutline_ = nullptr;   // on the patient; the head case only
  int hitCount_ = 1;  // the number of the next strike; past kLastHit once the head has shaken
  bool swinging_ = false;
  bool treated_ = false;
  bool headCase_ = false;
  ToolItemPopup* bandageDialog_ = nullptr;  // in the room; built on first use
  QVLayer* scissors_ = nullptr;         // on the patient
  QVSprite* bladeBack_ = nullptr;       // children of the scissors
  QVSprite* bladeFront_ = nullptr;
};
