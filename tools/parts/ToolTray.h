#pragma once

class QVLayerJson;
class QVSprite;

// A tray of a tool's layout that waits in the room's layout kDrop below its place (saved) until the
// tool raises it: the pulled objects land in it, the used ice bag goes away in it.
class ToolTray {
 public:
  static constexpr float kDrop = 500;
  static constexpr int kZOrder = 10;

  // Moves the tool layout's sprite of the key into the room's layout; null without one.
  static QVSprite* placeInRoom(QVLayerJson* toolLayout, const char* key, QVLayerJson* roomLayout);
};
