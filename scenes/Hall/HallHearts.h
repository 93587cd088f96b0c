#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ProgressTimer;
}  // namespace engine
class Hall;
class QVLayer;
class QVLayerJson;

// The hall's heart counter and what feeds it: the counter's layout (number, bar, glowing frame
// once the next level is paid for, tap to the upgrade room), the hearts that fly from a
// discharged patient into it, and the pending level rise played on entering (new stars, then the
// furniture that changes, piece by piece). The hall holds one and outlives it.
class HallHearts {
 public:
  explicit HallHearts(Hall& hall) : hall_(hall) {}
  HallHearts(const HallHearts&) = delete;
  HallHearts& operator=(const HallHearts&) = delete;

  // Loads the counter's layout, placed by the screen's left corner; the hall adds it as a child.
  QVLayerJson* init();
  static int heartNeed();  // of the level the counter measures against

  void refresh();    // one more heart on the counter
  void playAddEffect();
  // n hearts rise from the point (in the hall layout) and fly to the counter one after another;
  // once they have landed the hall checks whether the day is done.
  void playFlight(engine::Vec2 point, int n);
  void upgrade();  // the pending level rise, if any

  QVLayerJson* getUILayout() const { return uiLayout_; }
  engine::ProgressTimer* getHeartBar() const { return heartBar_; }
  engine::Node* getHeartNumber() const { return heartNumber_; }

  void onHeartClick(engine::Node* node, void* data);
  void onHeartTouchAble(engine::Node* node, void* data);
  void onHeartTouchEnded(engine::Node* node, void* data);
  bool onHeartWillMoveTo(engine::Node* node, void* data);

 private:
  void placeLayout();
  void initHeartLayer();
  void initHeartBar();
  void replaceHeartFrame();
  void pulseHeartLight();
  void setHeartLook(std::uint8_t opacity, engine::Color3B color);
  void showHeartNumber(int hearts);
  void sparkle(engine::Node* node);

  Hall& hall_;
  QVLayerJson* uiLayout_ = nullptr;  // a child of the hall, not retained
  engine::ProgressTimer* heartBar_ = nullptr;
  QVLayer* heartLayer_ = nullptr;
  engine::Node* heartNumber_ = nullptr;  // the "num" label
};
