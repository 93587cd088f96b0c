#pragma once

#include "engine/scene/ActionInstant.h"

// Stops the sound effect with the given id (an id from QVUtils::playEffect).
class QVActionStopEffect : public engine::ActionInstant {
 public:
  static QVActionStopEffect* create(unsigned soundId) {
    return engine::createAutoreleased<QVActionStopEffect>(soundId);
  }
  bool init(unsigned soundId) {
    soundId_ = soundId;
    return true;
  }
  QVActionStopEffect* clone() const override { return copyTag(create(soundId_), *this); }
  void update(float progress) override;

 private:
  unsigned soundId_ = 0;
};
