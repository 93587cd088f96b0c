/*
 * Builds a close-up from a layout, collects its numbered item sprites and turns a tap on one into
 * a choice. A tap runs in a fixed order: the number is stored, close() fires the closed callback,
 * and then the chosen callback gets the number and the sprite.
 */
#include "tools/parts/ToolItemPopup.h"

#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"

ToolItemPopup* ToolItemPopup::create(ToolRoom* room, const std::string& layoutPath, const std::string& prefix,
                                     int width) {
  return engine::createAutoreleased<ToolItemPopup>(room, layoutPath, prefix, width);
}

ToolItemPopup* ToolItemPopup::create(ToolRoom* room, const ToolLayout::ItemList* list) {
  return list ? create(room, list->file, list->prefix, list->width) : nullptr;
}

bool ToolItemPopup::init(ToolRoom* room, const std::string& layoutPath, const std::string& prefix, int width) {
  if (!ToolPopup::init(room, layoutPath)) return false;
  findItems(prefix, width);
  return true;
}

void ToolItemPopup::findItems(const std::string& prefix, int width) {
  for (int number = 1;; ++number) {
    std::string key = QVUtils::stringAddInt(prefix, number, width);
    QVSprite* item = getLayout()->getSubSpriteByKey(key);
    // A gap in the numbering ends the list: of items 1, 2 and 4, only 1 and 2 are found.
    if (!item) return;
    item->setOnClick(this, &ToolItemPopup::onItemClick);
    item->defaultClickMoveEffect();
    raiseAboveDialog(key);
    items_.push_back(item);
  }
}

QVSprite* ToolItemPopup::getItem(int number) const {
  if (number < 1 || number > static_cast<int>(items_.size())) return nullptr;
  return items_[static_cast<std::size_t>(number - 1)];
}

void ToolItemPopup::onItemClick(engine::Node* node, void*) {
  // Drops a tap that comes once the close has begun, so one opening gives at most one choice.
  if (!isOpen()) return;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] != node) continue;
    // Must be set before close(), which runs the closed callback that reads it; it goes back to 0
    // below so that a later close by the button is not taken for a choice.
    chosen_ = static_cast<int>(i) + 1;
    close();
    if (onChosen_) onChosen_(chosen_, items_[i]);
    chosen_ = 0;
    return;
  }
}
