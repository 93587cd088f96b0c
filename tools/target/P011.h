#pragma once

#include <vector>

#include "tools/base/PBase.h"

class DiseaseSprite;
class QVSprite;
class ToolItemPopup;

// Plasters for cuts. One to three cuts lie on random "cut" bones at random angles. The tool dropped
// on an open cut turns to lie along it and shrinks onto it, and a list of plasters opens; the chosen
// plaster covers the cut. Five seconds later the plaster's outline pulses and a tap peels it off,
// which heals that cut; with every cut healed the cure is reported. The plates open again as soon
// as the tool is back on its plate, so other tools can work while a plaster sits.
class P011 : public PBase {
 public:
  enum CutState { kOpen = 0, kCovered = 1, kReady = 2, kHealed = 3 };
  struct Cut {
    DiseaseSprite* anchor = nullptr;  // on the patient; takes the peeling tap
    QVSprite* wound = nullptr;        // tag kWoundTag on the anchor
    QVSprite* outline = nullptr;      // tag kOutlineTag on the anchor
    QVSprite* plaster = nullptr;      // on the anchor while it covers the cut
    CutState state = kOpen;
  };
  static constexpr int kWoundTag = 999;
  static constexpr int kOutlineTag = 1999;
  static constexpr int kMaxCuts = 3;
  static constexpr float kShrinkSeconds = 0.5f;
  static constexpr float kHeldShrink = 0.4f;  // of the icon's saved scale, on the cut
  static constexpr float kPeelAfterSeconds = 5;

  static P011* create() { return engine::createAutoreleased<P011>(); }

  int getToolNo() const override { return 11; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;
  void onPlasterClick(engine::Node* node, void* data);

  // An angle in degrees folded into -90 ... 90, the same line turned by half turns.
  static float foldAngle(float degrees);

  const std::vector<Cut>& getCuts() const { return cuts_; }
  ToolItemPopup* getPlasterList() const { return plasterList_; }
  int getTreatedCut() const { return treated_; }  // index of the cut being covered, -1 none

 protected:
  bool platesShutOnTheWayHome() const override { return true; }
  engine::Node* findTarget() override { return nullptr; }  // dropped, not snapped
  engine::Node* dropTarget() override;
  void onTargetReached(engine::Node* target) override;
  engine::Node* tipTarget() override;
  engine::Vec2 heldOffset() const override { return {-20, 20}; }

 private:
  void addCut(const std::string& bone);
  int cutOfAnchor(const engine::Node* anchor) const;
  void onPlasterChosen(QVSprite* item);
  void onListClosed();
  void makePeelable(int cut);
  void peel(int cut);
  void checkAllHealed(engine::Vec2 lastPoint);

  std::vector<Cut> cuts_;
  ToolItemPopup* plasterList_ = nullptr;  // in the room
  int treated_ = -1;
};
