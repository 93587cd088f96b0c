#pragma once

#include "framework/QVLayer.h"
#include "scenes/Prepare/PrepareHall.h"

namespace engine {
class Scene;
}

// The case card on its own, for the host's --scene prepare: a plain waiting room holding one
// patient of the game state's story, whose card opens at once. Giving the patient up marks it in
// the roster; the hint arrows have nothing to show here.
class PrepareScene : public QVLayer, public PrepareHall {
 public:
  static engine::Scene* scene();
  static PrepareScene* create() { return engine::createAutoreleased<PrepareScene>(); }
  bool init() override;
  void onEnterTransitionDidFinish() override;

  QVLayerJson* getHallLayout() const override { return nullptr; }
  void playPatientArrowAni() override {}
  void playGiveUpAni(engine::Node* patientNode) override;
  QVLayer* getPatient() const { return patient_; }

 private:
  QVLayer* patient_ = nullptr;  // child; user tag = story
};
