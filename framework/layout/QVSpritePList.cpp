/*
 * Builds a sprite whose root entry gives its own picture and attributes, then its child sprites
 * and rectangles. A bad index undoes children and records.
 */
#include "framework/layout/QVSpritePList.h"

#include "engine/base/Plist.h"

QVSpritePList* QVSpritePList::create(const std::string& path, bool lazy) {
  return make<QVSpritePList>([&](QVSpritePList* s) { return s->init(path, lazy); });
}

bool QVSpritePList::initFromPListFile(const std::string& path, bool lazy) {
  clearRecords();
  if (!QVSprite::init()) return false;
  const std::optional<engine::PlistDictionary> root = engine::Plist::readDictionary(path);
  if (!root) return true;  // no such layout: an empty sprite
  loadLazySpriteTexture();
  // Loaded before the attributes, since "newAnchorPoint" reads the content size.
  loadSprite(this, root->getString("filename"), lazy);
  applyNodeAttributes(*root, this);
  if (readSubSprites(*root, lazy) && readRects(*root)) return true;
  removeAllChildrenWithCleanup(true);
  clearRecords();
  return false;
}

void QVSpritePList::loadVisibleSpriteTexture(bool async) {
  loadSpriteTexture(async);
  QVNodePList::loadVisibleSpriteTexture(async);
}
