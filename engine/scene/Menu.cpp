/*
 * Turns one touch at a time into selection and activation of the menu's items. ccTouchBegan claims
 * the touch and sets tracking_, moves reselect whatever item is under the finger, and an end or a
 * cancel clears both tracking_ and the selection. The align methods spread the children around the
 * menu's origin, which init puts at the centre of the screen.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"

namespace engine {

Menu* Menu::create() { return createAutoreleased<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
  auto* menu = new Menu();
  if (!menu->initWithItems(items)) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(std::initializer_list<MenuItem*> items) {
  if (!Layer::init()) return false;
  setTouchMode(TouchMode::OneByOne);
  setTouchPriority(kDefaultTouchPriority);
  setTouchEnabled(true);
  Size screen = Director::getInstance()->getWinSize();
  setPosition({screen.width / 2, screen.height / 2});
  int z = 0;
  // Later items get a higher z and so lie on top; a null entry is skipped and uses up no z.
  for (MenuItem* item : items)
    if (item) addChild(item, z++);
  return true;
}

bool Menu::visibleUpToTheScene() const {
  // A menu that is visible itself but sits under a hidden ancestor must not claim touches.
  for (const Node* node = this; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

// The top-most item under the touch.
MenuItem* Menu::itemForTouch(const Touch* touch) const {
  Vec2 local = convertTouchToNodeSpace(touch);
  const std::vector<Node*>& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local))
      return item;
  }
  return nullptr;
}

void Menu::select(MenuItem* item) {
  if (item == selectedItem_) return;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = item;
  if (selectedItem_) selectedItem_->selected();
}

bool Menu::ccTouchBegan(Touch* touch) {
  // A second finger is refused while the first is tracked, so selectedItem_ belongs to a single
  // touch.
  if (tracking_ || !enabled_ || !visibleUpToTheScene()) return false;
  MenuItem* item = itemForTouch(touch);
  if (!item) return false;
  tracking_ = true;
  select(item);
  return true;
}

void Menu::ccTouchMoved(Touch* touch) {
  if (tracking_) select(itemForTouch(touch));
}

void Menu::ccTouchEnded(Touch* touch) {
  if (!tracking_) return;
  // Tracking and selection are cleared before the callback runs, so if it removes the menu, the
  // cancel in onExit finds nothing left to do.
  tracking_ = false;
  RefPtr<MenuItem> item = selectedItem_;  // the callback may remove the menu
  bool releasedOnIt = item && itemForTouch(touch) == item.get();
  select(nullptr);
  if (releasedOnIt) item->activate();
}

void Menu::ccTouchCancelled(Touch* touch) {
  if (!tracking_) return;
  tracking_ = false;
  select(nullptr);
}

void Menu::onExit() {
  ccTouchCancelled(nullptr);  // the dispatcher forgets the touch with the delegate
  Layer::onExit();
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  // Starting at -padding leaves n - 1 gaps for n items. Widths 100 and 50 with padding 10 make
  // 160, so x starts at -80 and the centres land at -30 and 55.
  float width = -padding;
  for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
  float x = -width / 2;
  for (Node* child : getChildren()) {
    float w = child->getContentSize().width * child->getScaleX();
    child->setPosition({x + w / 2, 0});
    x += w + padding;
  }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
  float height = -padding;
  for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
  // This is the top edge: y is counted down from here, so the first child ends up highest.
  float y = height / 2;
  for (Node* child : getChildren()) {
    float h = child->getContentSize().height * child->getScaleY();
    child->setPosition({0, y - h / 2});
    y -= h + padding;
  }
}

}  // namespace engine
