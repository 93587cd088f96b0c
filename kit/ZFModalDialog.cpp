/*
 * Shows a content node over a window-sized mask and claims touches that fall outside the content.
 * Two flags carry the state: the content being enabled means the dialog is showing, while the
 * dialog's own visibility lasts on through the closing animation. show and close each start a mask
 * fade and a content animation that run independently, and close adds a delayed hide, with removal
 * if asked. The scale and opacity saved in init are what each show starts from.
 */
#include "kit/ZFModalDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Touch.h"
#include "framework/QVActionRemove.h"

namespace zf {

namespace {
// One key per direction, so that startMaskFade can cancel either fade whichever one is running.
constexpr const char* kFadeInKey = "maskFadeIn";
constexpr const char* kFadeOutKey = "maskFadeOut";

engine::Rect windowRect() {
  return engine::Rect(engine::Vec2{}, engine::Director::getInstance()->getWinSize());
}
}  // namespace

ZFModalDialog* ZFModalDialog::create(QVBase* content) {
  return engine::createAutoreleased<ZFModalDialog>(content);
}

bool ZFModalDialog::init(QVBase* content) {
  if (!content || !QVLayer::init()) return false;
  setVisible(false);
  clickAble = true;
  noClickMoveEffect();
  swallowTouches = true;
  touchPriority = kTouchPriority;
  exclusiveTouch = false;  // a blocker takes every finger, also while another one is down
  setCustomizeTouchRect(windowRect(), false);
  mask_ = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0});
  addChild(mask_);
  content_ = content;
  engine::Node* node = content->nodeInstance();
  contentNode_ = node;
  // Saved before any animation touches the node; later shows rely on these values because closing
  // leaves the content shrunk or transparent.
  content->saveCurrentScale();
  contentOpacity_ = node->getOpacity();
  content->clickAble = true;
  content->noClickMoveEffect();
  content->swallowTouches = true;
  content->touchPriority = kContentTouchPriority;
  // Disabled content is what makes isShowing false, so a new dialog counts as closed until show.
  content->setEnabled(false, true);
  // A node still in its layout moves here (kept alive by contentNode_), actions and all.
  if (node->getParent()) node->removeFromParentAndCleanup(false);
  addChild(node);
  return true;
}

// --- Touch filter ---

bool ZFModalDialog::touchBegan(engine::Touch* touch) {
  if (!isVisible() || !isEnabled()) return false;
  // While closing, the content no longer answers: its area is blocked too, without a click.
  bool onContent = contentNode_->getParent() == this && content_->containsTouchLocation(touch);
  // Declining the touch leaves it to the enabled content; disabled content gets the touch claimed
  // here instead.
  if (onContent) return !content_->isEnabled();
  // Further fingers are claimed but not tracked, so they are blocked and their later events go no
  // further.
  if (trackedTouchId_ != -1) return true;
  // The finger is claimed even when the base class refuses it; then it is merely not tracked.
  if (QVBase::touchBegan(touch)) trackedTouchId_ = touch->getID();
  return true;
}

bool ZFModalDialog::isTrackedTouch(const engine::Touch* touch) const {
  return touch->getID() == trackedTouchId_;
}

void ZFModalDialog::touchMoved(engine::Touch* touch) {
  if (isTrackedTouch(touch)) QVBase::touchMoved(touch);
}

void ZFModalDialog::touchEnded(engine::Touch* touch) {
  if (!isTrackedTouch(touch)) return;
  // Released before the base class handles the event, so a new finger can be tracked whatever that
  // handling leads to.
  trackedTouchId_ = -1;
  QVBase::touchEnded(touch);
}

void ZFModalDialog::touchCancelled(engine::Touch* touch) {
  if (!isTrackedTouch(touch)) return;
  trackedTouchId_ = -1;
  QVBase::touchCancelled(touch);
}

void ZFModalDialog::onExit() {
  trackedTouchId_ = -1;  // the dispatcher forgets the finger with the registration
  QVLayer::onExit();
}

// --- Showing and closing ---

bool ZFModalDialog::isShowing() const { return content_->isEnabled(); }

void ZFModalDialog::show(int type) {
  // Also returns during a close, since the dialog stays visible until the delayed Hide has run.
  if (isVisible()) return;
  animationType_ = type;
  // Keeps the content unseen until doShowAnimation has set its starting scale and reveals it.
  content_->nodeInstance()->setVisible(false);
  content_->setEnabled(true, true);
  setVisible(true);
  coverWindowWithMask();
  startMaskFade(true);
  doShowAnimation(type);
}

