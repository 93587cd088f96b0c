/*
 * Declares an instant action that takes a z-order through its factory, keeps it, and hands it to
 * its target on update.
 */
#pragma once

#include "engine/scene/ActionInstant.h"

// Sets the target's z-order.
class QVActionSetZOrder : public engine::ActionInstant {
 public:
  static QVActionSetZOrder* create(int zOrder) {
    return engine::createAutoreleased<QVActionSetZOrder>(zOrder);
  }
  bool init(int zOrder) {
    zOrder_ = zOrder;
    return true;
  }
  // The copy is a new autoreleased action with the same z-order, passed through copyTag together
  // with this one.
  QVActionSetZOrder* clone() const override { return copyTag(create(zOrder_), *this); }
  void update(float progress) override;

 private:
  int zOrder_ = 0;
};
