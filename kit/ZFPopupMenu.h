#pragma once

#include <vector>

#include "kit/ZFToolbar.h"

namespace engine {
class Node;
}

namespace zf {

// A toolbar whose main item opens and closes two rows of further items, one horizontal and one
// vertical. Rows open from under the main item towards the middle of the window, nearest item
// first, and fold back under it. The rows hold tags, not nodes: a tag that names no item is
// skipped without leaving a gap.
class ZFPopupMenu : public ZFToolbar {
 public:
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr float kRemoveDelay = 0.5f;  // seconds an item stays after removeItem on an open menu
  static constexpr int kDefaultButtonSpace = 10;  // design units between items

  template <class T>
  static ZFPopupMenu* create(T* target, void (T::*callback)(engine::Node*)) {
    return engine::createAutoreleased<ZFPopupMenu>(static_cast<void*>(target), bind(target, callback));
  }

  // The item that opens and closes the menu; both rows fold at once.
  void setMainItemTag(int tag);
  int getMainItemTag() const { return mainItemTag_; }
  // Nearest first; replaces the row and folds it at once. A null list empties the row.
  void setHorizontalItemTags(const int* tags, int count);
  void setVerticalItemTags(const int* tags, int count);
  int getHorizontalItemCount() const { return static_cast<int>(horizontalTags_.size()); }
  int getVerticalItemCount() const { return static_cast<int>(verticalTags_.size()); }

  // notify: the callback then sees a click of the main item (without a second toggle). Both do
  // nothing, the callback included, when the menu is already in the asked state, except that
  // closeMenu with immediately folds the rows whatever the state.
  void openMenu(bool notify);
  void closeMenu(bool notify, bool immediately);
  void toggleMenu();
  bool isOpened() const { return opened_; }
  int getButtonSpace() const { return buttonSpace_; }
  void setButtonSpace(int space) { buttonSpace_ = space; }
  // The main item, when it is a framework sprite, shows "<name>_opened" while opened.
  void refreshMainItem();
  // Takes the tag out of both rows and the item off the toolbar; on an open menu the menu first
  // closes (notifying) and the item goes kRemoveDelay seconds later.
  void removeItem(int tag);

  void onMenuClick(engine::Node* sender) override;

 private:
  engine::Node* mainItem() const { return getItemByTag(mainItemTag_); }
  bool openMenuAnimated();  // false when nothing opened
  void closeMenuNow(bool animated);
  void openRow(const std::vector<int>& tags, engine::Vec2 step);
  void closeRow(const std::vector<int>& tags, bool immediately);
  void notifyMainItemClick();

  int mainItemTag_ = kMainItemTag;
  std::vector<int> horizontalTags_;
  std::vector<int> verticalTags_;
  bool opened_ = false;
  int buttonSpace_ = kDefaultButtonSpace;
};

}  // namespace zf
