// Index of this file:
// - Geometry along the axis
// - Initialisation
// - Dragging
// - Settling
// - Pages
// - Items and clicks
// - Areas and locks
// - Decoration
// - Scroll buttons
// - Fades
// - Dragging items out

#include "framework/widgets/QVScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Touch.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/widgets/QVHScrollLayer.h"
#include "framework/widgets/QVTrackBar.h"
#include "framework/widgets/QVVScrollLayer.h"
#include "platform/QVUtils.h"

namespace {

constexpr float kSnapSeconds = 0.3f;
constexpr float kBounceBackSeconds = 0.2f;
constexpr float kOvershootSeconds = 0.1f;
constexpr float kOvershoot = 50;
constexpr int kFlingScale = 200;  // ms: the momentum factor is 200 / elapsed, in whole steps

// The layout loader makes its scroll, list and page views through these.
QVLayer* createScrollLayer(bool horizontal) {
  if (horizontal) return QVHScrollLayer::create();
  return QVVScrollLayer::create();
}

void initScrollLayer(QVLayer* layer, bool clip, bool pageMode) {
  auto* scroll = dynamic_cast<QVScrollLayer*>(layer);
  if (!scroll) return;
  scroll->setPageMode(pageMode);
  scroll->initWithSubNodes(clip);
}

// Registration is a side effect of initialising this constant, so the layout loader receives both
// functions without anyone calling for it. init() names the constant so that it counts as used.
const bool kFactoryRegistered = [] {
  QVLayerJson::setScrollLayerFactory({&createScrollLayer, &initScrollLayer});
  return true;
}();

}  // namespace

// A base constructor cannot reach a derived isHScrollbox(), so the axis flags start with fixed
// values for a list along x. restoreAxisLock() sets them by the real axis.
QVScrollLayer::QVScrollLayer() {
  moveAble = true;
  clickAble = false;
  moveEffect = false;
  swallowTouches = true;
  moveX = true;
  moveY = false;
}

// The buttons may outlive the layer in another node's children (whose teardown may be what runs
// this), so they are only made unclickable here, not removed.
QVScrollLayer::~QVScrollLayer() {
  for (QVSprite* button : {scrollButtonLeft_.get(), scrollButtonRight_.get()}) {
    if (!button) continue;
    // The click callback was registered with this layer as its target, so a button that lives on
    // must not call it any more.
    button->clickAble = false;
    button->setEnabled(false, false);
  }
}

bool QVScrollLayer::init() {
  (void)kFactoryRegistered;
  return QVLayer::init();
}

// --- Geometry along the axis ---

float QVScrollLayer::scrollPosition() const { return along(getPosition()); }

float QVScrollLayer::windowLength() const {
  return isHScrollbox() ? scrollRect_.size.width : scrollRect_.size.height;
}

float QVScrollLayer::extentOf(const QVScrollItem& item) const {
  return isHScrollbox() ? item.itemWidth : item.itemHeight;
}

// Includes the item at index and the spacing after it: with 100 wide items and spacing 10, index 1
// gives 220. An index of -1 gives 0, and one past the end gives the sum of all items.
float QVScrollLayer::extentsThrough(int index) const {
  float sum = 0;
  for (int i = 0; i <= index && i < getItemCount(); ++i)
    sum += extentOf(*items_[static_cast<std::size_t>(i)]) + itemSpacing_;
  return sum;
}

// Replaces only the scrolling coordinate and takes the other from the present position, so moves
// built from it do not shift the list sideways.
engine::Vec2 QVScrollLayer::positionAt(float p) const {
  engine::Vec2 position = getPosition();
  (isHScrollbox() ? position.x : position.y) = p;
  return position;
}

// A horizontal list starts at its origin and moves towards smaller x: origin 0, content 900 and
// window 300 give -600. When the content is shorter than the window, min() returns the origin,
// both bounds coincide and the list has nowhere to go.
float QVScrollLayer::getMinPosition() const {
  if (!isHScrollbox()) return origin_.y;
  return std::min(origin_.x, origin_.x - (contentWidth_ - scrollRect_.size.width));
}

// The mirror of getMinPosition(): a vertical list starts at its origin and rises, so here the far
// end is the maximum.
float QVScrollLayer::getMaxPosition() const {
  if (isHScrollbox()) return origin_.x;
  return std::max(origin_.y, origin_.y + contentHeight_ - scrollRect_.size.height);
}

float QVScrollLayer::getPageFromPosition(float position) const {
  const float window = windowLength();
  if (window <= 0) return 0;
  // The result can be fractional: origin 0, window 300 and position -450 give page 1.5. Just the
  // upper end is limited here, so a list pulled out past its start gives a negative page.
  float page = isHScrollbox() ? (origin_.x - position) / window : (position - origin_.y) / window;
  if (page >= pageCount_) page = pageCount_ - 1;
  return page;
}

// A window with no length has no pages (and no division by zero).
void QVScrollLayer::updatePageCount() {
  const float window = windowLength();
  if (window <= 0) {
    pageCount_ = 0;
    return;
  }
  const float windows = contentLength() / window;
  const float whole = std::floor(windows);
  // A remainder counts as a page of its own only above kPageFraction, so content slightly longer
  // than whole windows gets no nearly empty last page.
  pageCount_ = whole + (windows - whole > kPageFraction ? 1 : 0);
}

