#pragma once

#include "FrameStatistics.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"

namespace mibbo::desktop {

// A small panel at the top left of the visible area with the last frame's draw calls, quads and
// frame time (F3). Its text is redrawn a few times a second, not every frame.
class StatsOverlay {
 public:
  StatsOverlay();
  engine::Node* node() const { return root_.get(); }  // null when the label cannot be made
  void show(const FrameFigures& figures);

 private:
  static constexpr int kFramesPerRefresh = 15;

  engine::RefPtr<engine::Node> root_;
  engine::RefPtr<engine::LayerColor> panel_;
  engine::RefPtr<engine::LabelTTF> label_;
  int framesSinceRefresh_ = kFramesPerRefresh;
};

}  // namespace mibbo::desktop
