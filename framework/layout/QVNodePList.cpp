/*
 * Keeps the children of a property-list layout addressable by key and by index. A child's index is
 * at once its slot in subSpriteKeys_, its tag and its initial z-order in the host node, so lookups
 * turn a key into an index and then ask the scene graph for that tag. Sprites turned into menu
 * items move to a shared menu but keep their tag, and so stay reachable under their key.
 * Rectangles are plain data in two parallel arrays. Reading sizes the arrays first and then fills
 * them by index, so clearRecords has to come before a reload.
 */
#include "framework/layout/QVNodePList.h"

#include "engine/base/Log.h"
#include "engine/base/PlistDictionary.h"
#include "engine/base/PlistValue.h"
#include "engine/scene/Menu.h"
#include "framework/QVSprite.h"
#include "platform/QVUtils.h"

namespace {

constexpr const char* kTag = "QVNodePList";

// A member that is present with a non-empty text.
const engine::PlistValue* attribute(const engine::PlistDictionary& d, const char* key) {
  const engine::PlistValue* value = d.find(key);
  return value && !value->asString().empty() ? value : nullptr;
}

engine::Vec2 pointOf(const engine::PlistValue& value) {
  // A coordinate that the parser leaves unwritten reads as 0.
  float x = 0, y = 0;
  QVUtils::parsePositionString(value.asString(), x, y);
  return {x, y};
}

// "btn.png" with "_selected" gives "btn_selected.png".
std::string withSuffix(const std::string& file, const char* suffix) {
  return QVUtils::replace(file, ".png", std::string(suffix) + ".png");
}

}  // namespace

QVNodePList::~QVNodePList() = default;

// Covers direct children of the host only. Hidden sprites are passed over, so the call has to be
// repeated after one is shown.
void QVNodePList::loadVisibleSpriteTexture(bool async) {
  for (engine::Node* child : getNodeInstance()->getChildren()) {
    auto* sprite = dynamic_cast<QVSprite*>(child);
    if (sprite && sprite->isVisible()) sprite->loadSpriteTexture(async);
  }
}

// --- Records ---

const char* QVNodePList::getSubKeyByIndex(int index) const {
  if (index < 0 || index >= getSubNodeCount()) return nullptr;
  return subSpriteKeys_[static_cast<std::size_t>(index)].c_str();
}

const char* QVNodePList::getSubKeyByNode(const engine::Node* node) const {
  // Goes by the tag alone, so the node must belong to this layout and its tag must not be changed.
  return node ? getSubKeyByIndex(node->getTag()) : nullptr;
}

// With duplicate keys the lowest index wins.
int QVNodePList::getSubNodeIndexByKey(const std::string& key) const {
  for (std::size_t i = 0; i < subSpriteKeys_.size(); ++i) {
    if (subSpriteKeys_[i] == key) return static_cast<int>(i);
  }
  return -1;
}

engine::Node* QVNodePList::getSubNodeByIndex(int index) {
  // Stops the -1 of an unknown key from being used as a tag.
  if (index < 0) return nullptr;
  // The host comes before the menu, so a node set again under a converted key hides the menu item
  // from lookups.
  if (engine::Node* child = getNodeInstance()->getChildByTag(index)) return child;
  return menu_ ? menu_->getChildByTag(index) : nullptr;
}

engine::Node* QVNodePList::getSubNodeByKey(const std::string& key) {
  return getSubNodeByIndex(getSubNodeIndexByKey(key));
}

QVSprite* QVNodePList::getSubSpriteByIndex(int index) {
  return dynamic_cast<QVSprite*>(getSubNodeByIndex(index));
}

QVSprite* QVNodePList::getSubSpriteByKey(const std::string& key) {
  return dynamic_cast<QVSprite*>(getSubNodeByKey(key));
}

QVBase* QVNodePList::spriteBase(const std::string& key) { return getSubSpriteByKey(key); }

void QVNodePList::addSubNode(const std::string& key, engine::Node* node) {
  // Taken before the push, so it is the new key's slot: with three keys present, the node gets tag
  // and z-order 3. The key is recorded even for a null node, which keeps later indices in step.
  const int index = getSubNodeCount();
  subSpriteKeys_.push_back(key);
  if (node) getNodeInstance()->addChild(node, index, index);
}

void QVNodePList::setSubNode(int index, engine::Node* node) {
  if (index < 0 || index >= getSubNodeCount()) return;
  engine::Node* self = getNodeInstance();
  // Only a direct child is removed; a menu item with the same tag stays. With a null node the key
  // keeps its slot, so other indices do not shift.
  if (engine::Node* old = self->getChildByTag(index)) old->removeFromParentAndCleanup(true);
  if (node) self->addChild(node, index, index);
}

