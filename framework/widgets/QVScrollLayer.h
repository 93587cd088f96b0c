#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "framework/QVLayer.h"
#include "framework/QVSprite.h"
#include "framework/widgets/QVScrollItem.h"

class QVTrackBar;
namespace engine {
class LayerGradient;
class Touch;
}

// A one-directional scrolling list whose children are its items. The layer itself is the moving
// content: it is dragged along one axis under the finger, resists with a rubber band beyond its
// ends and, on release, snaps to a page (page mode) or flings and bounces back (free mode).
//
// Positions along the axis are the layer's x (horizontal) or y (vertical), in its parent's space.
// `origin` is the layer's position at initialisation, the scroll position of the first item;
// horizontal lists scroll towards smaller x, vertical ones towards larger y. Pages are windows of
// the scroll rectangle's length; page numbers are floats but whole for the snapping operations.
class QVScrollLayer : public QVLayer {
 public:
  static constexpr float kPageFlipDistance = 100;  // units of a release that turn the page
  static constexpr std::int64_t kFlingMaxMs = 300;
  static constexpr float kFlingMinDistance = 30;
  static constexpr float kRubberBand = 50;         // units at which resistance halves the drag
  static constexpr float kPageFraction = 0.05f;    // of a window that makes one more page

  QVScrollLayer();
  ~QVScrollLayer() override;  // disarms its buttons: their clicks come here
  bool init() override;

  // --- Initialisation ---
  // Items made of the current children (the layout loader's way).
  void initWithSubNodes(bool clip);
  // Lays out the items from the start of the scroll rectangle; null touchRect: the scroll rect.
  // Items get no pressed look when clickOpacity is 255 and clickColor white. With itemTouchRects,
  // an item that is a layer is touched over its extent along the list and the whole touch
  // rectangle across it.
  void initWithItems(const QVScrollItems& items, const engine::Rect& scrollRect,
                     const engine::Rect* touchRect, bool lazyLoad, bool clickable, bool clip,
                     float spacing, std::uint8_t clickOpacity = 255,
                     engine::Color3B clickColor = engine::Color3B::white(),
                     bool itemTouchRects = false);
  // The selected look that initWithItems gives the items.
  void setSpriteItemSelectedSuffix(const char* suffix, const char* fileName);

  // --- Paging and position ---
  void showPage(float page, bool async, bool animated);
  void showCurrPage(bool animated) { showPage(currentPage_, lazyLoad_, animated); }
  void showNextPage() { showPage(currentPage_ + 1, lazyLoad_, true); }
  void showPrevPage() { showPage(currentPage_ - 1, lazyLoad_, true); }
  void showLast(bool async, bool animated);
  void showPageAndHideOther(float page);
  void loadFirstPageOnce(bool async, bool animated);
  float getCurrentPage() const;
  int getCurrentPageFirstItem() const;
  float getPageCount() const { return pageCount_; }
  float getPageFromPosition(float position) const;
  float getMinPosition() const;
  float getMaxPosition() const;
  virtual float getItemScrollPosition(int index) const = 0;
  // Settles after a release: delta along the axis in world units, time since the touch began.
  void updateScrollPosition(float delta, std::int64_t elapsedMs);
  void refreshScrollContent();
  void setScrollContentLength(float length);
  void lazyLoadPage(float page, bool async);
  void setFirstPageLoaded(bool loaded) { firstPageLoaded_ = loaded; }
  virtual void getPageItems(float page, int& first, int& last, float& offset) const;
  virtual bool isHScrollbox() const = 0;

  // --- Items ---
  const QVScrollItems& getItems() const { return items_; }
  QVScrollItem* getItem(int index) const;
  int getItemCount() const { return static_cast<int>(items_.size()); }
  void setSelectedItem(int index);
  int getSelectedItem() const { return selectedItem_; }
  int getPreSelectedItem() const { return preSelectedItem_; }
  void setSelectable(bool selectable) { selectable_ = selectable; }
  void setPageMode(bool pageMode) { pageMode_ = pageMode; }
  bool isPageMode() const { return pageMode_; }