// --- Initialisation ---

void QVScrollLayer::initWithSubNodes(bool clip) {
  // The box is taken in the parent's space, where it stays put while the layer itself moves. The
  // children must be in place by now, since their boxes decide the items.
  scrollRect_ = boundingBox();
  if (clip) setClipArea(scrollRect_, true);
  touchRect_ = scrollRect_;
  preSelectedItem_ = -2;
  selectedItem_ = -1;
  items_.clear();
  layOutChildrenAsItems();
  updatePageCount();
  currentPage_ = previousPage_ = 0;
  firstPageLoaded_ = false;
}

void QVScrollLayer::layOutChildrenAsItems() {
  std::vector<engine::Node*> children;
  for (engine::Node* child : getChildren()) {
    if (QVBase::convertToQVBase(child)) children.push_back(child);
  }
  const bool horizontal = isHScrollbox();
  // Orders the children by where they stand, not by when they were added: left to right, or top to
  // bottom as y grows upwards. The stable sort keeps the child order for equal coordinates.
  std::stable_sort(children.begin(), children.end(), [horizontal](engine::Node* a, engine::Node* b) {
    return horizontal ? a->getPositionX() < b->getPositionX() : a->getPositionY() > b->getPositionY();
  });
  float farEnd = horizontal ? 0 : 100000;  // largest right edge, lowest bottom edge
  const std::size_t n = children.size();
  for (std::size_t i = 0; i < n; ++i) {
    const engine::Rect box = children[i]->boundingBox();
    float width, height;
    if (horizontal) {
      // Neighbours share the gap between them, the first item starts at 0 and the last ends at its
      // own right edge. Boxes 10..110 and 130..230 meet at 120, which gives widths of 120 and 110.
      const float left = i == 0 ? 0 : children[i - 1]->boundingBox().maxX() +
                                          (box.minX() - children[i - 1]->boundingBox().maxX()) / 2;
      const float right = i + 1 == n ? box.maxX() : box.maxX() +
                                          (children[i + 1]->boundingBox().minX() - box.maxX()) / 2;
      width = (right - left) * getScaleX();
      height = getContentSize().height * getScaleY();
      farEnd = std::max(farEnd, box.maxX());
    } else {
      const float top = i == 0 ? getContentSize().height
                               : children[i - 1]->boundingBox().minY() +
                                     (children[i - 1]->boundingBox().minY() - box.maxY()) / 2;
      const float bottom = i + 1 == n ? box.minY() : box.minY() +
                                          (box.minY() - children[i + 1]->boundingBox().maxY()) / 2;
      height = (top - bottom) * getScaleY();
      width = getContentSize().width * getScaleX();
      farEnd = std::min(farEnd, box.minY());
    }
    // The tag doubles as the index into items_, which onItemClicked() uses for the selection.
    children[i]->setTag(static_cast<int>(i));
    items_.emplace_back(QVScrollItem::create(QVBase::convertToQVBase(children[i]), width, height));
  }
  if (horizontal) {
    // The children's boxes are in the layer's own space, while the window and the bounds are in
    // the parent's, hence the scale.
    contentWidth_ = farEnd * getScaleX();
    contentHeight_ = scrollRect_.size.height;
  } else {
    contentWidth_ = scrollRect_.size.width;
    // farEnd is negative once children reach below the layer's bottom edge: a window of 400 and a
    // lowest edge of -250 at scale 1 give 650, so the list can rise by 250.
    contentHeight_ = scrollRect_.size.height - farEnd * getScaleY();
  }
  // The bounds, page numbers and page offsets are measured from this resting position, so the
  // layer has to be placed before the set-up runs.
  origin_ = getPosition();
}

void QVScrollLayer::initWithItems(const QVScrollItems& items, const engine::Rect& scrollRect,
                                  const engine::Rect* touchRect, bool lazyLoad, bool clickable,
                                  bool clip, float spacing, std::uint8_t clickOpacity,
                                  engine::Color3B clickColor, bool itemTouchRects) {
  scrollRect_ = scrollRect;
  touchRect_ = touchRect ? *touchRect : scrollRect;
  lazyLoad_ = lazyLoad;
  itemSpacing_ = std::max(spacing, 0.0f);
  preSelectedItem_ = -2;
  selectedItem_ = -1;
  items_.clear();
  removeAllChildren();
  // Both decorations were children and have just been removed. Clearing the pointers makes the
  // next setter build or attach a new one instead of changing a detached node.
  background_ = backgroundGradient_ = nullptr;
  if (items.empty()) return;
  if (clip) setClipArea(scrollRect_, true);
  items_ = items;
  origin_ = getPosition();
  // A selectable list needs clickable items even when the caller asks for none, because the
  // selection is made in onItemClicked().
  layOutItems(clickable || selectable_, clickOpacity, clickColor, itemTouchRects);
  updatePageCount();
  currentPage_ = previousPage_ = 0;
  // Lets loadFirstPageOnce() show the first page of the new items, at the next onEnter() or when
  // called directly.
  firstPageLoaded_ = false;
}

