#pragma once

#include <string>

#include "framework/QVSprite.h"
#include "framework/layout/QVNodePList.h"

// A sprite built from a property-list layout: the root is its own picture ("filename"), the
// children are sprites by key. With lazy, pictures are only remembered until they are loaded.
class QVSpritePList : public QVSprite, public QVNodePList {
 public:
  static QVSpritePList* create(const std::string& path, bool lazy);
  bool init(const std::string& path, bool lazy) { return initFromPListFile(path, lazy); }
  // False (no children, no keys) when an index of the file is out of range.
  virtual bool initFromPListFile(const std::string& path, bool lazy);

  engine::Node* getNodeInstance() override { return this; }
  void loadVisibleSpriteTexture(bool async) override;  // its own picture first
};
