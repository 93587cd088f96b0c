#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "tools/base/PBase.h"
#include "tools/parts/LoopingSound.h"
#include "tools/parts/XrayWindow.h"

class DiseaseSprite;
class ToolItemPopup;
class ToolPopup;

// The x-ray and the broken bone. Held, the x-ray shows the bones of the patient's limbs through the
// window on the tool; when its hot spot meets the break, the break blinks and a close-up opens in
// which five shuffled pieces of the bone are dragged to their places. Then a list of dressings
// opens; the chosen one goes on the limb and, 5 seconds later, its outline pulses: a tap on it
// sends scissors across, the dressing fades away and the cure is reported.
class P020 : public PBase {
 public:
  enum Stage { kSearching = 0, kBoneSet = 1, kDressed = 2, kCured = 3 };
  static constexpr int kWindowMarkerTag = 2803;
  static constexpr int kMaskTag = 4553;
  static constexpr int kFleshTag = 201;
  static constexpr int kFirstLimbTag = 301;
  static constexpr int kLastPartTag = 309;
  static constexpr int kHighlightOffset = 100;  // a limb's highlight: its tag + 100
  static constexpr int kRenderActionTag = 501;
  static constexpr int kPieceCount = 5;
  static constexpr int kPieceTagBase = 700;
  static constexpr int kPlaceTagBase = 600;
  static constexpr float kSnapDistance = 20;
  static constexpr int kDressingCount = 16;
  static constexpr float kDressingSeconds = 5;  // on the limb before it can be cut off
  static constexpr float kPieceDrop = 500;

  static P020* create() { return engine::createAutoreleased<P020>(); }

  int getToolNo() const override { return 20; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;
  void onToolRestored(engine::Node* node) override;

  void onBoneTouchAble(engine::Node* node, void* data);
  bool onBoneWillMoveTo(engine::Node* node, void* data);
  void onBoneTouchEnd(engine::Node* node, void* data);
  void onCloseButtonClick(engine::Node* node, void* data);
  void onBandChoose(int number);  // the dressing of the list's item number
  void onDiseaseClick(engine::Node* node, void* data);

  // The x-ray layout of the patient: "game/json/p20_" + model name + ".json".
  std::string patientLayoutPath() const;
  int getStage() const { return stage_; }
  int getPlacedCount() const { return placedCount_; }
  const XrayWindow& getXray() const { return xray_; }
  QVSprite* getBrokenLimb() const { return brokenLimb_; }
  QVSprite* getBreakHighlight() const { return breakHighlight_; }
  engine::Node* getWindowMarker() const { return windowMarker_; }
  engine::Node* getHotSpot() const { return hotSpot_; }
  const std::vector<QVSprite*>& getLimbs() const { return limbs_; }
  DiseaseSprite* getDressingMark() const { return dressingMark_; }
  QVSprite* getDressing() const { return dressing_; }
  QVSprite* getDressingOutline() const { return dressingOutline_; }
  QVLayer* getScissors() const { return scissors_; }
  ToolPopup* getBoneDialog() const { return boneDialog_; }
  ToolItemPopup* getDressingDialog() const { return dressingDialog_; }
  QVSprite* getPiece(int i) const;  // 1 ... 5, once the close-up is built
  QVSprite* getPlace(int i) const;

 protected:
  engine::Vec2 heldOffset() const override;
  bool holdsPatientStill() const override { return false; }  // it stops instead
  void onPickedUp() override;  // the scan sounds, the patient stops, the x-ray window shows
  // The window's hot spot over the break finds it.
  engine::Node* findTarget() override;
  engine::Node* tipTarget() override;  // the break, while it is searched for
  void onTargetReached(engine::Node*) override;
  bool platesShutOnTheWayHome() const override { return true; }
  void onLetGo() override;

 private:
  void initBrokenBone();
  bool takeXrayLayer(QVLayerJson* layout);
  void sortXrayParts();
  void chooseBrokenLimb();
  void breakOneLimb(QVSprite* limb);
  void breakOneOfLimbs();
  void prepareBreakHighlight();
  void initDressing(QVLayerJson* layout);
  void addDressingPictures();
  void showWindow();
  void showBoneDialog();
  void initBoneDialog();
  void shufflePieces();
  void raisePieces();
  void playCorrectBoneTipAni(QVSprite* piece);
  void stopCorrectBoneTipAni();
  void checkBoneMoveOver();
  void closeBoneDialog();
  void closeBoneDialogReal();
  void initBandListDialog();
  void playFrameAni();
  void playSissorsAni();
  void crossWithScissors(engine::Vec2 p);
  void stopSissorsEffect();
  void finishCure();
  void glideBack(QVSprite* piece);
  engine::Vec2 windowCentreInRoom() const;

  int stage_ = kSearching;
  DiseaseSprite* dressingMark_ = nullptr;  // on the patient
  QVSprite* dressing_ = nullptr;           // children of the mark
  QVSprite* dressingOutline_ = nullptr;
  XrayWindow xray_;
  engine::Node* windowMarker_ = nullptr;  // children of the icon
  engine::Node* hotSpot_ = nullptr;
  QVSprite* breakHighlight_ = nullptr;  // on the patient
  QVSprite* brokenLimb_ = nullptr;      // in the x-ray layer
  std::vector<QVSprite*> limbs_;
  std::vector<engine::Node*> xrayParts_;
  ToolPopup* boneDialog_ = nullptr;  // in the room
  int placedCount_ = 0;
  QVSprite* placeHint_ = nullptr;
  std::string dressingPicture_;              // of the patient layout's dressing template
  ToolItemPopup* dressingDialog_ = nullptr;  // in the room while the list is open
  QVLayer* scissors_ = nullptr;              // on the patient
  engine::Node* bladeBack_ = nullptr;
  engine::Node* bladeFront_ = nullptr;
  LoopingSound scanSound_;
  LoopingSound scissorsSound_;
};
