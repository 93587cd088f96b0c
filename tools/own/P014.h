#pragma once

#include <array>
#include <vector>

#include "engine/base/RefPtr.h"
#include "tools/base/PBase.h"

namespace engine {
class FiniteTimeAction;
}
class DiseaseSprite;
class QVSkeletonAnimation;
class ToolPopup;

// The brain machine. Tapping the plate lowers the machine onto the patient's head and opens its
// close-up: eight places on a ring, six of them holding points of three colours, two of each,
// never side by side. A line drawn from a point to the other point of its colour joins the pair;
// the third pair joined cures. The close-up is built once and keeps its state between openings;
// after the cure a tap only lowers and raises the machine.
class P014 : public PBase {
 public:
  using PointType = int;  // a colour, 1 to 3; 0 is a place without a point
  static constexpr int kPlaceCount = 8;
  static constexpr int kColourCount = 3;
  static constexpr int kMachineTag = 9528;        // the machine skeleton on the patient
  static constexpr int kPulseActionTag = 2345;    // a point's idle pulse
  static constexpr int kPromptActionTag = 3345;   // the partner point's blink while drawing
  static constexpr int kHintActionTag = 4345;     // the hint cycle, run by the icon
  static constexpr int kBubbleTag = 1234;         // the particles under the finger
  static constexpr int kWaveTagBase = 2234;       // + the node tag of the node a wave plays at
  static constexpr int kLineTouchPriority = -150;
  static constexpr float kLineUnit = 16;          // a line's length at x scale 1
  static constexpr float kMachineRise = 600;      // the picture waits this far above the head
  static constexpr float kMachineLift = 300;      // the skeleton rises this far between uses
  static constexpr const char* kPuzzleFile = "game/json/p14_pop.json";

  static P014* create() { return engine::createAutoreleased<P014>(); }

  int getToolNo() const override { return 14; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;

  void onLineTouchAble(engine::Node* node, void* data);
  bool onLineWillMoveTo(engine::Node* node, void* data);
  void onLineTouchEnded(engine::Node* node, void* data);
  void onCloseButtonClick(engine::Node* node, void* data);

  bool isPointOfTypeFinished(PointType type) const;
  static float twoPointsDistance(engine::Vec2 a, engine::Vec2 b);

  DiseaseSprite* getHeadMark() const { return headMark_; }
  QVSprite* getMachinePicture() const { return machinePicture_; }
  QVSkeletonAnimation* getMachine() const;  // null until first lowered
  ToolPopup* getPuzzle() const { return puzzle_; }  // null until first opened
  const std::vector<engine::RefPtr<QVSprite>>& getPoints() const { return points_; }
  QVSprite* getPlace(int number) const;  // 1 to 8; null before the close-up is built
  QVSprite* getLine(int number) const;   // the line of a coloured place; else null
  bool isFirstUse() const { return firstUse_; }

 protected:
  bool isTappedNotHeld() const override { return true; }
  void onTapped() override;
  bool opensPlatesWhenRestored() const override { return true; }

 private:
  void initBrainSprite();
  void playBrainSkeleton();
  void onPlayBrainSound();
  void onBrainSkeletonPlayEnd();
  void onPlayBrainSkeletonCured();
  void lowerMachineFirstTime();
  void reopenPuzzle();
  void showPopupDialog();
  void initPopupDialog();
  void initPlaces();
  void initLine(QVSprite* place);
  void randomLoadPoints(PointType type);
  void colourPlace(QVSprite* place, PointType type);
  bool hasNeighbourOfType(int number, PointType type) const;
  void onShowPoints();
  void onPlayPointIdle(engine::Node* point);
  void onPlayShowTip();
  void showPointTip();
  void aimLine(QVSprite* line, engine::Vec2 target) const;
  QVSprite* partnerAt(QVSprite* line, engine::Vec2 at) const;
  void joinLine(QVSprite* line, QVSprite* partner);
  void onPlayWaveParticle(engine::Node* node);
  void onPlayPointParticle(QVSprite* line);
  void onPlayMatchPointPrompt(QVSprite* line);
  void onStopMatchPointPrompt(PointType type);
  void finishPointOfType(PointType type);
  void onPlayMagicParticle();
  void finishCured();
  void liftMachine(float delay);
  void stopLoopSound();
  // The machine's steps run on the machine when it exists, else on the icon with the moves as waits.
  void runOnMachine(const std::vector<engine::FiniteTimeAction*>& steps);
  engine::FiniteTimeAction* machineMove(float seconds, float rise) const;
  static PointType typeOf(engine::Node* placeOrLine);
  QVSprite* placeOfLine(engine::Node* line) const;
  QVLayerJson* puzzleLayout() const;

  DiseaseSprite* headMark_ = nullptr;          // on the patient
  std::vector<engine::RefPtr<QVSprite>> points_;  // the coloured places, in place order
  QVSprite* machinePicture_ = nullptr;         // on the patient
  bool firstUse_ = true;
  std::array<bool, kColourCount> finished_{};  // by colour - 1
  ToolPopup* puzzle_ = nullptr;                // in the room; holds the layout and its dialog
  int loopSoundId_ = -1;
};