void QVNodePList::setSubNode(const std::string& key, engine::Node* node) {
  const int index = getSubNodeIndexByKey(key);
  if (index < 0) addSubNode(key, node);
  else setSubNode(index, node);
}

engine::Rect QVNodePList::getRectByIndex(int index) const {
  // An index out of range gives an empty rectangle, which looks the same as an entry without
  // position and size.
  if (index < 0 || index >= getRectsCount()) return {};
  return rects_[static_cast<std::size_t>(index)];
}

int QVNodePList::getRectIndexByKey(const std::string& key) const {
  for (std::size_t i = 0; i < rectKeys_.size(); ++i) {
    if (rectKeys_[i] == key) return static_cast<int>(i);
  }
  return -1;
}

const char* QVNodePList::getRectKeyByIndex(int index) const {
  if (index < 0 || index >= getRectsCount()) return nullptr;
  return rectKeys_[static_cast<std::size_t>(index)].c_str();
}

// The sprite must not be null; a caller that looks it up by key has to test it first.
void QVNodePList::configureClick(QVBase* sprite, int priority, const char* selectedSuffix,
                                 const char* selectedFileName) {
  sprite->swallowTouches = true;
  sprite->touchPriority = priority;
  sprite->setSelectedSpriteSuffix(selectedSuffix, selectedFileName, false);
}

void QVNodePList::convertSpriteToMenuItem(const std::string& key, bool hasSelected,
                                          bool hasDisabled, engine::MenuItem::Callback callback,
                                          int menuPriority) {
  QVSprite* sprite = getSubSpriteByKey(key);
  if (!sprite) return;
  // One menu serves all converted sprites, so menuPriority takes effect only in the call that
  // creates it. Position and anchor are zero so that the sprites' coordinates can be carried over
  // as they are.
  if (!menu_) {
    menu_ = engine::Menu::create();
    menu_->setPosition(0, 0);
    menu_->setAnchorPoint({0, 0});
    menu_->setTouchPriority(menuPriority);
    getNodeInstance()->addChild(menu_);
  }
  const std::string& file = sprite->getSpriteFileName();
  engine::MenuItemImage* item = engine::MenuItemImage::create(
      file, hasSelected ? withSuffix(file, "_selected") : "",
      hasDisabled ? withSuffix(file, "_disabled") : "", std::move(callback));
  // On failure the sprite stays in place and remains usable.
  if (!item) return;
  item->setScaleX(sprite->getScaleX());
  item->setScaleY(sprite->getScaleY());
  item->setRotation(sprite->getRotation());
  item->setAnchorPoint(sprite->getAnchorPoint());
  item->setPosition(sprite->getPosition());
  // The item takes over the sprite's tag, which is how getSubNodeByIndex finds it in the menu.
  menu_->addChild(item, sprite->getZOrder(), sprite->getTag());
  // Must come last, since file and the values copied above are read from the sprite. It removes
  // the sprite from the host but leaves the key and the new item.
  setSubNode(key, nullptr);
}

// --- Reading ---

void QVNodePList::clearRecords() {
  subSpriteKeys_.clear();
  rectKeys_.clear();
  rects_.clear();
  menu_ = nullptr;
}

void QVNodePList::loadSprite(QVSprite* sprite, const std::string& file, bool lazy) {
  if (file.empty()) return;  // stays a placeholder
  if (lazy) sprite->setSpriteFileName(file);
  else sprite->initWithFile(file);
}