// The values are handed to the items by layOutItems(), so they must be set before initWithItems().
// A null suffix switches the selected picture off.
void QVScrollLayer::setSpriteItemSelectedSuffix(const char* suffix, const char* fileName) {
  if (suffix) {
    itemSelectedSuffix_ = suffix;
  } else {
    itemSelectedSuffix_.reset();
  }
  itemSelectedFileName_ = fileName ? fileName : "";
}

void QVScrollLayer::layOutItems(bool clickable, std::uint8_t clickOpacity,
                                engine::Color3B clickColor, bool itemTouchRects) {
  const bool plainLook = clickOpacity == 255 && clickColor == engine::Color3B::white();
  const bool horizontal = isHScrollbox();
  // The cursor marks the leading edge of the next item: the window's left edge, or its top edge
  // for a vertical list that fills downwards.
  float cursor = horizontal ? scrollRect_.minX() : scrollRect_.maxY();
  contentWidth_ = horizontal ? 0 : scrollRect_.size.width;
  contentHeight_ = horizontal ? scrollRect_.size.height : 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    QVScrollItem& item = *items_[i];
    engine::Node* node = item.getContentNode();
    node->setTag(static_cast<int>(i));
    const float extent = extentOf(item) + itemSpacing_;
    if (horizontal) {
      // With spacing the node's left edge is pinned to the cursor, so the whole gap falls behind
      // it. Without spacing its own anchor stays: 100 wide items with anchor 0.5 and a cursor
      // starting at 0 sit at 50 and 150.
      if (itemSpacing_ > 0) node->setAnchorPoint({0, node->getAnchorPoint().y});
      node->setPosition({cursor + item.itemWidth * node->getAnchorPoint().x, node->getPositionY()});
      cursor += extent;
      contentWidth_ += extent;
    } else {
      // The vertical counterpart pins the top edge. With an anchor of 0.5 and no spacing, an 80
      // high item sits 40 below the cursor.
      if (itemSpacing_ > 0) node->setAnchorPoint({node->getAnchorPoint().x, 1});
      node->setPosition({node->getPositionX(), cursor - item.itemHeight * (1 - node->getAnchorPoint().y)});
      cursor -= extent;
      contentHeight_ += extent;
    }
    QVBase* mixin = item.getContentQVBase();
    mixin->clickAble = clickable;
    // The item must let the touch through, or the list could not be dragged by a finger that lands
    // on an item.
    mixin->swallowTouches = false;
    mixin->touchPriority = touchPriorityForItems();
    if (plainLook) {
      mixin->noClickMoveEffect();
    } else {
      mixin->effectOpacity = clickOpacity;
      mixin->effectColor = clickColor;
    }
    if (itemSelectedSuffix_)
      mixin->setSelectedSpriteSuffix(itemSelectedSuffix_->c_str(), itemSelectedFileName_.c_str(), false);
    if (clickable) mixin->setOnClick(this, &QVScrollLayer::onItemClicked);
    addChild(node);
    // The rectangle is converted through the node's ancestors, so this has to follow addChild().
    if (itemTouchRects) setItemTouchRect(item);
  }
}

// In the item's space: its extent along the list, the touch rectangle (parent's space) across.
void QVScrollLayer::setItemTouchRect(const QVScrollItem& item) {
  auto* layer = dynamic_cast<QVLayer*>(item.getContentNode());
  // Only layers take a custom touch rectangle here; other nodes keep their own touch area.
  if (!layer) return;
  auto positionInWorld = [parent = getParent()](engine::Vec2 point) {
    return parent ? parent->convertToWorldSpace(point) : point;
  };
  // Mapping two opposite corners is enough as long as neither the list nor the item is rotated.
  const engine::Vec2 low = layer->convertToNodeSpace(positionInWorld(touchRect_.origin));
  const engine::Vec2 high = layer->convertToNodeSpace(
      positionInWorld({touchRect_.maxX(), touchRect_.maxY()}));
  const engine::Rect rect = isHScrollbox()
                                ? engine::Rect{{0, low.y}, {item.itemWidth, high.y - low.y}}
                                : engine::Rect{{low.x, 0}, {high.x - low.x, item.itemHeight}};
  layer->setCustomizeTouchRect(rect, true);
}

// --- Dragging ---

bool QVScrollLayer::containsTouchLocation(engine::Touch* touch) {
  engine::Node* parent = getParent();
  if (!parent) return false;
  // Tested in the parent's space, because the layer's own space moves with the content while the
  // touch area has to stay where it is.
  return touchRect_.containsPoint(parent->convertTouchToNodeSpace(touch));
}

void QVScrollLayer::doEventTouchAble(engine::Node* node, void* data) {
  QVLayer::doEventTouchAble(node, data);
  if (node != this) return;
  itemDragging_ = false;
  // A stopped sequence never reaches its closing callback, so the interrupted movement does not
  // report a stop; the settling after this touch does.
  stopAllActions();  // a fling or snap stops under the finger
  auto* touch = static_cast<engine::Touch*>(data);
  // Starting point for the finger differences in doEventWillMoveTo(); without it the first move
  // would be measured from the previous touch.
  if (touch && getParent()) lastTouchPoint_ = getParent()->convertTouchToNodeSpace(touch);
}

