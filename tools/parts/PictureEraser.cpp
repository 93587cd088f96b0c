/*
 * Copies a picture into a render texture, rubs pixels out of that copy with a brush sprite, and
 * counts black pixels to tell when the copy is clear. drawInto fills the copy first; erase can
 * then run for each stroke, and isClear reads the result back. The class keeps no state of its
 * own: what has been erased is recorded in the copy's pixels alone.
 */
#include "tools/parts/PictureEraser.h"

#include <cmath>
#include <cstddef>

#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

void PictureEraser::drawInto(engine::RenderTexture* copy, engine::Sprite* picture) {
  if (!copy || !picture) return;
  picture->setBlendFunc(engine::BlendFunc::premultiplied());
  picture->setAnchorPoint({0, 0});
  picture->setPosition({0, 0});
  bool visible = picture->isVisible();
  picture->setVisible(true);
  copy->begin();
  copy->drawNode(picture);
  copy->end();
  picture->setVisible(visible);
}

bool PictureEraser::erase(engine::RenderTexture* copy, engine::Sprite* brush, float scale) {
  if (!copy || !brush) return false;
  engine::Vec2 saved = brush->getPosition();
  float savedScale = brush->getScale();
  bool visible = brush->isVisible();
  brush->setScale(scale);
  // Measured after scaling, so the box has the size the brush will be drawn at. A miss returns
  // before any drawing, with only the scale to put back.
  engine::Rect reach = brush->boundingBox();
  if (!reach.intersectsRect(rectInParent(copy))) {
    brush->setScale(savedScale);
    return false;
  }
  // Into the copy's own pixels: its origin is its bottom-left corner.
  engine::Vec2 half{copy->pixelsWide() / 2.0f, copy->pixelsHigh() / 2.0f};
  brush->setBlendFunc(engine::BlendFunc::erase());
  // A 200 x 100 copy at (300, 200) spans x 200 to 400 and y 150 to 250, so a brush at (250, 180)
  // is drawn at (50, 30) in the copy.
  brush->setPosition(saved - copy->getPosition() + half);
  brush->setVisible(true);
  copy->begin();
  copy->drawNode(brush);
  copy->end();
  brush->setVisible(visible);
  brush->setPosition(saved);
  brush->setScale(savedScale);
  return true;
}

bool PictureEraser::isClear(engine::RenderTexture* copy, double share) {
  return copy && isClear(copy->newImage(), share);
}

bool PictureEraser::isClear(const engine::Image& image, double share) {
  if (image.empty()) return false;
  std::size_t total = static_cast<std::size_t>(image.width()) * image.height();
  // Rounded up, so the share is really reached: 0.95 of 30 pixels is 28.5, and 29 are needed.
  auto needed = static_cast<std::size_t>(std::ceil(share * static_cast<double>(total)));
  const std::uint8_t* pixel = image.data();
  std::size_t erased = 0;
  for (std::size_t i = 0; i < total; ++i, pixel += 4) {
    if (erased >= needed) return true;
    // With 100 pixels and 95 needed, the scan gives up right after the sixth pixel that is not
    // erased.
    if (erased + (total - i) < needed) return false;  // too few pixels left to get there
    if ((pixel[0] | pixel[1] | pixel[2]) == 0) ++erased;
  }
  return erased >= needed;
}

engine::Rect PictureEraser::rectInParent(const engine::RenderTexture* copy) {
  float w = static_cast<float>(copy->pixelsWide()), h = static_cast<float>(copy->pixelsHigh());
  engine::Vec2 at = copy->getPosition();
  return {at.x - w / 2, at.y - h / 2, w, h};
}

engine::Rect PictureEraser::worldRect(const engine::RenderTexture* copy) {
  engine::Rect rect = rectInParent(copy);
  engine::Node* parent = copy->getParent();
  return parent ? parent->nodeToWorldTransform().apply(rect) : rect;
}
