#pragma once

#include "engine/scene/ActionInstant.h"

// Enables or disables its target, which should be a framework node (others are left alone).
class QVActionSetEnabled : public engine::ActionInstant {
 public:
  static QVActionSetEnabled* create(bool enabled, bool recursive) {
    return engine::createAutoreleased<QVActionSetEnabled>(enabled, recursive);
  }
  bool init(bool enabled, bool recursive) {
    enabled_ = enabled;
    recursive_ = recursive;
    return true;
  }
  QVActionSetEnabled* clone() const override { return copyTag(create(enabled_, recursive_), *this); }
  void update(float progress) override;

 private:
  bool enabled_ = true;
  bool recursive_ = false;
};