// Beyond an end the content follows the finger less the further out it is: d * 50 / (out + 50).
bool QVScrollLayer::doEventWillMoveTo(engine::Node* node, void* data) {
  auto* event = static_cast<QVTouchEvent*>(data);
  if (node == this && event && event->touch && !limitScroll_ && getParent()) {
    const engine::Vec2 touchPoint = getParent()->convertTouchToNodeSpace(event->touch);
    const float d = along(touchPoint) - along(lastTouchPoint_);
    lastTouchPoint_ = touchPoint;
    // The position before this move decides, so the step that first crosses an end is not damped,
    // only those after it.
    const float c = scrollPosition();
    const float min = getMinPosition(), max = getMaxPosition();
    if (c < min || c > max) {
      const float bound = c < min ? min : max;
      // For a finger move of 20 with the list already 50 out, the content follows by 20 * 50 / (50
      // + 50) = 10. The result goes into the event before the base class handles the move.
      const float resisted = c + d * kRubberBand / (std::fabs(c - bound) + kRubberBand);
      (isHScrollbox() ? event->position.x : event->position.y) = resisted;
    }
  }
  return QVLayer::doEventWillMoveTo(node, data);
}

void QVScrollLayer::doEventMoveEnded(engine::Node* node, void* data) {
  QVLayer::doEventMoveEnded(node, data);
  auto* event = static_cast<QVTouchEvent*>(data);
  if (node != this || !event) return;
  // No settling follows while an item is being dragged out or scrolling is paused, since the
  // finger was not moving the list then.
  if (isEnabled() && !itemDragging_ && !scrollPaused_)
    updateScrollPosition(along(event->deltaInWorld), event->elapsedMs);
  itemDragging_ = false;
}

// --- Settling ---

void QVScrollLayer::updateScrollPosition(float delta, std::int64_t elapsedMs) {
  // Covers callers that pass 0 and 0 as well: they use this to bring the list back within its
  // bounds and refresh what depends on its position.
  if (!pageScrollAni_) return;
  if (!pageMode_) {
    settleFree(delta, elapsedMs);
    return;
  }
  // Horizontal lists turn forwards when dragged left, vertical ones when dragged up.
  const float forward = isHScrollbox() ? -delta : delta;
  if (forward > kPageFlipDistance) {
    showNextPage();
  } else if (forward < -kPageFlipDistance) {
    showPrevPage();
  } else {
    showCurrPage(true);
  }
}

void QVScrollLayer::settleFree(float delta, std::int64_t elapsedMs) {
  const float pos = scrollPosition();
  const float min = getMinPosition(), max = getMaxPosition();
  const float span = windowLength();
  float end = pos;
  if (elapsedMs < kFlingMaxMs && std::fabs(delta) > kFlingMinDistance) {
    // A release in the millisecond the touch began counts as one millisecond.
    const std::int64_t factor = kFlingScale / std::max<std::int64_t>(elapsedMs, 1);
    // The division is in whole numbers: 60 ms gives a factor of 3, so a drag of -80 carries the
    // list 240 further. The target may lie at most one window outside the bounds, which tells
    // flingTo() that the list should overshoot.
    end = std::clamp(pos + static_cast<float>(factor) * delta, min - span, max + span);
    flingTo(end, min, max);
    // After an overshoot the list rests at the bound, so pictures and buttons are chosen for that
    // place and not for the raw target.
    end = std::clamp(end, min, max);
  } else if (pos < min || pos > max) {
    end = pos < min ? min : max;
    moveAnimated(end, kBounceBackSeconds);
  } else {
    // The list already rests inside its bounds, so no action will run and the stop is reported
    // directly.
    doEventScrollStoped(this);
  }
  if (lazyLoad_) lazyLoadPage(getPageFromPosition(end), true);
  scrollButtonVisible(end);
}

void QVScrollLayer::flingTo(float target, float min, float max) {
  if (target >= min && target <= max) {
    runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveTo::create(kSnapSeconds, positionAt(target))),
        engine::CallFunc::create([this] { doEventScrollStoped(this); })));
    return;
  }
  const float bound = target < min ? min : max;
  // The overshoot is the same however strong the fling: with a maximum of 0, targets of 10 and 240
  // both go out to 50 and return to 0.
  const float overshoot = target < min ? bound - kOvershoot : bound + kOvershoot;
  // Out past the end (at once when the scroll is limited), then back to it.
  engine::FiniteTimeAction* out = nullptr;
  if (limitScroll_) {
    out = engine::Place::create(positionAt(overshoot));
  } else {
    out = engine::EaseSineIn::create(engine::MoveTo::create(kOvershootSeconds, positionAt(overshoot)));
  }
  runAction(engine::Sequence::create(
      out, engine::EaseSineOut::create(engine::MoveTo::create(kSnapSeconds, positionAt(bound))),
      engine::CallFunc::create([this] { doEventScrollStoped(this); })));
}

void QVScrollLayer::moveAnimated(float target, float seconds) {
  runAction(engine::Sequence::create(
      engine::EaseBounceOut::create(engine::MoveTo::create(seconds, positionAt(target))),
      engine::CallFunc::create([this] { doEventScrollStoped(this); })));
}

