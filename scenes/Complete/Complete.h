#pragma once

#include <cstdint>
#include <string>

#include "framework/QVLayer.h"

namespace engine {
class FiniteTimeAction;
class LayerColor;
class Node;
}  // namespace engine
class CompleteRoom;
class QVLayerJson;
class QVSprite;

// The card laid over the treatment room when a cure is over (or the timed mode's clock ran
// out): the patient, the time taken and the hearts earned, written at once as the story's unpaid
// hearts ("winHeart" + story). "next" goes back to the hall (a successful cure marks the patient
// cured and, timed, keeps a better best time); "rest" treats the same patient again. One per room
// (tag 8886). Times in seconds.
class Complete : public QVLayer {
 public:
  static constexpr int kTag = 8886;
  static constexpr int kZOrder = 20000;
  static constexpr int kMaskTouchPriority = -100000;
  static constexpr int kButtonTouchPriority = -100001;
  static constexpr const char* kLayoutFile = "game/json/complete.json";
  static constexpr const char* kFullHeart = "game/ui/heart_Get.png";
  static constexpr const char* kEmptyHeart = "game/ui/heart_Drop.png";

  // Hearts of a timed cure by the percentage left on the clock: 0, 1 (< 25), 2 (< 62.5) or 3.
  static int heartsForClockLeft(float percentage);

  // Opens the card over the room (a node that is a CompleteRoom); null when it cannot be built.
  static Complete* show(engine::Node* room);
  static Complete* create() { return engine::createAutoreleased<Complete>(); }
  bool init() override;
  void onEnterTransitionDidFinish() override;

  void onNextButtonClick(engine::Node* node, void* data);
  void onRestButtonClick(engine::Node* node, void* data);

  int getHearts() const { return hearts_; }
  bool isSuccess() const { return success_; }
  bool isTimed() const { return timed_; }
  QVLayerJson* getLayout() const { return layout_; }
  QVLayer* getMask() const { return mask_; }

 private:
  void initLayout();
  void initMask();
  void showCard();
  void fillPatient();
  void fillHearts();
  void fillTimedButtons(float percentage);
  void onShown();
  void flyInTitle();
  engine::FiniteTimeAction* fillHeartsAction();
  void fillHeart(QVSprite* heart);
  void setVisibleOf(std::initializer_list<const char*> keys, bool visible);
  void setLabel(const char* key, const std::string& text);
  void disableButton(engine::Node* node);

  QVLayerJson* layout_ = nullptr;  // child
  QVLayer* mask_ = nullptr;  // child
  engine::LayerColor* shade_ = nullptr;  // child of the mask
  int hearts_ = 0;
  bool success_ = false;
  bool timed_ = false;
  float clockLeft_ = 100;  // percentage when the card opened
  std::int64_t elapsed_ = 0;  // ms
  int story_ = 0;
  engine::Node* room_ = nullptr;  // the parent
};
