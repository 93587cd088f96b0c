#pragma once

#include "tools/base/PBase.h"

class DiseaseSprite;
class ToolItemPopup;
class QVSprite;

// The glasses. The patient's glasses are broken; the tool dragged onto them opens a list of lenses
// and the lens chosen repairs the glasses (they take its picture), which is the cure. Closed without
// a choice, the tool goes back to its plate and the glasses stay broken.
class P008 : public PBase {
 public:
  static constexpr const char* kBrokenFile = "game/treat/glasses/broken.png";
  static constexpr const char* kBone = "yanjing";
  static constexpr float kRepairDelay = 0.6f;  // the list's closing, then the glasses change

  static P008* create() { return engine::createAutoreleased<P008>(); }

  int getToolNo() const override { return 8; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;

  DiseaseSprite* getGlasses() const { return glasses_; }
  ToolItemPopup* getLensList() const { return lensList_; }
  bool isRepaired() const { return repaired_; }

 protected:
  bool platesShutOnTheWayHome() const override { return true; }
  engine::Node* findTarget() override;
  void onTargetReached(engine::Node* target) override;
  engine::Node* tipTarget() override;
  engine::Vec2 heldOffset() const override { return {-20, 20}; }

 private:
  void fitToEyes();
  void onLensChosen(int number, QVSprite* lens);
  void onListClosed();
  void repair(const std::string& lensFile);

  DiseaseSprite* glasses_ = nullptr;    // on the patient; null without the bone
  ToolItemPopup* lensList_ = nullptr;   // in the room
  bool repaired_ = false;
};