void QVScrollLayer::doEventScrollStoped(engine::Node* node) {
  if (onScrollStopped_) onScrollStopped_(node);
}

// --- Pages ---

float QVScrollLayer::clampedPage(float page) const {
  // Without page animation the list wraps as if it were circular. With three pages, going on from
  // page 2 asks for page 3 and gives 0 when wrapping, else 2.
  const bool wrap = circular_ || !pageScrollAni_;
  if (page < 0) return wrap ? pageCount_ - 1 : 0;
  if (page >= pageCount_) return wrap ? 0 : std::max(pageCount_ - 1, 0.0f);
  return page;
}

void QVScrollLayer::showPage(float page, bool async, bool animated) {
  currentPage_ = clampedPage(page);
  int first = 0, last = 0;
  float offset = 0;
  // The page lands on the start of its first item, not on a multiple of the window, so items of
  // uneven size are not cut at the leading edge.
  getPageItems(currentPage_, first, last, offset);
  if (lazyLoad_) lazyLoadPage(currentPage_, async);
  // getPageItems() counts the offset forwards from the origin. A horizontal list moves towards
  // negative x to go forwards, so the sign turns.
  const float target = isHScrollbox() ? -offset : offset;
  if (pageScrollAni_ && animated) {
    moveAnimated(target, kSnapSeconds);
  } else {
    // A movement still running would override the position set below in the next frame.
    stopAllActions();
    setPosition(positionAt(target));
    doEventScrollStoped(this);
  }
  // The buttons belong to another node and would otherwise appear beside a hidden list. They are
  // set for the target because an animated move has not arrived there yet.
  if (isVisible()) scrollButtonVisible(target);
  reportPageChange();
}

void QVScrollLayer::reportPageChange() {
  // The callback receives both page numbers, so previousPage_ may be updated only after it.
  // Showing the same page again reports nothing.
  if (currentPage_ != previousPage_) {
    if (pageChangedTrackbar_) pageChangedTrackbar_->setSelectIndex(static_cast<int>(currentPage_));
    if (onPageChange_) onPageChange_(this, currentPage_, previousPage_);
  }
  previousPage_ = currentPage_;
  // Any page shown counts as the first one, so a page chosen before the layer enters the scene is
  // not replaced by onEnter().
  firstPageLoaded_ = true;
}

// Walks the items accumulating S (extents and spacing) and W (extents only).
void QVScrollLayer::getPageItems(float page, int& first, int& last, float& offset) const {
  const float window = windowLength();
  const int count = getItemCount();
  first = -1;
  last = count - 1;
  offset = isHScrollbox() ? -origin_.x : origin_.y;
  float s = 0, w = 0;
  for (int i = 0; i < count; ++i) {
    const float extent = extentOf(*items_[static_cast<std::size_t>(i)]);
    s += extent + itemSpacing_;
    w += extent;
    // The first item is the one with more than half its extent past the page's start. With window
    // 300, items of 100 and page 1, item 2 ends at 300 and has nothing past it, while item 3 ends
    // at 400 and is chosen.
    if (first < 0 && w - window * page > extent / 2) {
      first = i;
      // The offset does include the spacing: with spacing 10 the same item 3 starts at 330, which
      // is 440 - 100 - 10, plus the origin's part.
      offset = s - extent - itemSpacing_ + (isHScrollbox() ? -origin_.x : origin_.y);
    }
    // The 1 taken off absorbs rounding, so an item that ends almost exactly at the window's end
    // still closes the page. In the example without spacing, item 5 reaches 600 and is the last.
    if (window * (page + 1) - 1 <= s) {
      last = i;
      break;
    }
  }
  // An empty list ends with first and last at 0. No such item exists, so callers must stay below
  // getItemCount() or go through getItem().
  if (first < 0) first = std::max(last, 0);
  if (last < first) last = first;
}

void QVScrollLayer::lazyLoadPage(float page, bool async) {
  int first = 0, last = 0, unused = 0;
  float offset = 0;
  // The range runs from the start of the page before to the end of the page after, so a neighbour
  // is ready when it scrolls in. Page 1 of at least three pages with three items each covers items
  // 0 to 8.
  getPageItems(std::max(page - 1, 0.0f), first, unused, offset);
  getPageItems(std::min(page + 1, std::max(pageCount_ - 1, 0.0f)), unused, last, offset);
  for (int i = 0; i < getItemCount(); ++i) {
    QVBase* item = items_[static_cast<std::size_t>(i)]->getContentQVBase();
    if (i >= first && i <= last) {
      item->loadSpriteTexture(async);
      item->nodeInstance()->setVisible(true);
    } else {
      // Items outside the range are hidden but keep their pictures; nothing is unloaded here.
      item->nodeInstance()->setVisible(false);
    }
  }
}

void QVScrollLayer::showLast(bool async, bool animated) {
  if (pageMode_) {
    showPage(pageCount_ - 1, async, animated);
    return;
  }
  setPosition(positionAt(isHScrollbox() ? getMinPosition() : getMaxPosition()));
  // The jump itself neither loads pictures nor updates the buttons; settling with no movement does
  // both. The two parameters matter only in page mode.
  updateScrollPosition(0, 0);
}

