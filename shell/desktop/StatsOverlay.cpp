/*
 * Puts a text label on a dark panel under one root node and refreshes both from the figures given
 * to show(). Without a label the root stays null, and show() does nothing.
 */
#include "StatsOverlay.h"

#include <cstdio>

#include "engine/scene/Director.h"

namespace mibbo::desktop {

StatsOverlay::StatsOverlay() {
  label_ = engine::LabelTTF::create("", "Arial", 16);
  if (!label_) return;
  root_ = engine::Node::create();
  panel_ = engine::LayerColor::create({0, 0, 0, 160});
  label_->setAnchorPoint({0, 0});
  label_->setPosition(6, 4);
  root_->addChild(panel_);
  root_->addChild(label_);
}

void StatsOverlay::show(const FrameFigures& figures) {
  // The counter starts at 15, so the first call draws at once; after that every 15th does, four
  // times a second at 60 frames.
  if (!root_ || ++framesSinceRefresh_ < kFramesPerRefresh) return;
  framesSinceRefresh_ = 0;
  char text[128];
  std::snprintf(text, sizeof text, "draw calls %d   quads %d   frame %.1f ms", figures.drawCalls, figures.quads,
                figures.milliseconds);
  label_->setString(text);
  const engine::Size size = label_->getContentSize();
  // Twice the label's offset of (6, 4), which leaves an even margin around the text.
  panel_->setContentSize({size.width + 12, size.height + 8});
  const engine::Director* director = engine::Director::getInstance();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const engine::Size visible = director->getVisibleSize();
  // Text 18 high in an area of 720 puts the root at 694; the panel is 26 high and ends at 720.
  root_->setPosition(origin.x, origin.y + visible.height - size.height - 8);
}

}  // namespace mibbo::desktop
