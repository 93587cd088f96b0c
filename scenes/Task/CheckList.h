#pragma once

#include "scenes/Task/PopupBoard.h"

class Treat;

// The case record of the treatment room: the icons of the room's six tools, each ticked off once
// its tool is completed. Each opening pops in the ticks of the cures since the last opening,
// 0.1 s apart. Built on the first show in a room, kept hidden between openings.
class CheckList : public PopupBoard {
 public:
  static constexpr int kTag = 9999;
  static constexpr const char* kLayoutFile = "game/json/checklist.json";

  // Builds the list in the room on first use and shows it (again, even when it is visible).
  static CheckList* show(Treat* treat);
  static CheckList* create(Treat* treat) { return engine::createAutoreleased<CheckList>(treat); }
  bool init(Treat* treat);

  void onCloseButtonClick(engine::Node* node, void* data);

 protected:
  void onShowed() override;

 private:
  void placeToolIcon(int plate);

  Treat* treat_ = nullptr;  // the parent
};
