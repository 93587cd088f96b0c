#pragma once

namespace engine {
class Node;
}
class QVLayerJson;

// What the case card asks of the scene it lies on (the hospital hall): its layout, to find a
// patient by name, and the patient arrows and giving up, which the hall animates.
class PrepareHall {
 public:
  virtual ~PrepareHall() = default;
  virtual QVLayerJson* getHallLayout() const = 0;  // holds name + "_layer" per seated patient
  virtual void playPatientArrowAni() = 0;
  virtual void playGiveUpAni(engine::Node* patientNode) = 0;
};
