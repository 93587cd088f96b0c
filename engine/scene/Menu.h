#pragma once

#include <initializer_list>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

// A layer of menu items. It claims a touch that begins on an enabled, visible item (priority
// kDefaultTouchPriority unless changed, swallowing), keeps the item under the finger selected
// while it moves and activates the item when the finger is lifted on it. Like the classic menu it
// sits at the centre of the screen, so items are placed relative to the centre.
class Menu : public Layer {
 public:
  static constexpr int kDefaultTouchPriority = -128;

  static Menu* create();
  static Menu* create(std::initializer_list<MenuItem*> items);
  bool init() override;
  bool initWithItems(std::initializer_list<MenuItem*> items);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // Items side by side (or one above the other) around the menu's origin, `padding` apart.
  void alignItemsHorizontallyWithPadding(float padding);
  void alignItemsVerticallyWithPadding(float padding);

  bool ccTouchBegan(Touch* touch) override;
  void ccTouchMoved(Touch* touch) override;
  void ccTouchEnded(Touch* touch) override;
  void ccTouchCancelled(Touch* touch) override;
  void onExit() override;

 private:
  MenuItem* itemForTouch(const Touch* touch) const;
  bool visibleUpToTheScene() const;
  void select(MenuItem* item);

  RefPtr<MenuItem> selectedItem_;  // retained: the item may leave the menu during the touch
  bool tracking_ = false;
  bool enabled_ = true;
};

}  // namespace engine
