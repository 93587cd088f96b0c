#pragma once

#include <string>
#include <vector>

#include "tools/base/PBase.h"
#include "tools/parts/StrokeLimiter.h"

class DiseaseSprite;
class QVSkeletonAnimation;
class QVSprite;
class ToolPopup;

// The nail clippers for the patients seen from the back (dragon, wolf): long nails on the "nail"
// bones. The clippers brought onto a nail open a close-up of the two paws ("game/json/p23_" +
// patient + ".json") where the player moves a clipper skeleton over the long nails: over one (at
// most every 100 ms) it snaps shut ("aniAction") and 0.3 s later the nail falls away, turning, and
// its mark on the patient goes too. With every nail cut the close-up closes and, 1 s later, the
// cure is reported. The "close" button leaves the nails that are still long for later.
class P023 : public PBase {
 public:
  static constexpr int kNailZOrder = 140;
  static constexpr std::int64_t kCutInterval = 100;  // ms
  static constexpr float kFallDelay = 0.3f;
  static constexpr float kFallSeconds = 2;
  static constexpr float kFallDistance = 1000;
  static constexpr float kFallTurn = 60;
  static constexpr float kCloseDelay = 1.3f;   // from the last cut to the close-up's close
  static constexpr float kReportDelay = 1;     // from the close to the cure report
  static constexpr float kClipperScale = 0.7f;

  static P023* create() { return engine::createAutoreleased<P023>(); }

  int getToolNo() const override { return 23; }
  void initDisease() override;

  void onClipperTouchAble(engine::Node* node, void* data);
  void onClipperMoving(engine::Node* node, void* data);  // after each step of the drag

  // The layout of the close-up for the patient's model: "dragonBack" gives p23_dragon.
  static std::string closeUpFile(const std::string& modelName);
  const std::vector<DiseaseSprite*>& getNails() const { return nails_; }
  int badNailCount() const;
  ToolPopup* getCloseUp() const { return closeUp_; }
  QVSprite* getClipper() const { return clipper_; }
  QVSkeletonAnimation* getClipperSkeleton() const { return clipperSkeleton_; }
  QVSprite* getCloseUpNail(int index) const;  // 0-based, as the patient's nails; null beyond

 protected:
  engine::Vec2 heldOffset() const override;
  bool holdsPatientStill() const override { return false; }
  void showPickUpTip() override;  // at the first long nail
  void onHeldMove(const ToolTouch& touch) override;  // a long nail under the hot spot is reached
  bool platesShutOnTheWayHome() const override { return true; }
  bool opensPlatesWhenRestored() const override;  // not while the close-up is open
  void onTargetReached(engine::Node* nail) override;  // the close-up opens

 private:
  void buildCloseUp();
  void showCloseUpNails();
  void cutNail(std::size_t index);
  void dropNail(std::size_t index);
  void onCloseUpClosed();
  void reportCure();
  DiseaseSprite* nailUnder(engine::Node* spot) const;
  int closeUpNailUnder(engine::Node* spot) const;

  std::vector<DiseaseSprite*> nails_;   // on the patient, one per "nail" bone
  std::vector<bool> cut_;               // per nail
  ToolPopup* closeUp_ = nullptr;        // in the room; built on first use
  QVSprite* clipper_ = nullptr;         // in the close-up
  QVSkeletonAnimation* clipperSkeleton_ = nullptr;  // a child of the clipper
  engine::Node* touchLayer_ = nullptr;  // the clipper's cutting edge
  StrokeLimiter cuts_{kCutInterval};
  bool finishing_ = false;  // every nail cut: the close-up closes and the cure follows
};
