#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "framework/QVBase.h"

// One entry of a scroll layer: a framework node and the extent it occupies along the list. The
// node is retained while the item lives.
class QVScrollItem : public engine::Ref {
 public:
  static QVScrollItem* create(QVBase* content, float width, float height);
  static QVScrollItem* itemWithQVBase(QVBase* content, float width, float height) {
    return create(content, width, height);
  }
  bool init(QVBase* content, float width, float height);

  // One sprite per file at (x, y) with the scale, tagged with its index, each item width x height;
  // lazy sprites show a placeholder until loaded.
  static std::vector<engine::RefPtr<QVScrollItem>> itemsSpriteWithFileVector(
      const std::vector<std::string>& files, bool lazy, float x, float y, float scale, float width,
      float height);
  static std::vector<engine::RefPtr<QVScrollItem>> itemsSpriteWithFileArray(
      const char* const* files, int count, bool lazy, float x, float y, float scale, float width,
      float height);
  // The ".png" files of the folder, sorted by name (QVUtils::getFolderFiles).
  static std::vector<engine::RefPtr<QVScrollItem>> itemsSpriteWithFolder(
      const std::string& folder, bool lazy, float x, float y, float scale, float width, float height);
  static std::vector<engine::RefPtr<QVScrollItem>> itemsWithQVBaseArray(
      const std::vector<QVBase*>& nodes, float width, float height);
  // Each item's node placed at (x, y) in a new layer of the item's extent, at (0, 0) with its
  // anchor at its corner, which becomes the item (same extent, the node's tag).
  static std::vector<engine::RefPtr<QVScrollItem>> itemsSpriteToLayer(
      const std::vector<engine::RefPtr<QVScrollItem>>& items, float x, float y);
  // The sprite items of the same arguments, each wrapped into a layer with the sprite at (x, y).
  static std::vector<engine::RefPtr<QVScrollItem>> itemsLayerWithFileVector(
      const std::vector<std::string>& files, bool lazy, float x, float y, float scale, float width,
      float height);
  static std::vector<engine::RefPtr<QVScrollItem>> itemsLayerWithFileArray(
      const char* const* files, int count, bool lazy, float x, float y, float scale, float width,
      float height);
  static std::vector<engine::RefPtr<QVScrollItem>> itemsLayerWithFolder(
      const std::string& folder, bool lazy, float x, float y, float scale, float width, float height);

  QVBase* getContentQVBase() const { return content_; }
  engine::Node* getContentNode() const { return content_ ? content_->nodeInstance() : nullptr; }
  float itemWidth = 0;
  float itemHeight = 0;

 private:
  engine::RefPtr<engine::Node> node_;  // keeps the content alive
  QVBase* content_ = nullptr;
};

using QVScrollItems = std::vector<engine::RefPtr<QVScrollItem>>;
