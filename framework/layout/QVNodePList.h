#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "framework/QVBase.h"

namespace engine {
class Menu;
class Node;
class PlistDictionary;
}  // namespace engine
class QVSprite;

// The records of a property-list layout (docs/formats/layout.md): child i has key i, tag i and
// z-order i; named rectangles. Carried by QVSpritePList and QVLayerPList beside their node class.
class QVNodePList {
 public:
  virtual engine::Node* getNodeInstance() = 0;  // the node that carries the records
  virtual ~QVNodePList();
  // Every visible child sprite loads its texture.
  virtual void loadVisibleSpriteTexture(bool async);

  // --- Children by index (= tag), key or node ---
  int getSubNodeCount() const { return static_cast<int>(subSpriteKeys_.size()); }
  const char* getSubKeyByIndex(int index) const;  // null out of range
  const char* getSubKeyByTag(int tag) const { return getSubKeyByIndex(tag); }
  const char* getSubKeyByNode(const engine::Node* node) const;
  int getSubNodeIndexByKey(const std::string& key) const;  // -1 when absent
  // The child with that tag, else the menu item with that tag.
  engine::Node* getSubNodeByIndex(int index);
  engine::Node* getSubNodeByKey(const std::string& key);
  QVSprite* getSubSpriteByIndex(int index);
  QVSprite* getSubSpriteByKey(const std::string& key);
  void addSubNode(const std::string& key, engine::Node* node);
  // Replaces child index (removed with clean-up); a null node leaves the slot empty.
  void setSubNode(int index, engine::Node* node);
  void setSubNode(const std::string& key, engine::Node* node);  // appends an absent key

  // --- Rectangles ---
  int getRectsCount() const { return static_cast<int>(rects_.size()); }
  engine::Rect getRectByIndex(int index) const;  // zero out of range
  int getRectIndexByKey(const std::string& key) const;
  engine::Rect getRectByKey(const std::string& key) const { return getRectByIndex(getRectIndexByKey(key)); }
  const char* getRectKeyByIndex(int index) const;

  // Click on the child sprite of the key: swallowing, with the priority and the pressed look.
  template <class T>
  void setSubSpriteOnClick(const std::string& key, std::type_identity_t<T>* target,
                           void (T::*function)(engine::Node*, void*), int priority,
                           const char* selectedSuffix, const char* selectedFileName) {
    if (QVBase* sprite = spriteBase(key)) {
      sprite->setOnClick(target, function);
      configureClick(sprite, priority, selectedSuffix, selectedFileName);
    }
  }
  // Replaces the child sprite by a menu item of the same pictures ("_selected" and "_disabled"
  // before ".png" when asked) and place; the menu is made on first use.
  void convertSpriteToMenuItem(const std::string& key, bool hasSelected, bool hasDisabled,
                               engine::MenuItem::Callback callback, int menuPriority);
  engine::Menu* getMenu() const { return menu_; }

 protected:
  // Reads the children and rectangles of the root dictionary; false for an index out of range.
  bool readSubSprites(const engine::PlistDictionary& root, bool lazy);
  bool readRects(const engine::PlistDictionary& root);
  static void applyNodeAttributes(const engine::PlistDictionary& attributes, engine::Node* node);
  // The picture of a sprite of the layout: none, lazily remembered, or loaded now.
  static void loadSprite(QVSprite* sprite, const std::string& file, bool lazy);
  void clearRecords();

 private:
  QVBase* spriteBase(const std::string& key);
  static void configureClick(QVBase* sprite, int priority, const char* selectedSuffix,
                             const char* selectedFileName);
  // Position n of an entry: its "index", else its place i; -1 when out of range.
  static int entryIndex(const engine::PlistDictionary& entry, int i, int count);

  std::vector<std::string> subSpriteKeys_;
  std::vector<std::string> rectKeys_;
  std::vector<engine::Rect> rects_;
  engine::Menu* menu_ = nullptr;  // a child of the node
};