void QVScrollLayer::showPageAndHideOther(float page) {
  showPage(page, lazyLoad_, false);
  int first = 0, last = 0;
  float offset = 0;
  getPageItems(currentPage_, first, last, offset);
  for (int i = 0; i < getItemCount(); ++i) {
    // Hides the neighbouring pages too, which lazy loading in showPage() has just made visible.
    if (i < first || i > last) getItem(i)->getContentNode()->setVisible(false);
  }
}

void QVScrollLayer::loadFirstPageOnce(bool async, bool animated) {
  if (firstPageLoaded_) return;
  showPage(currentPage_, async, animated);
}

float QVScrollLayer::getCurrentPage() const {
  // Free scrolling does not maintain currentPage_ as it moves, so the page is worked out from the
  // position and may be fractional.
  return pageMode_ ? currentPage_ : getPageFromPosition(scrollPosition());
}

int QVScrollLayer::getCurrentPageFirstItem() const {
  int first = 0, last = 0;
  float offset = 0;
  getPageItems(std::floor(getCurrentPage()), first, last, offset);
  return first;
}

void QVScrollLayer::refreshScrollContent() {
  float length = 0;
  // Reads the extents afresh, so this belongs after a change to an item's width or height. The
  // nodes themselves are not moved. The spacing after the last item counts, as it does in
  // layOutItems().
  for (const auto& item : items_) length += extentOf(*item) + itemSpacing_;
  setScrollContentLength(length);
  // A list that became shorter may now stand outside its bounds; this brings it back.
  updateScrollPosition(0, 0);
}

void QVScrollLayer::setScrollContentLength(float length) {
  (isHScrollbox() ? contentWidth_ : contentHeight_) = length;
  updatePageCount();
}

void QVScrollLayer::onEnter() {
  QVLayer::onEnter();
  loadFirstPageOnce(true, false);
}

// --- Items and clicks ---

QVScrollItem* QVScrollLayer::getItem(int index) const {
  // Out-of-range indices are ordinary input: -1 stands for no selection and -2 for no earlier one.
  if (index < 0 || index >= getItemCount()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

// Any index without an item, such as -1, clears the selection. The old item is switched off first,
// so choosing the same item again leaves it selected.
void QVScrollLayer::setSelectedItem(int index) {
  preSelectedItem_ = selectedItem_;
  if (QVScrollItem* old = getItem(selectedItem_)) old->getContentQVBase()->setIsSelected(false);
  selectedItem_ = index;
  if (QVScrollItem* chosen = getItem(index)) chosen->getContentQVBase()->setIsSelected(true);
}

void QVScrollLayer::onItemClicked(engine::Node* item, void* data) {
  auto* touch = static_cast<engine::Touch*>(data);
  // An item can reach beyond the touch area while it scrolls, and its own touch handling does not
  // know the list's limits. Clicks outside the area are dropped here.
  if (!touch || !getParent() || !touchRect_.containsPoint(getParent()->convertTouchToNodeSpace(touch)))
    return;
  if (selectable_) setSelectedItem(item->getTag());
  if (onItemClick_) onItemClick_(item, touch);
}

// --- Areas and locks ---

void QVScrollLayer::setScrollRect(const engine::Rect& rect) {
  scrollRect_ = rect;
  setClipArea(rect, true);
  updatePageCount();
  // The bounds depend on the window's length, so the list may have to move back within them.
  // touchRect_ is left as it was.
  updateScrollPosition(0, 0);
}

void QVScrollLayer::setLimitScroll(bool limit, float beyondMax, float beyondMin) {
  limitScroll_ = limit;
  if (!limit) {
    setCustomizeMoveAbleRect({});
    return;
  }
  // The bounds are read once, so the call has to be repeated when content or window changes.
  // Bounds of -600 and 0 with 50 extra on both sides give a start of -650 and a length of 700.
  const float low = getMinPosition() - beyondMin;
  const float length = getMaxPosition() + beyondMax - low;
  if (isHScrollbox()) {
    // Across the list the range is so wide that it does not restrict anything; only the scrolling
    // axis is limited.
    setCustomizeMoveAbleRect({{low, -10000}, {length, 20000}});
  } else {
    setCustomizeMoveAbleRect({{-10000, low}, {20000, length}});
  }
}

void QVScrollLayer::restoreAxisLock() {
  moveX = isHScrollbox();
  moveY = !isHScrollbox();
}

void QVScrollLayer::pauseScroll() {
  // The flag is needed beside the axis locks: it keeps doEventMoveEnded() from flinging the list
  // or turning a page when the finger lifts.
  scrollPaused_ = true;
  moveX = moveY = false;
}

void QVScrollLayer::resumeScroll() {
  runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([this] {
    scrollPaused_ = false;
    restoreAxisLock();
  })));
}

// Switching this off also stops dragging and settling, makes page changes immediate and wrapping,
// and keeps both scroll buttons shown.
void QVScrollLayer::setIsPageScrollAni(bool animated) {
  pageScrollAni_ = animated;
  moveAble = animated;
}

// --- Decoration ---

