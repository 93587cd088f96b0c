#pragma once

#include <vector>

#include "tools/base/PBase.h"

class DiseaseSprite;
class QVSprite;
class ToolPopup;

// The acne treatment for the wolf: dragged onto one of the pimples on its cheeks, the tool opens a
// close-up of the face. First the pimple pen ("antiacne") is moved over each pimple, which turns
// into its faint shadow; then the pen goes and the cream box comes, and brought over each treated
// place it leaves a dab of face cream. All creamed, the close-up closes, the pimples on the
// patient fade away and the cure is reported. Closed early, the close-up keeps what was done.
class P042 : public PBase {
 public:
  enum Phase { kPimples = 0, kCream = 1, kDone = 2 };
  static constexpr int kMarkZOrder = 110;
  static constexpr int kPimplePlaces = 6;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kSlideDrop = 400;   // the box waits, and the pen leaves, this far below
  static constexpr float kCloseDelay = 1;    // from the last dab to the close-up's closing
  static constexpr const char* kCloseupFile = "game/json/p42_wolf.json";
  static constexpr const char* kShadowFile = "game/treat/acne/shadow.png";
  static constexpr const char* kCreamFile = "game/treat/skinCream/face.png";

  static P042* create() { return engine::createAutoreleased<P042>(); }

  int getToolNo() const override { return 42; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;

  Phase getPhase() const { return phase_; }
  const std::vector<DiseaseSprite*>& getMarks() const { return marks_; }
  const std::vector<QVSprite*>& getPimples() const { return pimples_; }
  ToolPopup* getCloseup() const { return closeup_; }
  QVSprite* getPen() const { return pen_; }
  QVSprite* getBox() const { return box_; }
  QVSprite* getActiveInstrument() const;  // the pen, then the box; null when done
  engine::Node* spotOf(QVSprite* instrument) const;  // its child tagged kHotSpotTag, else itself
  int getTreatedCount() const { return treated_; }
  int getCreamedCount() const { return creamed_; }

  void onInstrumentTouchAble(engine::Node* node, void* data);
  bool onInstrumentWillMoveTo(engine::Node* node, void* data);
  void onInstrumentTouchEnded(engine::Node* node, void* data);

 protected:
  bool platesShutOnTheWayHome() const override { return true; }
  engine::Node* findTarget() override;
  void onTargetReached(engine::Node* target) override;
  engine::Node* tipTarget() override;
  engine::Vec2 heldOffset() const override { return {-20, 20}; }

 private:
  void initInstrument(QVSprite* instrument, const char* key);
  QVSprite* placeUnder(QVSprite* instrument) const;  // the pimple place under its hot spot
  void treatPimple(QVSprite* place);
  void creamPlace(QVSprite* place);
  void startCream();
  void finish();
  void onCloseupClosed();

  std::vector<DiseaseSprite*> marks_;  // on the patient's cheeks
  std::vector<QVSprite*> pimples_;     // in the close-up
  std::vector<int> stateOf_;           // per pimple place: 0 pimple, 1 shadow, 2 cream
  ToolPopup* closeup_ = nullptr;       // in the room
  QVSprite* pen_ = nullptr;            // in the close-up
  QVSprite* box_ = nullptr;
  Phase phase_ = kPimples;
  int treated_ = 0;
  int creamed_ = 0;
};
