#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "framework/QVLayer.h"

namespace engine {
class LayerColor;
class Node;
}  // namespace engine
class PrepareHall;
class QVLayerJson;

// The patient's case card, one per hall (tag 8888), made on first use and reused. It drops in
// over a dimmed hall and offers cure, the timed challenge and giving the patient up (after a
// question); both treatments leave through the curtain to the treatment room. While it shows,
// its mask swallows every touch but those of its own buttons. Times in seconds, positions in the
// hall's units.
class Prepare : public QVLayer {
 public:
  static constexpr int kTag = 8888;
  static constexpr int kZOrder = 20000;
  static constexpr int kMaskTouchPriority = -100000;
  static constexpr int kButtonTouchPriority = -100001;
  static constexpr int kCloseTouchPriority = -100002;
  static constexpr float kParkedOffset = 1000;  // off its resting place while hidden
  static constexpr int kMaskOpacity = 50;
  static constexpr float kMaskFadePerSecond = 300;
  static constexpr const char* kLayoutFile = "game/json/prepare.json";

  static Prepare* create() { return engine::createAutoreleased<Prepare>(); }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // The hall's card, made hidden when it has none yet.
  static Prepare* preload(engine::Node* hall);
  // The card for the patient whose story is the node's user tag; nothing while a card shows.
  static Prepare* show(engine::Node* hall, engine::Node* patientNode);
  // The card for the seated patient of the story (the hall's layer of its name); null if none.
  static Prepare* show(engine::Node* hall, int story);

  void onCloseButtonClick(engine::Node* node, void* data);
  void onCureButtonClick(engine::Node* node, void* data);
  void onChallengeButtonClick(engine::Node* node, void* data);
  void onLeaveButtonClick(engine::Node* node, void* data);
  void onYesClickCallBack(engine::Node* node, int type);

  void initWithStroy(int story);
  void onShowed();
  void playButtonAni();
  void stopButtonAni();
  void stopFadeTimer();
  void fadeInMaskLayerTimer(float dt);
  void fadeOutMaskLayerTimer(float dt);

  int getStory() const { return story_; }
  engine::Node* getPatientNode() const { return patientNode_.get(); }
  QVLayerJson* getLayout() const { return layout_; }
  QVLayer* getMaskHolder() const { return maskHolder_; }
  engine::LayerColor* getMask() const { return mask_; }
  engine::Vec2 getRestingPosition() const { return restingPosition_; }

 private:
  static Prepare* cardOf(engine::Node* hall);  // made parked and hidden when missing
  void initSceneJson(const std::string& path);
  void initMask();
  void initButtons();
  void showFor(engine::Node* patientNode);
  void startTreatment(int mode);
  void leaveScreen();
  void setMaskFade(bool in);
  void fillPictures(const std::string& storyText);
  void fillPatientLabels();
  void setLabel(const char* key, const std::string& text);
  PrepareHall* hall() const;

  QVLayerJson* layout_ = nullptr;  // child
  QVLayer* maskHolder_ = nullptr;  // child
  engine::LayerColor* mask_ = nullptr;  // child of the mask holder
  int story_ = -1;
  engine::RefPtr<engine::Node> patientNode_;  // kept while the hall may fade it away
  engine::Node* hall_ = nullptr;  // the parent
  engine::Vec2 restingPosition_;
};
