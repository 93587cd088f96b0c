#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// An entry of a menu: a node that the menu selects while a finger is on it and activates when the
// finger is lifted on it.
class MenuItem : public Node {
 public:
  using Callback = std::function<void(MenuItem* item)>;

  static MenuItem* create(Callback callback = {});
  bool init() override { return init(Callback{}); }
  virtual bool init(Callback callback);

  virtual void activate();  // runs the callback when enabled
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  void setCallback(Callback callback) { callback_ = std::move(callback); }

  Rect rect() const { return boundingBox(); }  // in the menu's space

 private:
  Callback callback_;
  bool selected_ = false;
  bool enabled_ = true;
};

// A menu item that shows a normal picture, a selected one while pressed and a disabled one while
// disabled (either falls back to the normal picture when absent). The pictures are any nodes,
// usually sprites, held as children at the item's origin; the item takes the normal one's size.
class MenuItemSprite : public MenuItem {
 public:
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                Callback callback = {});
  static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
  }
  bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selected_; }
  Node* getDisabledImage() const { return disabled_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  void setOpacity(std::uint8_t opacity) override;  // passed on to the pictures
  void setColor(const Color3B& color) override;

 private:
  void replaceImage(Node*& slot, Node* image);
  void updateImagesVisibility();

  Node* normal_ = nullptr;  // children of the item
  Node* selected_ = nullptr;
  Node* disabled_ = nullptr;
};

// A menu item with pictures from files.
class MenuItemImage : public MenuItemSprite {
 public:
  static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                               Callback callback = {});
  static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                               const std::string& disabledFile, Callback callback = {});
  bool init(const std::string& normalFile, const std::string& selectedFile,
            const std::string& disabledFile, Callback callback);
};

}  // namespace engine
