#pragma once

#include "engine/scene/ActionInstant.h"

namespace engine {
class Node;
}

// Makes the stored node invisible (not the action's target). The node is not retained.
class QVActionHide : public engine::ActionInstant {
 public:
  static QVActionHide* create(engine::Node* node) {
    return engine::createAutoreleased<QVActionHide>(node);
  }
  bool init(engine::Node* node) {
    node_ = node;
    return true;
  }
  QVActionHide* clone() const override { return copyTag(create(node_), *this); }
  void update(float progress) override;

 private:
  engine::Node* node_ = nullptr;
};
