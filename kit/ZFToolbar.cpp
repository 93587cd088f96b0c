#include "kit/ZFToolbar.h"

#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "framework/QVSprite.h"
#include "platform/QVUtils.h"

namespace zf {

namespace {
std::string textOrEmpty(const char* text) { return text ? text : ""; }
}  // namespace

bool ZFToolbar::init(void* target, Callback callback) {
  if (!QVLayer::init()) return false;
  setKeypadEnabled(true);
  target_ = target;
  callback_ = std::move(callback);
  menu_ = engine::Menu::create();
  if (!menu_) return false;
  menu_->setTag(kMenuTag);
  menu_->setPosition({0, 0});
  addChild(menu_, 1);
  return true;
}

void ZFToolbar::onEnter() {
  QVLayer::onEnter();
  musicButtonStatus();
  scheduleUpdate();
}

void ZFToolbar::update(float /*dt*/) {
  if (QVUtils::getIsBGMusicMute() != shownMute_) musicButtonStatus();
}

// --- Items ---

QVSprite* ZFToolbar::addSpriteMenuItem(const char* file, float x, float y, int tag, float scale,
                                       const char* selectedSuffix, const char* selectedFile, int z,
                                       int priority) {
  QVSprite* sprite = file ? QVSprite::create(file) : nullptr;
  if (!sprite) {
    MB_LOGW(QVUtils::kLogTag, "%s: %s", "addSpriteMenuItem", file ? file : "no file");
    return nullptr;
  }
  sprite->setPosition({x, y});
  sprite->setScale(scale);
  sprite->setTag(tag);
  sprite->setSelectedSpriteSuffix(selectedSuffix, selectedFile, false);
  sprite->swallowTouches = true;
  sprite->touchPriority = priority;
  // The sprite reports to the toolbar rather than to the scene, so that a music sprite can switch
  // the mute state before the scene hears of it.
  sprite->setOnClick(this, &ZFToolbar::onSpriteMenuClick);
  addChild(sprite, z);
  return sprite;
}

engine::MenuItem* ZFToolbar::addMenuItem(const char* normal, const char* selected, float x,
                                         float y, int tag, float scale, const char* disabled,
                                         int z) {
  engine::MenuItem* item = engine::MenuItemImage::create(
      textOrEmpty(normal), textOrEmpty(selected), textOrEmpty(disabled),
      [this](engine::MenuItem* sender) { onMenuClick(sender); });
  if (!item) {
    MB_LOGW(QVUtils::kLogTag, "%s: %s", "addMenuItem", normal ? normal : "no file");
    return nullptr;
  }
  item->setPosition({x, y});
  item->setScale(scale);
  item->setTag(tag);
  menu_->addChild(item, z);
  return item;
}

engine::Node* ZFToolbar::getItemByTag(int tag) const {
  if (engine::Node* item = menu_->getChildByTag(tag)) return item;
  return getChildByTag(tag);
}

// --- Music switch ---

void ZFToolbar::setMusicButtonFile(const std::string& onFile, const std::string& offFile) {
  musicOnFile_ = onFile;
  musicOffFile_ = offFile;
}

std::string ZFToolbar::musicFileForState() const {
  if (QVUtils::getIsBGMusicMute()) return musicOffFile_.empty() ? kMusicOffFile : musicOffFile_;
  return musicOnFile_.empty() ? kMusicOnFile : musicOnFile_;
}

void ZFToolbar::musicButtonStatus() {
  shownMute_ = QVUtils::getIsBGMusicMute();
  engine::Node* item = getItemByTag(kMusicItemTag);
  if (!item) return;
  std::string file = musicFileForState();
  if (auto* sprite = dynamic_cast<QVSprite*>(item)) {
    sprite->loadSpriteTexture(file, false);
  } else if (auto* menuItem = dynamic_cast<engine::MenuItemSprite*>(item)) {
    if (engine::Sprite* image = engine::Sprite::create(file)) menuItem->setNormalImage(image);
  }
}

// --- Clicks and keys ---

void ZFToolbar::onMenuClick(engine::Node* sender) {
  if (sender && sender->getTag() == kMusicItemTag) {
    QVUtils::setIsBGMusicMute(QVUtils::getIsBGMusicMute() ? 0 : 1);
    QVUtils::setIsEffectMute(QVUtils::getIsBGMusicMute());  // one switch for both
    musicButtonStatus();
  }
  // Called after the mute switch, so a callback that reads the mute state gets the new value.
  notifyTarget(sender);
}

void ZFToolbar::notifyTarget(engine::Node* sender) {
  if (target_ && callback_) callback_(sender);
}

void ZFToolbar::onSpriteMenuClick(engine::Node* node, void*) { onMenuClick(node); }

void ZFToolbar::keyBackClicked() {
  if (engine::Node* item = getItemByTag(kBackKeyItemTag)) onMenuClick(item);
}

void ZFToolbar::keyMenuClicked() {
  MB_LOGD(QVUtils::kLogTag, "%s: %s", "keyMenuClicked", "android on menu button click.");
  std::int64_t now = QVUtils::millisecond();
  // With a key sent at 5000 ms, a press at 5999 is dropped and one at 6000 is sent. A dropped
  // press leaves the time as it was, and the time is shared by all toolbars.
  if (now - s_keyMenuClickedTime <= kMenuKeyQuietMs) return;
  s_keyMenuClickedTime = now;
  QVUtils::callaction_void(kMenuKeyShellAction, "");
}

}  // namespace zf