  // --- Touch areas and locks (rectangles in the parent's space) ---
  void setScrollRect(const engine::Rect& rect);
  const engine::Rect& getScrollRect() const { return scrollRect_; }
  void setTouchRect(const engine::Rect& rect) { touchRect_ = rect; }
  const engine::Rect& getTouchRect() const { return touchRect_; }
  void setLimitScroll(bool limit, float beyondMax, float beyondMin);
  void pauseScroll();
  void resumeScroll();
  bool isScrollPaused() const { return scrollPaused_; }
  void setIsPageScrollAni(bool animated);
  bool getIsPageScrollAni() const { return pageScrollAni_; }
  float getContentWidth() const { return contentWidth_; }
  float getContentHeight() const { return contentHeight_; }

  // --- Previous and next buttons: framework sprites added to `parent` (null: the layer's parent)
  // at z-order 9999, placed at the window's ends when given (0, 0). Clicking one turns the page in
  // page mode, plays the sound (when not empty) and calls onClick. ---
  static constexpr int kButtonLeftTag = -10001;
  static constexpr int kButtonRightTag = -10002;
  using ButtonClick = std::function<void(engine::Node*, engine::Touch*)>;
  void showScrollButton(const std::string& leftFile, const std::string& rightFile, float scale,
                        const std::string& soundName, engine::Node* parent, engine::Vec2 left,
                        engine::Vec2 right, ButtonClick onClick = {});
  QVSprite* createScrollButton(const std::string& file, engine::Node* parent, engine::Vec2 position,
                               float scale);
  void removeScrollButton();
  void setScrollButtonVisible(bool visible);
  void scrollButtonVisible(float position);  // shows the buttons that lead somewhere from there
  QVSprite* getScrollButtonLeft() const { return scrollButtonLeft_.get(); }
  QVSprite* getScrollButtonRight() const { return scrollButtonRight_.get(); }
  void setVisible(bool visible) override;

  // Fades the items (not their subtrees) and the visible scroll buttons.
  using QVLayer::runActionFadeIn;
  using QVLayer::runActionFadeOut;
  virtual void runActionFadeIn(float duration, float delay, bool includeHidden);
  virtual void runActionFadeOut(float duration, float delay);

  // --- Decoration ---
  void setBackground(engine::Node* node, float x, float y);
  void setBackgroundGradientColor(const engine::Color4B& start, const engine::Color4B& end,
                                  engine::Vec2 vector);
  void setBackgroundColor(const engine::Color4B& color);
  engine::LayerGradient* getBackgroundGradient() const { return backgroundGradient_; }
  void setPageChangedTrackbar(QVTrackBar* indicator);
  QVTrackBar* getPageChangedTrackbar() const { return pageChangedTrackbar_; }

  // --- Callbacks (one target per layer, like the mixin's) ---
  template <class T>
  void setOnItemClick(T* target, void (T::*fn)(engine::Node*, engine::Touch*)) {
    onItemClick_ = [target, fn](engine::Node* node, engine::Touch* touch) { (target->*fn)(node, touch); };
  }
  template <class T>
  void setOnPageChange(T* target, void (T::*fn)(engine::Node*, float, float)) {
    onPageChange_ = [target, fn](engine::Node* node, float page, float previous) {
      (target->*fn)(node, page, previous);
    };
  }
  template <class T>
  void setOnScrollStoped(T* target, void (T::*fn)(engine::Node*)) {
    onScrollStopped_ = [target, fn](engine::Node* node) { (target->*fn)(node); };
  }

  // --- Dragging items out of the list. Holding an item kItemHoldSeconds starts a drag (when the
  // drag-began callback agrees) and stops the list; moving it more than kItemHoldSlop along the
  // axis first scrolls instead. Owners register the three handlers below on their items. ---
  static constexpr int kItemHoldActionTag = 19123;
  static constexpr float kItemHoldSeconds = 0.3f;
  static constexpr float kItemHoldSlop = 10;
  void setItemDragOut(bool dragOut) { itemDragOut_ = dragOut; }
  bool isItemDragging() const { return itemDragging_; }
  void onItemTouchAble(engine::Node* item, void* touch);
  void onItemMoving(engine::Node* item, void* event);
  void onItemTouchEnded(engine::Node* item, void* event);
  template <class T>
  void setOnDragBegan(T* target, bool (T::*fn)(engine::Node*, void*)) {
    onDragBegan_ = [target, fn](engine::Node* node, void* data) { return (target->*fn)(node, data); };
  }
  template <class T>
  void setOnDragMoving(T* target, void (T::*fn)(engine::Node*, void*)) {
    onDragMoving_ = [target, fn](engine::Node* node, void* data) { (target->*fn)(node, data); };
  }
  template <class T>
  void setOnDragEnded(T* target, void (T::*fn)(engine::Node*, void*)) {
    onDragEnded_ = [target, fn](engine::Node* node, void* data) { (target->*fn)(node, data); };
  }

