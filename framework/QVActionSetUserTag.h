#pragma once

#include "engine/scene/ActionInstant.h"

// Sets the user tag of its target, which should be a framework node (others are left alone).
class QVActionSetUserTag : public engine::ActionInstant {
 public:
  static QVActionSetUserTag* create(float tag) {
    return engine::createAutoreleased<QVActionSetUserTag>(tag);
  }
  bool init(float tag) {
    tag_ = tag;
    return true;
  }
  QVActionSetUserTag* clone() const override { return copyTag(create(tag_), *this); }
  void update(float progress) override;

 private:
  float tag_ = -1;
};