void QVScrollLayer::setBackground(engine::Node* node, float x, float y) {
  if (background_) background_->removeFromParent();
  background_ = node;
  if (!node) return;
  node->setPosition({x, y});
  // As a child it scrolls along with the content. Its depth puts it behind the items but in front
  // of the gradient.
  addChild(node, -1000);
}

// The gradient covers the content and one window more on both sides along the axis.
void QVScrollLayer::setBackgroundGradientColor(const engine::Color4B& start, const engine::Color4B& end,
                                               engine::Vec2 vector) {
  // The size is worked out once, from the content at that moment, so the items should be laid out
  // before the first call. Later calls change only colours, opacities and direction.
  if (!backgroundGradient_) {
    const float window = windowLength();
    engine::Rect area;
    if (isHScrollbox()) {
      // With the window starting at 0, a length of 300 and content of 900, the area runs from -300
      // to 1200, so pulling the list past an end does not uncover an edge.
      area = {{scrollRect_.minX() - window, scrollRect_.minY()},
              {window + contentWidth_ + window, contentHeight_}};
    } else {
      area = {{scrollRect_.minX(), scrollRect_.minY() - contentHeight_ - window},
              {contentWidth_, window + contentHeight_ + window}};
    }
    backgroundGradient_ = engine::LayerGradient::create(start, end, vector);
    backgroundGradient_->setContentSize(area.size);
    backgroundGradient_->setPosition(area.origin);
    addChild(backgroundGradient_, -999999);
  }
  backgroundGradient_->setStartColor({start.r, start.g, start.b});
  backgroundGradient_->setEndColor({end.r, end.g, end.b});
  backgroundGradient_->setStartOpacity(start.a);
  backgroundGradient_->setEndOpacity(end.a);
  backgroundGradient_->setVector(vector);
}

void QVScrollLayer::setBackgroundColor(const engine::Color4B& color) {
  setBackgroundGradientColor(color, color, {0, -1});
}

void QVScrollLayer::setPageChangedTrackbar(QVTrackBar* indicator) {
  pageChangedTrackbar_ = indicator;
  if (!indicator) return;
  // The page count is passed on just here, so the indicator should be attached after the items are
  // laid out. Its index then follows in reportPageChange().
  indicator->setCount(static_cast<int>(pageCount_));
  indicator->setSelectIndex(static_cast<int>(currentPage_));
  indicator->setVisible(pageCount_ > 1);
}

// --- Scroll buttons ---

void QVScrollLayer::showScrollButton(const std::string& leftFile, const std::string& rightFile,
                                     float scale, const std::string& soundName, engine::Node* parent,
                                     engine::Vec2 left, engine::Vec2 right, ButtonClick onClick) {
  removeScrollButton();
  // Must be set before the buttons are made: createScrollButton() connects the click only in page
  // mode or when this callback exists.
  onScrollButtonClick_ = std::move(onClick);
  scrollButtonSound_ = soundName;
  scrollButtonLeft_ = createScrollButton(leftFile, parent, left, scale);
  scrollButtonRight_ = createScrollButton(rightFile, parent, right, scale);
  if (scrollButtonLeft_) {
    scrollButtonLeft_->setTag(kButtonLeftTag);
    // A position of (0, 0) asks for the default place. That place is in the space of the scroll
    // rectangle, this layer's parent, so a button put into another node may need an explicit
    // position.
    if (left == engine::Vec2{})
      scrollButtonLeft_->setPosition(defaultButtonPosition(true, *scrollButtonLeft_));
  }
  if (scrollButtonRight_) {
    scrollButtonRight_->setTag(kButtonRightTag);
    if (right == engine::Vec2{})
      scrollButtonRight_->setPosition(defaultButtonPosition(false, *scrollButtonRight_));
  }
  if (isVisible()) scrollButtonVisible(scrollPosition());
}

QVSprite* QVScrollLayer::createScrollButton(const std::string& file, engine::Node* parent,
                                            engine::Vec2 position, float scale) {
  engine::Node* holder = parent ? parent : getParent();
  QVSprite* button = QVSprite::create(file);
  // Without an explicit parent the layer must already have one of its own, since the buttons are
  // placed beside it and not inside the moving content.
  if (!holder || !button) {
    MB_LOGW("QVScrollLayer", "no place for the scroll button %s", file.c_str());
    return nullptr;
  }
  button->setPosition(position);
  button->setScale(scale);
  // Starts hidden; scrollButtonVisible() decides which button is shown for the present position.
  button->setVisible(false);
  button->touchPriority = touchPriority - 2;
  button->swallowTouches = true;
  if (pageMode_ || onScrollButtonClick_)
    button->setOnClick(this, &QVScrollLayer::onScrollButtonClicked);
  holder->addChild(button, 9999);
  return button;
}

// Left or top button at the window's start, right or bottom one at its end.
engine::Vec2 QVScrollLayer::defaultButtonPosition(bool left, const QVSprite& button) const {
  // The bounding box includes the scale, so this has to come after setScale(). Half the size keeps
  // a centred button inside the window: 40 wide at a left edge of 0 gives x = 20.
  const engine::Size size = button.boundingBox().size;
  const engine::Rect& r = scrollRect_;
  if (isHScrollbox()) {
    const float x = left ? r.minX() + size.width / 2 : r.maxX() - size.width / 2;
    return {x, r.midY()};
  }
  const float y = left ? r.maxY() - size.height / 2 : r.minY() + size.height / 2;
  return {r.midX(), y};
}

