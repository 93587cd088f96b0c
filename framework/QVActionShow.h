#pragma once

#include "engine/scene/ActionInstant.h"

namespace engine {
class Node;
}

// Makes the stored node visible (not the action's target). The node is not retained.
class QVActionShow : public engine::ActionInstant {
 public:
  static QVActionShow* create(engine::Node* node) {
    return engine::createAutoreleased<QVActionShow>(node);
  }
  bool init(engine::Node* node) {
    node_ = node;
    return true;
  }
  QVActionShow* clone() const override { return copyTag(create(node_), *this); }
  void update(float progress) override;

 private:
  engine::Node* node_ = nullptr;
};
