#pragma once

#include <cstdio>
#include <string>

// What every tool finds in its layout "game/json/pNN.json" by key and tag (the generator's
// tool_contract module writes the same): the "icon" layer that rests on the plate, the rest mark
// under it (tagged kRestMarkTagBase + the tool number), the hot spot the tool works with (the icon's
// child tagged kHotSpotTag; without one the whole icon) and the hidden node whose scale and rotation
// the icon takes when held. Tools hold these as members of their base.
struct ToolLayout {
  static constexpr const char* kIconKey = "icon";
  static constexpr const char* kPoseKey = "itemParam";
  static constexpr int kHotSpotTag = 555;
  static constexpr int kRestMarkTagBase = 2000;

  static std::string layoutFileOf(int toolNo) {
    char file[32];
    std::snprintf(file, sizeof file, "game/json/p%02d.json", toolNo);
    return file;
  }
};
