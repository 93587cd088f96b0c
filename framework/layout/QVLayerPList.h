#pragma once

#include <string>

#include "framework/QVLayer.h"
#include "framework/layout/QVNodePList.h"

// A layer built from a property-list layout: its attributes from the root, child sprites by key.
class QVLayerPList : public QVLayer, public QVNodePList {
 public:
  static QVLayerPList* create(const std::string& path, bool lazy);
  bool init(const std::string& path, bool lazy) { return initFromPListFile(path, lazy); }
  // False (no children, no keys) when an index of the file is out of range.
  virtual bool initFromPListFile(const std::string& path, bool lazy);

  engine::Node* getNodeInstance() override { return this; }
};