void ZFModalDialog::close(bool remove) {
  // A second close does nothing, because the first has already disabled the content.
  if (!isShowing()) return;
  content_->setEnabled(false, true);
  stopAllActions();
  // Runs on the dialog itself, apart from the content animation. That takes up to 0.5 s, so a
  // shorter kHideDelay would cut its end from view.
  std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(kHideDelay),
                                               engine::Hide::create()};
  if (remove) {
    // The waits add up: kHideDelay plus this difference puts the removal kRemoveDelay after the
    // call to close.
    steps.push_back(engine::DelayTime::create(kRemoveDelay - kHideDelay));
    steps.push_back(QVActionRemove::create());
  }
  runAction(engine::Sequence::create(steps));
  startMaskFade(false);
  doCloseAnimation(animationType_);
}

// The window rectangle in the dialog's space, which is where the mask is placed.
void ZFModalDialog::coverWindowWithMask() {
  // Worked out anew at each show, as the dialog may have been moved or scaled. Under a total scale
  // of 2 with no offset, a 960 x 640 window gives a 480 x 320 mask.
  engine::Rect area = worldToNodeTransform().apply(windowRect());
  mask_->setPosition(area.origin);
  mask_->setContentSize(area.size);
}

// --- Mask fade: a per-frame tick of kMaskFadeSpeed x elapsed seconds ---

void ZFModalDialog::startMaskFade(bool in) {
  // Both directions are cancelled, or two fades would pull against each other. maskOpacity_ is
  // kept, so a reversed fade goes on from the level reached.
  unschedule(kFadeInKey);
  unschedule(kFadeOutKey);
  schedule(in ? kFadeInKey : kFadeOutKey, [this, in](float dt) { stepMaskFade(in, dt); });
}

void ZFModalDialog::stepMaskFade(bool in, float seconds) {
  float step = kMaskFadeSpeed * seconds;
  // The level is kept as a float so that small steps are not lost to rounding: steps of 0.4 give
  // 0.4, 0.8 and 1.2, shown as 0, 1 and 1. The clamp lets the end test below succeed.
  maskOpacity_ = in ? std::min<float>(maskOpacity_ + step, kMaskOpacity)
                    : std::max(maskOpacity_ - step, 0.0f);
  mask_->setOpacity(static_cast<std::uint8_t>(std::lround(maskOpacity_)));
  if (in ? maskOpacity_ >= kMaskOpacity : maskOpacity_ <= 0) unschedule(in ? kFadeInKey : kFadeOutKey);
}

// --- Content animations ---

void ZFModalDialog::runContentAction(engine::FiniteTimeAction* action) {
  engine::Node* node = content_->nodeInstance();
  // Without this, the Hide at the end of an earlier close could still hide content that has been
  // shown again.
  node->stopAllActions();
  node->runAction(action);
}

void ZFModalDialog::doShowAnimation(int type) {
  engine::Node* node = content_->nodeInstance();
  float sx = content_->getSavedScaleX();
  float sy = content_->getSavedScaleY();
  node->setOpacity(contentOpacity_);  // a pop's close faded it out
  // Both animations grow from half the saved scale. With a saved scale of 1.5, the bounce goes
  // from 0.75 to 1.8, 1.2 and back to 1.5 in 0.4 s.
  node->setScaleX(sx * 0.5f);
  node->setScaleY(sy * 0.5f);
  if (type == kZFModalDialogAnimationBounce) {
    runContentAction(engine::Sequence::create(
        engine::Show::create(), engine::ScaleTo::create(0.2f, sx * 1.2f, sy * 1.2f),
        engine::ScaleTo::create(0.1f, sx * 0.8f, sy * 0.8f), engine::ScaleTo::create(0.1f, sx, sy)));
  } else if (type == kZFModalDialogAnimationPop) {
    runContentAction(engine::Sequence::create(
        engine::Show::create(), engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, sx, sy))));
  } else {
    // No animation of that type: the content appears as it is, rather than staying hidden.
    node->setScaleX(sx);
    node->setScaleY(sy);
    node->setVisible(true);
  }
}

// Each branch ends by hiding the content and leaves its scale and opacity as they are; the next
// doShowAnimation resets them.
void ZFModalDialog::doCloseAnimation(int type) {
  float sx = content_->getSavedScaleX();
  float sy = content_->getSavedScaleY();
  if (type == kZFModalDialogAnimationBounce) {
    runContentAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, sx * 1.3f, sy * 1.3f),
                                              engine::ScaleTo::create(0.2f, sx * 0.1f, sy * 0.1f),
                                              engine::Hide::create()));
  } else if (type == kZFModalDialogAnimationPop) {
    runContentAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(0.5f),
                              engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0.5f))),
        engine::Hide::create()));
  } else {
    // Any other type hides the content without an animation, while the mask still fades out.
    runContentAction(engine::Hide::create());
  }
}

}  // namespace zf
