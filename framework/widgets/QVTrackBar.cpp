/*
 * Builds the row from two picture names and a count, which may arrive in either order: an accepted
 * setter call rebuilds the sprites, and nothing is built until there is a dot picture and a
 * positive count. A rebuild drops the selection, so an index has to be chosen again afterwards.
 * Selecting moves the marker onto a dot and swaps their visibility.
 */
#include "framework/widgets/QVTrackBar.h"

namespace {
constexpr int kMarkerTag = -1;
}

bool QVTrackBar::init() {
  if (!QVLayer::init()) return false;
  ignoreAnchorPointForPosition(false);
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

void QVTrackBar::setSpriteFile(const std::string& dotFile, const std::string& selectedFile,
                               float scale, float spacing) {
  dotFile_ = dotFile;
  selectedFile_ = selectedFile;
  dotScale_ = scale;
  dotSpacing_ = spacing;
  recreateSprites();
}

void QVTrackBar::setCount(int count) {
  if (count <= 0) return;
  dotCount_ = count;
  recreateSprites();
  setSelectIndex(1);
}

void QVTrackBar::recreateSprites() {
  removeAllChildren();
  selectedSprite_ = nullptr;
  selectedIndex_ = -1;  // the dots it named are gone
  if (dotCount_ <= 0 || dotFile_.empty()) return;
  selectedSprite_ = QVSprite::create(selectedFile_);
  selectedSprite_->setScale(dotScale_);
  selectedSprite_->setAnchorPoint({0, 0});
  selectedSprite_->setVisible(false);
  addChild(selectedSprite_, 1, kMarkerTag);
  // Measured after scaling, so the marker's scaled width sets the pitch: width 10, spacing 4 and 3
  // dots give a row 38 wide with dots at 0, 14 and 28.
  const engine::Size marker = selectedSprite_->boundingBox().size;
  setContentSize({marker.width * dotCount_ + (dotCount_ - 1) * dotSpacing_, marker.height});
  for (int i = 0; i < dotCount_; ++i) {
    QVSprite* sprite = QVSprite::create(dotFile_);
    sprite->setScale(dotScale_);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition({i * (marker.width + dotSpacing_), 0});
    addChild(sprite, 0, i);
  }
}

QVSprite* QVTrackBar::dot(int index) const {
  if (index < 0) return nullptr;  // the marker has tag -1
  return dynamic_cast<QVSprite*>(getChildByTag(index));
}

void QVTrackBar::setSelectIndex(int index) {
  if (index < 0 || index >= dotCount_ || !selectedSprite_) return;
  // Shown before the chosen dot is hidden, so selecting the same index again still leaves that dot
  // hidden.
  if (QVSprite* previous = dot(selectedIndex_)) previous->setVisible(true);
  QVSprite* chosen = dot(index);
  selectedSprite_->setPosition(chosen->getPosition());
  selectedSprite_->setVisible(true);
  selectedIndex_ = index;
  chosen->setVisible(false);
}

QVBase* QVTrackBar::clone(bool, bool) {
  QVTrackBar* copy = create();
  if (!copy) return nullptr;
  QVBase::copyProperties(this, copy, true);
  copy->dotFile_ = dotFile_;
  copy->selectedFile_ = selectedFile_;
  copy->dotScale_ = dotScale_;
  copy->dotSpacing_ = dotSpacing_;
  copy->dotCount_ = dotCount_;
  copy->recreateSprites();
  // With nothing selected this passes -1, which is ignored, and the copy's marker stays hidden.
  copy->setSelectIndex(selectedIndex_);
  return copy;
}
