#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/base/ToolLayout.h"
#include "tools/parts/ToolPopup.h"

class QVSprite;

// A close-up that offers a list of items (ice bags, lenses, plasters, bandages): the layout's
// sprites prefix + number (numbered from 1, with the given width, up to the first missing one).
// Tapping any item chooses it: the close-up closes and the chosen callback gets the item's number
// and sprite. While the close-up's own closed callback runs, getChosen() tells a choice (its number)
// from a close by the "close" button (0).
class ToolItemPopup : public ToolPopup {
 public:
  using Chosen = std::function<void(int number, QVSprite* item)>;

  // Null as ToolPopup::create; a layout without items gives a close-up that can only be closed.
  static ToolItemPopup* create(ToolRoom* room, const std::string& layoutPath, const std::string& prefix,
                               int width);
  bool init(ToolRoom* room, const std::string& layoutPath, const std::string& prefix, int width);
  // The list of the layout contract; null for null.
  static ToolItemPopup* create(ToolRoom* room, const ToolLayout::ItemList* list);

  void setOnChosen(Chosen chosen) { onChosen_ = std::move(chosen); }
  const std::vector<QVSprite*>& getItems() const { return items_; }
  QVSprite* getItem(int number) const;  // 1 ... item count; null outside
  int getChosen() const { return chosen_; }
  void onItemClick(engine::Node* node, void* data);

 private:
  void findItems(const std::string& prefix, int width);

  std::vector<QVSprite*> items_;  // in the layout
  int chosen_ = 0;                // the number being chosen, during the close it causes
  Chosen onChosen_;
};
