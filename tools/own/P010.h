#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "tools/base/PBase.h"

class DiseaseSprite;
class QVSkeletonAnimation;
class ToolItemPopup;
class ToolPopup;

// Wounds sewn and dressed. The needle dragged onto an open wound opens a sewing close-up, where the
// needle is brought to five stitch points in turn while the close-up's wound closes; then a list
// of dressings opens and the chosen one goes on the wound. Shortly after, the dressed wound (its
// outline pulsing) can be tapped and is thrown into a bin that rises from the bottom of the screen.
// The last wound thrown away reports the cure.
//
// A wound's node tag tells its state: kUntreatedTag, kDressedTag (waiting), kRemovableTag, kThrownTag.
class P010 : public PBase {
 public:
  static constexpr int kUntreatedTag = 0;
  static constexpr int kDressedTag = 301;
  static constexpr int kRemovableTag = 302;
  static constexpr int kThrownTag = 303;
  static constexpr int kStitchCount = 5;
  static constexpr int kDressingCount = 16;
  static constexpr int kWoundZOrder = 135;
  static constexpr int kBinZOrder = 136;
  static constexpr float kDressingWait = 1.5f;  // seconds from dressing to removable
  static constexpr float kBinDrop = 500;
  static constexpr float kNeedleRise = 500;

  static P010* create() { return engine::createAutoreleased<P010>(); }

  int getToolNo() const override { return 10; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;

  void showDiseaseTip();
  void showSewDialog();
  void sewTouchBegin(engine::Node* node, void* data);
  bool sewTouchWillMoveTo(engine::Node* node, void* data);
  void sewTouchEnded(engine::Node* node, void* data);
  void checkConnectsInFinish();
  void onCloseButtonClick(ToolPopup* popup);
  void showGauzeDialog();
  void gauzeClicked(int dressing);
  void setDiseaseCanRemove(DiseaseSprite* wound);
  void onTreatClick(engine::Node* node, void* data);
  bool onTreatWillMoveTo(engine::Node* node, void* data);
  void finishTreat(DiseaseSprite* wound, engine::Vec2 place);

  bool isDialogOpen() const { return dialogOpen_; }
  bool isSewing() const { return sewing_; }
  int getStitchCount() const { return stitchCount_; }
  std::vector<DiseaseSprite*> getWounds() const;
  DiseaseSprite* getCurrentWound() const { return currentWound_; }
  ToolPopup* getSewPopup() const { return sewPopup_; }
  ToolItemPopup* getGauzePopup() const { return gauzePopup_; }
  QVLayer* getNeedleLayer() const { return needleLayer_; }
  QVSkeletonAnimation* getNeedle() const { return needle_; }
  const std::vector<QVSprite*>& getStitchPoints() const { return stitchPoints_; }
  QVSprite* getBin() const { return bin_; }
  // The needle's point (the lower-left corner of the icon's "item") in world space.
  engine::Vec2 needlePointInWorld() const;

 protected:
  bool holdsPatientStill() const override { return false; }
  void showPickUpTip() override { showDiseaseTip(); }
  void onPickedUp() override { currentWound_ = nullptr; }
  // A wound under the needle's point opens the sewing close-up.
  void onHeldMove(const ToolTouch& touch) override;
  void onDrop() override;

 private:
  void placeWounds(const std::vector<engine::skeleton::Bone*>& bones, const std::string& picture);
  static int woundCount(int bones);
  DiseaseSprite* woundUnder(engine::Vec2 patientPoint) const;
  bool buildSewPopup();
  void replaceNeedleArea();
  void resetSewing();
  bool needleOnStitch(QVSprite* stitch) const;
  void makeStitch();
  void playPainVoice();
  void dress(DiseaseSprite* wound, int dressing);
  void raiseBin();
  void throwIntoBin(DiseaseSprite* wound, engine::Vec2 place);

  bool dialogOpen_ = false;
  std::vector<engine::RefPtr<DiseaseSprite>> wounds_;
  std::vector<QVSprite*> stitchPoints_;  // in the sewing close-up
  ToolPopup* sewPopup_ = nullptr;        // in the room, kept
  ToolItemPopup* gauzePopup_ = nullptr;  // in the room, kept
  DiseaseSprite* currentWound_ = nullptr;
  bool sewing_ = false;
  QVSprite* stitchTip_ = nullptr;
  QVSprite* closeUpWound_ = nullptr;
  QVLayer* needleLayer_ = nullptr;       // the close-up's needle area
  QVSkeletonAnimation* needle_ = nullptr;  // drawn at the needle area's origin
  QVSprite* bin_ = nullptr;
  int stitchCount_ = 0;
  std::string voiceName_;
};
