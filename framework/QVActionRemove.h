#pragma once

#include "engine/scene/ActionInstant.h"

// Removes its target from the parent, stopping the target's actions and callbacks.
class QVActionRemove : public engine::ActionInstant {
 public:
  static QVActionRemove* create() {
    return engine::createAutoreleased<QVActionRemove>();
  }
  bool init() { return true; }
  QVActionRemove* clone() const override { return copyTag(create(), *this); }
  void update(float progress) override;
};
