#pragma once

#include "framework/widgets/QVScrollLayer.h"

// A scroll layer that moves along x; items run left to right.
class QVHScrollLayer : public QVScrollLayer {
 public:
  static QVHScrollLayer* create() { return engine::createAutoreleased<QVHScrollLayer>(); }
  bool isHScrollbox() const override { return true; }
  float getItemScrollPosition(int index) const override;
};
