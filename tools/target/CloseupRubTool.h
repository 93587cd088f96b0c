#pragma once

#include <string>

#include "tools/base/PBase.h"

class DiseaseSprite;
class QVLayerJson;
class QVSprite;
class ToolPopup;

// A tool that opens a close-up of the patient (the mouth for the toothbrush and the tooth drill):
// its icon dragged onto an invisible anchor on a bone opens the close-up, where the player moves
// an instrument (a node of the close-up, its hot spot the child tagged kHotSpotTag) over the
// close-up's fading marks (getMarks). The tool decides when a stroke counts (on every move, or while the instrument is pressed).
// When the last mark has faded out the close-up closes and the cure is reported; closed before
// that, the marks keep their strength for the next opening. The icon waits in front of the mouth
// while the close-up is open and glides back when it closes.
class CloseupRubTool : public PBase {
 public:
  static constexpr int kAnchorZOrder = 6;
  static constexpr float kCloseDelay = FadingMarks::kFadeSeconds;  // the last mark fades first

  bool initTool(ToolRoom* room) override;
  void initDisease() override;

  DiseaseSprite* getAnchor() const { return anchor_; }
  ToolPopup* getCloseup() const { return closeup_; }
  QVSprite* getInstrument() const { return instrument_; }
  engine::Node* getInstrumentSpot() const;  // the instrument's hot spot (itself without one)
  bool isCured() const { return cured_; }

  void onInstrumentTouchAble(engine::Node* node, void* data);
  bool onInstrumentWillMoveTo(engine::Node* node, void* data);
  void onInstrumentTouchEnded(engine::Node* node, void* data);

 protected:
  bool platesShutOnTheWayHome() const override { return true; }
  // floor: marks are cured at this strength or below.
  CloseupRubTool(float floor, std::string anchorBone, std::string instrumentKey);

  virtual std::string closeupFile() const = 0;
  // Lists the close-up's marks in getMarks().
  virtual void initMarks(QVLayerJson* closeup) = 0;
  virtual void onInstrumentPressed() {}
  virtual void onInstrumentMoved() {}
  virtual void onInstrumentReleased() {}
  // The listed mark under the instrument's hot spot; null for none.
  engine::Node* markUnderInstrument() const;

  engine::Node* findTarget() override;
  void onTargetReached(engine::Node* target) override;
  engine::Node* tipTarget() override;
  engine::Vec2 heldOffset() const override { return {-20, 20}; }

 private:
  void initInstrument(QVLayerJson* closeup);
  void onAllClean();
  void onCloseupClosed();

  std::string anchorBone_;
  std::string instrumentKey_;
  DiseaseSprite* anchor_ = nullptr;    // on the patient
  ToolPopup* closeup_ = nullptr;       // in the room
  QVSprite* instrument_ = nullptr;     // in the close-up
  bool cured_ = false;
};
