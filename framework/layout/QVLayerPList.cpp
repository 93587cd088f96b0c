/*
 * Fills a layer from a layout file: old records and children go first, then root attributes, child
 * sprites and rectangles. A failed read leaves neither children nor records, while a missing file
 * still succeeds.
 */
#include "framework/layout/QVLayerPList.h"

#include "engine/base/Plist.h"

QVLayerPList* QVLayerPList::create(const std::string& path, bool lazy) {
  return engine::createAutoreleased<QVLayerPList>(path, lazy);
}

bool QVLayerPList::initFromPListFile(const std::string& path, bool lazy) {
  clearRecords();
  removeAllChildrenWithCleanup(true);
  if (!QVLayer::init()) return false;
  const std::optional<engine::PlistDictionary> root = engine::Plist::readDictionary(path);
  if (!root) return true;  // no such layout: an empty layer
  applyNodeAttributes(*root, this);
  if (readSubSprites(*root, lazy) && readRects(*root)) return true;
  removeAllChildrenWithCleanup(true);
  clearRecords();
  return false;
}
