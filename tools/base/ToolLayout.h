#pragma once

#include <cstdio>
#include <string>

// What every tool finds in its layout "game/json/pNN.json" by key and tag (the generator's
// tool_contract module writes the same): the "icon" layer that rests on the plate, the rest mark
// under it (tagged kRestMarkTagBase + the tool number), the hot spot the tool works with (the icon's
// child tagged kHotSpotTag; without one the whole icon) and the hidden node whose scale and rotation
// the icon takes when held; and the item lists some tools offer. Tools hold these as members of
// their base.
struct ToolLayout {
  // An item list: its layout and its items' keys, prefix + number (from 1) of width digits.
  struct ItemList {
    int toolNo;
    const char* file;
    const char* prefix;
    int width;
  };
  static constexpr ItemList kItemLists[] = {
      {2, "game/json/p02_pop.json", "bag", 2},       // ice bags
      {8, "game/json/p08_pop.json", "lens", 2},      // lenses
      {10, "game/json/p10_pop_2.json", "item01_", 1},  // gauze
      {11, "game/json/p11_pop.json", "item01_", 1},  // plasters
      {12, "game/json/p12_pop.json", "item01_", 2},  // bandages
      {20, "game/json/p20_pop.json", "item01_", 1},  // dressings
  };

  static constexpr const char* kIconKey = "icon";
  static constexpr const char* kPoseKey = "itemParam";
  static constexpr int kHotSpotTag = 555;
  static constexpr int kRestMarkTagBase = 2000;

  static std::string layoutFileOf(int toolNo) {
    char file[32];
    std::snprintf(file, sizeof file, "game/json/p%02d.json", toolNo);
    return file;
  }
  static const ItemList* itemListOf(int toolNo) {
    for (const ItemList& list : kItemLists)
      if (list.toolNo == toolNo) return &list;
    return nullptr;
  }
};
