#pragma once

#include "framework/widgets/QVScrollLayer.h"

// A scroll layer that moves along y; items run top to bottom.
class QVVScrollLayer : public QVScrollLayer {
 public:
  static QVVScrollLayer* create() { return engine::createAutoreleased<QVVScrollLayer>(); }
  QVVScrollLayer() {
    moveX = false;
    moveY = true;
  }
  bool isHScrollbox() const override { return false; }
  float getItemScrollPosition(int index) const override;
};
