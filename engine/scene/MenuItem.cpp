/*
 * Holds a callback with an enabled and a selected state, and shows that state through up to three
 * child images. MenuItemSprite keeps the images in slots that may be null; a change of state or
 * image runs updateImagesVisibility, which leaves at most one of them visible. MenuItemImage makes
 * the images from files and hands them to the sprite item.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// An empty file name gives null, which leaves that image slot empty.
Sprite* spriteOrNull(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }

}  // namespace

MenuItem* MenuItem::create(Callback callback) {
  return createAutoreleased<MenuItem>(std::move(callback));
}

bool MenuItem::init(Callback callback) {
  if (!Node::init()) return false;
  // Menu's align methods place each item by its centre, which relies on this anchor.
  setAnchorPoint({0.5f, 0.5f});
  callback_ = std::move(callback);
  return true;
}

void MenuItem::activate() {
  if (enabled_ && callback_) callback_(this);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
  return createAutoreleased<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
  if (!MenuItem::init(std::move(callback))) return false;
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
  // Without this return, an image set again would be added a second time and then removed as the
  // old one.
  if (slot == image) return;
  if (image) {
    addChild(image);
    image->setAnchorPoint({0, 0});
    image->setPosition({0, 0});
  }
  if (slot) removeChild(slot, true);
  // The slot is overwritten before updateImagesVisibility walks the slots, since the removal above
  // may have freed the old image.
  slot = image;
  updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(normal_, image);
  // The item takes its size from the normal image whatever image is showing; clearing that image
  // leaves the size as it was.
  if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::selected() {
  // The base call comes first because updateImagesVisibility reads the state back through
  // isSelected.
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
  // The normal image is the fallback: a disabled item with no disabled image shows it even while
  // selected, and so does a selected item with no selected image.
  Node* shown = normal_;
  if (!isEnabled() && disabled_) shown = disabled_;
  else if (isEnabled() && isSelected() && selected_) shown = selected_;
  for (Node* image : {normal_, selected_, disabled_})
    if (image) image->setVisible(image == shown);
}

void MenuItemSprite::setOpacity(std::uint8_t opacity) {
  MenuItem::setOpacity(opacity);
  // Hidden images are included, so a later change of state shows an image with the right opacity.
  for (Node* image : {normal_, selected_, disabled_})
    if (image) image->setOpacity(opacity);
}

void MenuItemSprite::setColor(const Color3B& color) {
  MenuItem::setColor(color);
  for (Node* image : {normal_, selected_, disabled_})
    if (image) image->setColor(color);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
  return create(normalFile, selectedFile, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
  return createAutoreleased<MenuItemImage>(normalFile, selectedFile, disabledFile,
                                           std::move(callback));
}

bool MenuItemImage::init(const std::string& normalFile, const std::string& selectedFile,
                         const std::string& disabledFile, Callback callback) {
  return MenuItemSprite::init(spriteOrNull(normalFile), spriteOrNull(selectedFile),
                              spriteOrNull(disabledFile), std::move(callback));
}

}  // namespace engine
