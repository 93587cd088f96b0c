#pragma once

#include "tools/base/PBase.h"

namespace engine {
class ProgressTimer;
}
class DiseaseSprite;
class QVSprite;
class ToolPopup;

// The drip. Dragged onto the swollen place on the arm, the tool opens a close-up of the patient's
// arm (the vampire's or the zombie's picture) with the drip bag over it; a tap on the bag connects
// the drip and the bag's gauge runs from 100 % to 0 in 5 seconds, after which the close-up closes
// and the cure is reported. Closed before the bag is empty, nothing is treated and the bag is full
// again the next time.
class P027 : public PBase {
 public:
  enum Stage { kWaiting = 0, kConnected = 1, kDripping = 2, kCured = 3 };
  static constexpr const char* kBone = "infusion";
  static constexpr float kDripSeconds = 5;
  static constexpr int kGaugeTag = 1;  // the liquid, on the "gauge" panel

  static P027* create() { return engine::createAutoreleased<P027>(); }

  int getToolNo() const override { return 27; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;
  void onBagClick(engine::Node* node, void* data);

  // The close-up picture of a model: "zombie" for the zombies, else "vampire".
  static std::string pictureOf(const std::string& modelName);

  int getStage() const { return stage_; }
  DiseaseSprite* getSwelling() const { return swelling_; }
  ToolPopup* getCloseUp() const { return closeUp_; }
  engine::ProgressTimer* getGauge() const { return gauge_; }
  QVSprite* getBag() const;

 protected:
  bool platesShutOnTheWayHome() const override { return true; }
  engine::Node* findTarget() override;
  void onTargetReached(engine::Node* target) override;
  engine::Node* tipTarget() override;
  engine::Vec2 heldOffset() const override { return {-20, 20}; }

 private:
  void initCloseUp();
  void resetCloseUp();
  void drip(float dt);
  void finishDrip();
  void onCloseUpClosed();

  DiseaseSprite* swelling_ = nullptr;     // on the patient; null without the bone
  ToolPopup* closeUp_ = nullptr;          // in the room
  engine::ProgressTimer* gauge_ = nullptr;  // in the close-up
  engine::Node* arrow_ = nullptr;          // in the close-up: points at the bag until it is tapped
  engine::Node* tube_ = nullptr;           // in the close-up, shown once connected; may be absent
  float drippedSeconds_ = 0;
  unsigned dripSound_ = 0;
  bool dripSoundPlaying_ = false;
  Stage stage_ = kWaiting;
};
