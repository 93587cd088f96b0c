#pragma once

#include <string>

#include "framework/QVLayer.h"

namespace engine {
class LayerColor;
}
class QVLayerJson;

// What the task board and the check list share: a centred layout over a touch-swallowing mask
// whose black colour fades between opacity 0 and 50, the pop-in (scale 0.9 to 1 with a back-out
// ease and a content fade-in over 0.3 s) and the pop-out. Times in seconds.
class PopupBoard : public QVLayer {
 public:
  static constexpr int kZOrder = 20000;
  static constexpr int kMaskOpacity = 50;
  static constexpr float kMaskFadeRate = 300;  // opacity per second
  static constexpr float kPopSeconds = 0.3f;
  static constexpr int kLayoutPriority = -10;
  static constexpr int kMaskPriority = -100000;
  static constexpr int kButtonPriority = -100001;

  QVLayerJson* getLayout() const { return layout_; }
  QVLayer* getMaskLayer() const { return maskLayer_; }
  engine::LayerColor* getMaskColour() const { return maskColour_; }

  void stopFadeTimer();
  void fadeInMaskLayerTimer(float dt);
  void fadeOutMaskLayerTimer(float dt);
  void onEnterTransitionDidFinish() override;

 protected:
  // Builds the layout and the mask; false when the layout does not load.
  bool initBoard(const std::string& layoutFile);
  void popIn();   // then onShowed()
  void popOut();  // then the board hides
  virtual void onShowed() {}

 private:
  void initMask();
  void startMaskTimer(void (PopupBoard::*step)(float));
  void stepMask(float delta);

  QVLayerJson* layout_ = nullptr;  // children, not retained
  QVLayer* maskLayer_ = nullptr;
  engine::LayerColor* maskColour_ = nullptr;
  float maskOpacity_ = 0;
};