// The order matters: newAnchorPoint shifts the position set before it, and the values are saved at
// the end so that they are the layout's own.
void QVNodePList::applyNodeAttributes(const engine::PlistDictionary& d, engine::Node* node) {
  if (auto* v = attribute(d, "position")) node->setPosition(pointOf(*v));
  if (auto* v = attribute(d, "scale")) node->setScale(static_cast<float>(v->asReal(1)));
  if (auto* v = attribute(d, "anchorPoint")) node->setAnchorPoint(pointOf(*v));
  if (auto* v = attribute(d, "newAnchorPoint")) {
    const engine::Vec2 anchor = pointOf(*v);
    const engine::Size size = node->getContentSize();  // before any "contentSize" below
    node->setAnchorPoint(anchor);
    // The file's position is meant for a centred anchor, and the shift keeps an unscaled,
    // unrotated node where it was. With size 100 x 40, anchor (0, 0) and position (200, 100), the
    // offset is (50, 20) and the new position (150, 80).
    node->setPosition(node->getPosition() - engine::Vec2{(0.5f - anchor.x) * size.width,
                                                         (0.5f - anchor.y) * size.height});
  }
  if (auto* v = attribute(d, "rotation")) node->setRotation(static_cast<float>(v->asReal()));
  if (auto* v = attribute(d, "visible"); v && !v->asBool(true)) node->setVisible(false);
  if (auto* v = attribute(d, "contentSize")) {
    const engine::Vec2 size = pointOf(*v);
    node->setContentSize({size.x, size.y});
  }
  auto* sprite = dynamic_cast<QVSprite*>(node);
  if (auto* v = attribute(d, "opacity"); v && sprite)
    sprite->setOpacity2(static_cast<std::uint8_t>(std::clamp<std::int64_t>(v->asInteger(255), 0, 255)));
  if (QVBase* base = QVBase::convertToQVBase(node)) {
    base->saveCurrentPosition();
    base->saveCurrentRotate();
    base->saveCurrentScale();
    base->saveCurrentZOrder();
  }
}

int QVNodePList::entryIndex(const engine::PlistDictionary& entry, int i, int count) {
  const engine::PlistValue* index = entry.find("index");
  // An entry without "index" takes its place in the dictionary's order. The range is tested in 64
  // bits, before the cast could fold a huge value into the valid range. With count 3, index 2 is
  // accepted and 3 gives -1.
  const std::int64_t n = index ? index->asInteger(-1) : i;
  return n >= 0 && n < count ? static_cast<int>(n) : -1;
}

bool QVNodePList::readSubSprites(const engine::PlistDictionary& root, bool lazy) {
  const engine::PlistDictionary* children = root.getDictionary("subSprite");
  if (!children || children->empty()) return true;
  const int count = static_cast<int>(children->size());
  // Sized in advance because entries may name their slots in any order. Indices should be
  // distinct, as a repeated one overwrites the earlier key.
  subSpriteKeys_.assign(static_cast<std::size_t>(count), "");
  int i = 0;
  for (const auto& [key, value] : *children) {
    const engine::PlistDictionary* entry = value.asDictionary();
    const int n = entry ? entryIndex(*entry, i, count) : -1;
    if (n < 0) {
      MB_LOGW(kTag, "child %s: index out of range", key.c_str());
      // Sprites and keys added so far remain, so the caller has to clean up after a false result.
      return false;
    }
    QVSprite* sprite = QVSprite::spriteWithoutLoad(nullptr);
    if (!sprite) return false;
    // Added before its attributes are applied, so that the z-order they save is already n.
    getNodeInstance()->addChild(sprite, n, n);
    subSpriteKeys_[static_cast<std::size_t>(n)] = key;
    // The file comes before the attributes because newAnchorPoint reads the content size the
    // sprite has by then.
    loadSprite(sprite, entry->getString("filename"), lazy);
    applyNodeAttributes(*entry, sprite);
    ++i;
  }
  return true;
}

bool QVNodePList::readRects(const engine::PlistDictionary& root) {
  const engine::PlistDictionary* list = root.getDictionary("rects");
  if (!list || list->empty()) return true;
  const int count = static_cast<int>(list->size());
  // Both arrays get the same length and are filled at the same n, since a rectangle and its key
  // are matched only by index.
  rectKeys_.assign(static_cast<std::size_t>(count), "");
  rects_.assign(static_cast<std::size_t>(count), engine::Rect{});
  int i = 0;
  for (const auto& [key, value] : *list) {
    const engine::PlistDictionary* entry = value.asDictionary();
    const int n = entry ? entryIndex(*entry, i, count) : -1;
    if (n < 0) {
      MB_LOGW(kTag, "rectangle %s: index out of range", key.c_str());
      return false;
    }
    const engine::PlistValue* position = entry->find("position");
    const engine::PlistValue* size = entry->find("size");
    // A missing position or size counts as zero and does not reject the entry; only a bad index or
    // a value that is not a dictionary does.
    const engine::Vec2 origin = position ? pointOf(*position) : engine::Vec2{};
    const engine::Vec2 extent = size ? pointOf(*size) : engine::Vec2{};
    rectKeys_[static_cast<std::size_t>(n)] = key;
    rects_[static_cast<std::size_t>(n)] = {origin, {extent.x, extent.y}};
    ++i;
  }
  return true;
}