  // --- The mixin's steps ---
  void doEventTouchAble(engine::Node* node, void* data) override;
  bool doEventWillMoveTo(engine::Node* node, void* data) override;
  void doEventMoveEnded(engine::Node* node, void* data) override;
  virtual void doEventScrollStoped(engine::Node* node);
  bool containsTouchLocation(engine::Touch* touch) override;
  void onEnter() override;

 protected:
  float scrollPosition() const;
  float along(engine::Vec2 point) const { return isHScrollbox() ? point.x : point.y; }
  float windowLength() const;
  float contentLength() const { return isHScrollbox() ? contentWidth_ : contentHeight_; }
  float extentOf(const QVScrollItem& item) const;
  float extentsThrough(int index) const;  // items 0..index with their spacing
  float originAlong() const { return along(origin_); }
  // The layer's position with the scroll position p along the axis.
  engine::Vec2 positionAt(float p) const;
  void updatePageCount();
  void restoreAxisLock();

  QVScrollItems items_;
  float contentWidth_ = 0;
  float contentHeight_ = 0;
  float itemSpacing_ = 0;
  engine::Rect scrollRect_;
  engine::Vec2 origin_;

 private:
  void onItemClicked(engine::Node* item, void* touch);
  void onScrollButtonClicked(engine::Node* button, void* touch);
  void startItemDrag(engine::Node* item);
  engine::Vec2 defaultButtonPosition(bool left, const QVSprite& button) const;
  float clampedPage(float page) const;
  void moveAnimated(float target, float seconds);
  void settleFree(float delta, std::int64_t elapsedMs);
  void flingTo(float target, float min, float max);
  void reportPageChange();
  void layOutItems(bool clickable, std::uint8_t clickOpacity, engine::Color3B clickColor,
                   bool itemTouchRects);
  void setItemTouchRect(const QVScrollItem& item);
  void layOutChildrenAsItems();
  int touchPriorityForItems() const { return touchPriority - 1; }

  float pageCount_ = 0;
  float currentPage_ = 0;
  float previousPage_ = 0;
  bool lazyLoad_ = false;
  engine::Rect touchRect_;
  int selectedItem_ = -1;
  int preSelectedItem_ = -2;
  QVTrackBar* pageChangedTrackbar_ = nullptr;  // not retained: lives in the same tree
  engine::Node* background_ = nullptr;         // a child
  engine::LayerGradient* backgroundGradient_ = nullptr;  // a child
  bool firstPageLoaded_ = false;
  bool itemDragging_ = false;
  bool scrollPaused_ = false;
  bool limitScroll_ = false;
  engine::Vec2 lastTouchPoint_;
  bool pageMode_ = true;
  bool circular_ = false;
  bool selectable_ = false;
  bool pageScrollAni_ = true;
  std::function<void(engine::Node*, engine::Touch*)> onItemClick_;
  ButtonClick onScrollButtonClick_;
  std::function<bool(engine::Node*, void*)> onDragBegan_;
  std::function<void(engine::Node*, void*)> onDragMoving_;
  std::function<void(engine::Node*, void*)> onDragEnded_;
  bool itemDragOut_ = false;
  bool dragOutEndPending_ = false;  // a drag-out began; its end is not reported yet
  // Held: they live in another node's children, which may drop them first.
  engine::RefPtr<QVSprite> scrollButtonLeft_;
  engine::RefPtr<QVSprite> scrollButtonRight_;
  std::string scrollButtonSound_;
  std::optional<std::string> itemSelectedSuffix_;
  std::string itemSelectedFileName_;
  std::function<void(engine::Node*, float, float)> onPageChange_;
  std::function<void(engine::Node*)> onScrollStopped_;
};
