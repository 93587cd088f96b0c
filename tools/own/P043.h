#pragma once

#include <string>

#include "tools/base/PBase.h"

namespace engine {
class LabelTTF;
}
class QVSprite;

// The blood test for the vampire (patients whose skeleton name starts with "vampire") and the wolf
// (every other one). The empty syringe, taken from its plate, is brought to the arm (a 100 x 100
// area around the bone "syringe"): it snaps there and draws blood. The patient's test
// board (item_Vampire or item_Wolf) then rolls three numbers that stop on bad values with a
// warning; 6 s after the drawing the board goes and a syringe of medicine (syringe_vampire or
// syringe_wolf) comes; injected at the same place, it completes the cure. The plates stay shut from
// the drawing to the cure.
class P043 : public PBase {
 public:
  enum Stage { kNothingDrawn = 0, kBloodDrawn = 1, kCured = 2 };
  static constexpr float kTargetSize = 100;
  static constexpr float kDrawSeconds = 1.5f;
  static constexpr float kPlungerTravel = 40;
  static constexpr float kMedicineDelay = 6;    // from the end of the drawing
  static constexpr float kRollSeconds = 2;
  static constexpr float kRollInterval = 0.06f;
  static constexpr float kInjectSeconds = 1;
  static constexpr int kValueCount = 3;

  static P043* create() { return engine::createAutoreleased<P043>(); }

  int getToolNo() const override { return 43; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;

  void onMedicineTouchAble(engine::Node* node, void* data);
  bool onMedicineWillMoveTo(engine::Node* node, void* data);
  void onMedicineTouchEnded(engine::Node* node, void* data);

  bool isVampire() const { return vampire_; }
  int getStage() const { return stage_; }
  bool hasTarget() const;
  engine::Rect targetRect() const;  // world space; empty without the bone
  QVSprite* getBoard() const { return board_; }
  QVSprite* getMedicine() const { return medicine_; }
  QVSprite* getWarning() const { return warning_; }
  engine::Node* getBlood() const { return blood_; }
  engine::LabelTTF* getValue(int index) const;  // 0 ... 2

 protected:
  void showPickUpTip() override;  // at the arm until blood is drawn
  // The patient, once the hot spot reaches the arm before any blood is drawn.
  engine::Node* findTarget() override;
  void onTargetReached(engine::Node*) override { drawBlood(); }

 private:
  void setupMedicine();
  void setupBoard();
  engine::Vec2 targetInRoom() const;
  void drawBlood();
  void showBoard();
  void rollValues();
  void showWarning();
  void showMedicine();
  void inject();
  void finishCure();

  bool vampire_ = false;
  int stage_ = kNothingDrawn;
  engine::Node* blood_ = nullptr;    // children of the icon
  engine::Node* plunger_ = nullptr;
  QVSprite* board_ = nullptr;        // on the room's layout
  QVSprite* warning_ = nullptr;      // a child of the board
  QVSprite* medicine_ = nullptr;     // on the room's layout
  float rolled_ = 0;                 // seconds the values have rolled
};