void QVScrollLayer::onScrollButtonClicked(engine::Node* button, void* touch) {
  // The page turns before the callback runs, so the callback already sees the new page. In free
  // mode the list does not move by itself and the callback has to do it.
  if (pageMode_) {
    if (button->getTag() == kButtonLeftTag) showPrevPage();
    if (button->getTag() == kButtonRightTag) showNextPage();
  }
  if (!scrollButtonSound_.empty()) QVUtils::playEffect(scrollButtonSound_);
  if (onScrollButtonClick_) onScrollButtonClick_(button, static_cast<engine::Touch*>(touch));
}

void QVScrollLayer::removeScrollButton() {
  for (engine::RefPtr<QVSprite>* button : {&scrollButtonLeft_, &scrollButtonRight_}) {
    if (*button) (*button)->removeFromParent();
    button->reset();
  }
}

void QVScrollLayer::setScrollButtonVisible(bool visible) {
  if (scrollButtonLeft_) scrollButtonLeft_->setVisible(visible);
  if (scrollButtonRight_) scrollButtonRight_->setVisible(visible);
}

void QVScrollLayer::scrollButtonVisible(float position) {
  bool left = true, right = true;
  // A list that wraps or does not animate can go both ways from anywhere, so both buttons stay
  // shown.
  if (pageScrollAni_ && !circular_) {
    const float min = getMinPosition(), max = getMaxPosition();
    // A horizontal list stands at its maximum at the start, a vertical one at its minimum, hence
    // the swapped tests. With bounds -600 and 0, position 0 hides the left button and shows the
    // right. If the bounds coincide, both are hidden.
    left = isHScrollbox() ? position < max : position > min;
    right = isHScrollbox() ? position > min : position < max;
  }
  if (scrollButtonLeft_) scrollButtonLeft_->setVisible(left);
  if (scrollButtonRight_) scrollButtonRight_->setVisible(right);
}

void QVScrollLayer::setVisible(bool visible) {
  QVLayer::setVisible(visible);
  if (visible) {
    // The buttons are not children of this layer, so they do not follow its visibility without
    // this.
    scrollButtonVisible(scrollPosition());
  } else {
    setScrollButtonVisible(false);
  }
}

// --- Fades ---

void QVScrollLayer::runActionFadeIn(float duration, float delay, bool includeHidden) {
  QVLayer::runActionFadeIn(duration, delay, includeHidden, 0, false);
  // The buttons live outside this layer, so the fade of its children does not reach them. Hidden
  // ones are passed over, which keeps a button hidden at the end of the list.
  for (QVSprite* button : {scrollButtonLeft_.get(), scrollButtonRight_.get()}) {
    if (button && button->isVisible()) button->runActionFadeIn(duration, delay, false, 0, false);
  }
}

void QVScrollLayer::runActionFadeOut(float duration, float delay) {
  QVLayer::runActionFadeOut(duration, delay, false, 0, false);
  for (QVSprite* button : {scrollButtonLeft_.get(), scrollButtonRight_.get()}) {
    if (button && button->isVisible()) button->runActionFadeOut(duration, delay, false, 0, false);
  }
}

// --- Dragging items out ---

void QVScrollLayer::onItemTouchAble(engine::Node* item, void*) {
  if (!itemDragOut_) return;
  // Only one hold timer may run per item; the tag lets a new touch, a scroll or the end of the
  // touch find it and cancel it.
  item->stopActionByTag(kItemHoldActionTag);
  engine::Action* wait =
      engine::Sequence::create(engine::DelayTime::create(kItemHoldSeconds),
                               engine::CallFunc::create([this, item] { startItemDrag(item); }));
  wait->setTag(kItemHoldActionTag);
  item->runAction(wait);
}

void QVScrollLayer::startItemDrag(engine::Node* item) {
  // The callback may refuse by returning false. Nothing has changed by then, so the finger goes on
  // scrolling the list.
  if (onDragBegan_ && !onDragBegan_(item, nullptr)) return;
  // Two flags are needed because the layer clears itemDragging_ at the end of its own touch, while
  // the pending one lasts until onItemTouchEnded() has reported the end.
  itemDragging_ = dragOutEndPending_ = true;
  moveX = moveY = false;  // the list holds still under the dragged item
}

void QVScrollLayer::onItemMoving(engine::Node* item, void* data) {
  auto* event = static_cast<QVTouchEvent*>(data);
  if (itemDragging_) {
    if (onDragMoving_) onDragMoving_(item, data);
  } else if (event && std::fabs(along(event->deltaInWorld)) > kItemHoldSlop) {
    item->stopActionByTag(kItemHoldActionTag);  // the finger scrolls the list instead
  }
}

void QVScrollLayer::onItemTouchEnded(engine::Node* item, void* data) {
  item->stopActionByTag(kItemHoldActionTag);
  // The layer's own end of the touch (which clears itemDragging_) may come before or after this.
  if (!dragOutEndPending_) return;
  dragOutEndPending_ = false;
  restoreAxisLock();
  if (onDragEnded_) onDragEnded_(item, data);
}
