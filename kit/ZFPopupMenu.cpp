#include "kit/ZFPopupMenu.h"

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "framework/QVActionRemove.h"
#include "framework/QVSprite.h"

namespace zf {

namespace {
constexpr const char* kOpenedSuffix = "_";
constexpr const char* kOpenedName = "opened";

// A null list or a count of zero or less gives an empty row. The copy means the caller's array
// need not outlive the call.
std::vector<int> copyTags(const int* tags, int count) {
  if (!tags || count <= 0) return {};
  return std::vector<int>(tags, tags + count);
}
}  // namespace

void ZFPopupMenu::setMainItemTag(int tag) {
  mainItemTag_ = tag;
  // Runs after the tag is stored, so the rows fold under the new main item.
  closeMenuNow(false);
}

void ZFPopupMenu::setHorizontalItemTags(const int* tags, int count) {
  horizontalTags_ = copyTags(tags, count);
  closeRow(horizontalTags_, true);
}

void ZFPopupMenu::setVerticalItemTags(const int* tags, int count) {
  verticalTags_ = copyTags(tags, count);
  closeRow(verticalTags_, true);
}

// --- Opening and closing ---

void ZFPopupMenu::openMenu(bool notify) {
  if (opened_) return;
  // The callback is told only if the menu really opened; without a main item nothing opens and
  // nothing is sent.
  if (openMenuAnimated() && notify) notifyMainItemClick();
}

void ZFPopupMenu::closeMenu(bool notify, bool immediately) {
  if (!opened_ && !immediately) return;
  closeMenuNow(!immediately);
  if (notify) notifyMainItemClick();
}

void ZFPopupMenu::toggleMenu() {
  if (opened_) {
    closeMenuNow(true);
  } else {
    openMenuAnimated();
  }
}

void ZFPopupMenu::notifyMainItemClick() {
  // Calls the base class by name, because this class's onMenuClick would toggle the menu a second
  // time.
  if (engine::Node* main = mainItem()) ZFToolbar::onMenuClick(main);
}

// Each row opens towards the middle of the window from the main item's side of it.
bool ZFPopupMenu::openMenuAnimated() {
  engine::Node* main = mainItem();
  if (opened_ || !main) return false;
  opened_ = true;
  engine::Size window = engine::Director::getInstance()->getWinSize();
  engine::Size size = main->boundingBox().size;
  engine::Vec2 at = main->getPosition();
  float across = static_cast<float>(buttonSpace_) + size.width;
  float up = static_cast<float>(buttonSpace_) + size.height;
  // With a space of 10 and a main item 60 wide the step is 70: from x = 900 in a window of 1000
  // the items go to 830 and 760. A main item exactly in the middle opens to the right and upwards.
  openRow(horizontalTags_, {at.x > window.width / 2 ? -across : across, 0});
  openRow(verticalTags_, {0, at.y > window.height / 2 ? -up : up});
  refreshMainItem();
  return true;
}

void ZFPopupMenu::openRow(const std::vector<int>& tags, engine::Vec2 step) {
  engine::Vec2 target = mainItem()->getPosition();
  for (int tag : tags) {
    engine::Node* item = getItemByTag(tag);
    if (!item) continue;  // no gap for a missing item
    target = target + step;
    // Stops a closing slide that is still under way, whose final Hide would make the item vanish
    // from the open row.
    item->stopAllActions();
    item->setVisible(true);
    item->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, target)));
  }
}

void ZFPopupMenu::closeMenuNow(bool animated) {
  // Set before refreshMainItem, which chooses the picture by this flag.
  opened_ = false;
  closeRow(horizontalTags_, !animated);
  closeRow(verticalTags_, !animated);
  refreshMainItem();
}

// Folded items lie under the main item, in row order.
void ZFPopupMenu::closeRow(const std::vector<int>& tags, bool immediately) {
  engine::Node* main = mainItem();
  for (std::size_t i = 0; i < tags.size(); ++i) {
    engine::Node* item = getItemByTag(tags[i]);
    if (!item) continue;
    // Without a main item there is no place to fold to, so the item is just hidden where it is.
    if (!main) {
      item->setVisible(false);
      continue;
    }
    item->stopAllActions();
    if (immediately) {
      item->setVisible(false);
      item->setPosition(main->getPosition());
      // With the main item at z-order 5 the row gets 4, 3, 2, so nearer items cover farther ones
      // and all lie below the main item.
      item->setZOrder(main->getZOrder() - 1 - static_cast<int>(i));
    } else {
      item->runAction(engine::Sequence::create(
          engine::MoveTo::create(kSlideSeconds, main->getPosition()), engine::Hide::create()));
    }
  }
}

void ZFPopupMenu::refreshMainItem() {
  auto* sprite = dynamic_cast<QVSprite*>(mainItem());
  if (!sprite) return;
  if (opened_) {
    sprite->loadSpriteTextureAddSuffix(kOpenedSuffix, kOpenedName, false);
  } else {
    sprite->loadSpriteTextureRemoveSuffix(kOpenedSuffix, false);
  }
}

// --- Items and clicks ---

void ZFPopupMenu::removeItem(int tag) {
  engine::RefPtr<engine::Node> item(getItemByTag(tag));  // the callback below may remove it too
  bool wasOpened = opened_;
  if (wasOpened) closeMenu(true, false);  // the item folds with the others before it goes
  // Takes out every occurrence, so a tag listed twice leaves no entry behind.
  std::erase(horizontalTags_, tag);
  std::erase(verticalTags_, tag);
  if (!item || !item->getParent()) return;
  if (wasOpened) {
    // The 0.5 s delay outlasts the 0.2 s slide, so the item is seen folding before it is removed.
    item->runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveDelay),
                                             QVActionRemove::create()));
  } else {
    item->removeFromParent();
  }
}

void ZFPopupMenu::onMenuClick(engine::Node* sender) {
  // Toggled before the click is passed on, so the callback already sees the new state in isOpened.
  if (sender && sender->getTag() == mainItemTag_) toggleMenu();
  ZFToolbar::onMenuClick(sender);
}

}  // namespace zf
