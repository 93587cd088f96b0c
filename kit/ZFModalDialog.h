#pragma once

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "framework/QVLayer.h"

namespace engine {
class FiniteTimeAction;
class LayerColor;
}  // namespace engine

namespace zf {

enum ZFModalDialogAnimationType {
  kZFModalDialogAnimationBounce = 1,  // 1.2, 0.8, 1 times the saved scale
  kZFModalDialogAnimationPop = 2,     // from half size with an ease-back-out
};

// Turns an interactive node into a modal pop-up: a black mask fades in over the whole window, the
// content plays its entrance, and every touch that misses the content is swallowed (it ends as
// the dialog's own click, the click-outside callback). close reverses all of it.
//
// The content keeps the touch priority -127 and swallows; buttons inside it need a lower priority
// (the game uses -300 or less) to be offered the touch before the content takes it. The dialog sits
// at -99999, in front of everything the scene has.
class ZFModalDialog : public QVLayer {
 public:
  static constexpr int kTouchPriority = -99999;
  static constexpr int kContentTouchPriority = -127;
  static constexpr std::uint8_t kMaskOpacity = 150;  // of 255, reached after half a second
  static constexpr float kMaskFadeSpeed = 300;       // opacity per second
  static constexpr float kHideDelay = 0.6f;          // seconds from close to hidden
  static constexpr float kRemoveDelay = 0.7f;        // seconds from close(true) to removed

  // Null for a null content. The content's current scale is the one the animations end on.
  static ZFModalDialog* create(QVBase* content);
  virtual bool init(QVBase* content);

  virtual void doShowAnimation(int type);
  virtual void doCloseAnimation(int type);
  // Claims the touches that miss the content; further fingers are swallowed but make no click.
  bool touchBegan(engine::Touch* touch) override;
  void touchMoved(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void touchCancelled(engine::Touch* touch) override;
  void onExit() override;

  // Nothing while the dialog is visible (also during the 0.6 s of a close).
  virtual void show(ZFModalDialogAnimationType type) { show(static_cast<int>(type)); }
  virtual void show(int type);
  // Nothing unless showing. remove: the dialog also leaves its parent 0.7 s later.
  virtual void close(bool remove);
  bool isShowing() const;  // from show until close: the content is enabled

  // A tap outside the content.
  template <class T>
  void setOnClickOutside(std::type_identity_t<T>* target, void (T::*fn)(engine::Node*, void*)) {
    setOnClick(target, fn);
  }

  QVBase* getContent() const { return content_; }
  engine::LayerColor* getMask() const { return mask_; }
  int getAnimationType() const { return animationType_; }

 private:
  void coverWindowWithMask();
  void startMaskFade(bool in);
  void stepMaskFade(bool in, float seconds);
  void runContentAction(engine::FiniteTimeAction* action);
  bool isTrackedTouch(const engine::Touch* touch) const;

  engine::LayerColor* mask_ = nullptr;  // child
  QVBase* content_ = nullptr;           // the mixin of contentNode_
  engine::RefPtr<engine::Node> contentNode_;  // kept even if someone takes it off the dialog
  std::uint8_t contentOpacity_ = 255;   // the content node's own, given back after a fade-out
  float maskOpacity_ = 0;               // kept as a float: a tick adds a fraction of a unit
  int animationType_ = kZFModalDialogAnimationPop;
  int trackedTouchId_ = -1;             // the finger that may end as an outside click
};

}  // namespace zf
