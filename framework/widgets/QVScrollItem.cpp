/*
 * Wraps framework nodes as scroll list entries, singly or from a list of files or nodes. The item
 * holds the node through a retaining handle and its framework side through a plain pointer to the
 * same object, so the two must be set together.
 */
#include "framework/widgets/QVScrollItem.h"

#include "framework/QVSprite.h"

QVScrollItem* QVScrollItem::create(QVBase* content, float width, float height) {
  return engine::createAutoreleased<QVScrollItem>(content, width, height);
}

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
    // The tag is the index in the file list, so a skipped file leaves a gap: with the second of
    // three missing, the tags are 0 and 2. The scroll layer renumbers them when it lays the items
    // out.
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
