#pragma once

#include "app/GameManager.h"
#include "framework/QVLayer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class MiddleEvent;
class QVLayerJson;

// The curtain between the game's main scenes. A leaving scene closes the curtain over itself
// (showCurtainBefore) or plays the night sky (showDayLoadBefore); the small Middle scene then
// shows the closed curtain while the texture cache is purged and at once replaces itself by the
// scene the jump type names; the arriving scene opens the curtain (showCurtainAfter) or plays the
// sunrise (showDayLoadAfter). Times in seconds, positions in window units.
class Middle : public QVLayer {
 public:
  static constexpr int kCurtainZOrder = 99999;
  static constexpr int kCurtainTouchPriority = -999998;  // below everything it protects
  static constexpr int kSkipTouchPriority = -999999;
  static constexpr int kMiddleTouchPriority = -10;
  static constexpr float kCloseSeconds = 0.6f;   // from the call to the Middle scene
  static constexpr float kNightSeconds = 4.5f;
  static constexpr const char* kCurtainLayout = "game/json/loading1.json";
  static constexpr const char* kDayLayout = "game/json/loading2.json";     // the night sky
  static constexpr const char* kSunriseLayout = "game/json/loading3.json";  // the day over it
  static constexpr int kSunriseZOrder = 4;  // in the night's layout: over the moon and the stars
  static constexpr int kStarCount = 11;  // "star1" ... "star11"

  // Where a jump type leads: the registered scene name and a sound batch loaded before it.
  struct Route {
    JumpType jumpType;
    const char* scene;
    const char* soundBatch;  // null = none
  };
  static const Route* routeOf(JumpType type);  // null: the jump type routes nowhere

  static engine::Scene* scene();
  static Middle* create() { return engine::createAutoreleased<Middle>(); }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  QVLayerJson* getLayout() const { return layout_; }

  static void showCurtainBefore(engine::Node* layer, JumpType jumpType);
  static void showCurtainAfter(engine::Node* layer);
  static void showDayLoadBefore(engine::Node* layer, JumpType jumpType);
  static void showDayLoadAfter(engine::Node* layer);
  static void gotoMiddleScene();
  // Replaces the running scene by the jump type's target; nothing for a type that routes nowhere.
  static void gotoNextScene();
  static void readAheadFor(JumpType jumpType);
  // The class-wide receiver of the skip button's click, made on first use.
  static MiddleEvent* middleEvent();

 private:
  static QVLayerJson* createCurtainLayout(const char* file, bool blocksTouches);
  static void addSkipButton(QVLayerJson* layout, engine::Node* layer);
  static void playDayLoadBeforeAni(QVLayerJson* layout);
  static void dayBeforeEnd(QVLayerJson* layout);
  static QVLayerJson* addSunrise(QVLayerJson* night);
  static void playDayLoadAfterAni(QVLayerJson* layout, QVLayerJson* day);
  static void riseSun(QVLayerJson* layout);
  static void dayLoadEnd(QVLayerJson* layout);
  static void twinkleStars(QVLayerJson* layout);
  static void stopStars(QVLayerJson* layout);

  QVLayerJson* layout_ = nullptr;  // a child
};
