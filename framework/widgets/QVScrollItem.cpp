/*
 * Builds the entries that a scroll layer lays out, from ready-made nodes, lists of files or a
 * folder. The array and folder forms first turn their input into a vector of names and hand it to
 * the vector forms, so a change there reaches all of them. The layer forms run the sprite form
 * first and then itemsSpriteToLayer(), which moves each node out of its item into a fresh layer.
 * Input that yields no node is dropped, so a result can be shorter than its source.
 */
#include "framework/widgets/QVScrollItem.h"

#include "framework/QVLayer.h"
#include "framework/QVSprite.h"
#include "platform/QVUtils.h"

namespace {

std::vector<std::string> pngFilesOf(const std::string& folder) {
  std::vector<std::string> files;
  QVUtils::getFolderFiles(folder, files, ".png", 1);
  return files;
}

// A null array gives no names and null entries are left out, so later tags count the remaining
// names: {"a", null, "b"} gives "a" tag 0 and "b" tag 1.
std::vector<std::string> filesOf(const char* const* files, int count) {
  std::vector<std::string> names;
  for (int i = 0; files && i < count; ++i)
    if (files[i]) names.emplace_back(files[i]);
  return names;
}

}  // namespace

QVScrollItem* QVScrollItem::create(QVBase* content, float width, float height) {
  return engine::createAutoreleased<QVScrollItem>(content, width, height);
}

// Null content fails here, before any member is set; itemsWithQVBaseArray() relies on that to
// leave null nodes out.
bool QVScrollItem::init(QVBase* content, float width, float height) {
  if (!content) return false;
  content_ = content;
  node_ = content->nodeInstance();
  itemWidth = width;
  itemHeight = height;
  return true;
}

QVScrollItems QVScrollItem::itemsSpriteWithFileVector(const std::vector<std::string>& files,
                                                      bool lazy, float x, float y, float scale,
                                                      float width, float height) {
  QVScrollItems items;
  for (std::size_t i = 0; i < files.size(); ++i) {
    QVSprite* sprite = lazy ? QVSprite::spriteWithoutLoad(files[i].c_str()) : QVSprite::create(files[i]);
    if (!sprite) continue;
    // The tag is the file's index, not the item's: when the second of three sprites cannot be
    // made, the two items carry tags 0 and 2. A scroll layer that lays the items out numbers them
    // again by position.
    sprite->setTag(static_cast<int>(i));
    sprite->setPosition({x, y});
    sprite->setScale(scale);
    items.emplace_back(create(sprite, width, height));
  }
  return items;
}

QVScrollItems QVScrollItem::itemsWithQVBaseArray(const std::vector<QVBase*>& nodes, float width,
                                                 float height) {
  QVScrollItems items;
  for (QVBase* node : nodes) {
    if (QVScrollItem* item = create(node, width, height)) items.emplace_back(item);
  }
  return items;
}

QVScrollItems QVScrollItem::itemsSpriteWithFileArray(const char* const* files, int count, bool lazy,
                                                     float x, float y, float scale, float width,
                                                     float height) {
  return itemsSpriteWithFileVector(filesOf(files, count), lazy, x, y, scale, width, height);
}

QVScrollItems QVScrollItem::itemsSpriteWithFolder(const std::string& folder, bool lazy, float x,
                                                  float y, float scale, float width, float height) {
  return itemsSpriteWithFileVector(pngFilesOf(folder), lazy, x, y, scale, width, height);
}

QVScrollItems QVScrollItem::itemsSpriteToLayer(const QVScrollItems& items, float x, float y) {
  QVScrollItems layers;
  for (const engine::RefPtr<QVScrollItem>& item : items) {
    engine::Node* node = item->getContentNode();
    QVLayer* layer = QVLayer::create();
    if (!node || !layer) continue;
    layer->setContentSize({item->itemWidth, item->itemHeight});
    layer->setAnchorPoint({0, 0});  // laid out from its corner: the list adds no anchor offset
    layer->setPosition({0, 0});
    layer->setTag(node->getTag());
    // The node must leave its old parent before it can join the layer. Passing false keeps its
    // actions, and the source item's reference keeps the node alive while it has no parent.
    node->removeFromParentAndCleanup(false);
    node->setPosition({x, y});
    layer->addChild(node);
    layers.emplace_back(create(layer, item->itemWidth, item->itemHeight));
  }
  return layers;
}

QVScrollItems QVScrollItem::itemsLayerWithFileVector(const std::vector<std::string>& files,
                                                     bool lazy, float x, float y, float scale,
                                                     float width, float height) {
  return itemsSpriteToLayer(itemsSpriteWithFileVector(files, lazy, x, y, scale, width, height), x, y);
}

QVScrollItems QVScrollItem::itemsLayerWithFileArray(const char* const* files, int count, bool lazy,
                                                    float x, float y, float scale, float width,
                                                    float height) {
  return itemsLayerWithFileVector(filesOf(files, count), lazy, x, y, scale, width, height);
}

QVScrollItems QVScrollItem::itemsLayerWithFolder(const std::string& folder, bool lazy, float x,
                                                 float y, float scale, float width, float height) {
  return itemsLayerWithFileVector(pngFilesOf(folder), lazy, x, y, scale, width, height);
}
