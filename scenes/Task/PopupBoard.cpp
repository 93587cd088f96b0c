/*
 * Gives a popup its dimming mask, its centred layout and the animations that open and close it. A
 * subclass calls initBoard() once and checks its result, then uses popIn() and popOut(), which
 * need the layout and mask to exist. Scale and content fade run as actions on the layout, while
 * the mask's opacity is stepped by a named timer shared by both directions. The end of the pop-in
 * calls onShowed(); the end of the pop-out hides the board but keeps it for the next opening.
 */
#include "scenes/Task/PopupBoard.h"

#include <algorithm>

#include "app/AppDelegate.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"

namespace {

constexpr float kMaskInterval = 0.01f;
constexpr const char* kMaskTimer = "maskFade";

engine::Size window() { return engine::Director::getInstance()->getWinSize(); }
engine::Vec2 windowCentre() { return {window().width / 2, window().height / 2}; }

}  // namespace

bool PopupBoard::initBoard(const std::string& layoutFile) {
  QVUtils::randomize();
  layout_ = QVLayerJson::create(layoutFile);
  if (!layout_) return false;
  layout_->setScale(TO_SCALE_HEIGHT);
  layout_->setAnchorPoint({0.5f, 0.5f});
  layout_->ignoreAnchorPointForPosition(false);
  layout_->setPosition(windowCentre());
  layout_->noClickMoveEffect();
  layout_->setNewTouchPriority(kLayoutPriority);
  layout_->swallowTouches = false;
  // The mask is added before the layout, so that at equal z-order it is drawn beneath it.
  initMask();
  addChild(layout_);
  return true;
}

void PopupBoard::initMask() {
  maskLayer_ = QVLayer::create();
  maskLayer_->noClickMoveEffect();
  maskLayer_->clickAble = true;
  maskLayer_->swallowTouches = true;
  maskLayer_->setNewTouchPriority(kMaskPriority);
  addChild(maskLayer_);
  engine::Size size = window();
  // Twice the window's size about its centre, so the mask reaches half a window past every edge.
  maskColour_ = engine::LayerColor::create({0, 0, 0, kMaskOpacity}, size.width * 2, size.height * 2);
  maskColour_->setAnchorPoint({0.5f, 0.5f});
  maskColour_->ignoreAnchorPointForPosition(false);
  maskColour_->setPosition(windowCentre());
  maskLayer_->addChild(maskColour_);
  maskOpacity_ = kMaskOpacity;
}

void PopupBoard::popIn() {
  setVisible(true);
  maskLayer_->setVisible(true);
  layout_->setScale(TO_SCALE_HEIGHT * 0.9f);
  // The zero-length fade-out makes the content transparent first, so that the fade-in starts from
  // nothing on a reopening too.
  layout_->runActionFadeOut(0, 0, false, 5, false);
  layout_->runActionFadeIn(kPopSeconds, 0, false, 5, false);
  startMaskTimer(&PopupBoard::fadeInMaskLayerTimer);
  layout_->runAction(engine::Sequence::create(
      engine::Show::create(),
      engine::EaseBackOut::create(engine::ScaleTo::create(kPopSeconds, TO_SCALE_HEIGHT)),
      engine::CallFunc::create([this] { onShowed(); })));
}

void PopupBoard::popOut() {
  layout_->runActionFadeOut(kPopSeconds, 0, false, 5, false);
  startMaskTimer(&PopupBoard::fadeOutMaskLayerTimer);
  layout_->runAction(engine::Sequence::create(
      engine::EaseBackIn::create(engine::ScaleTo::create(kPopSeconds, TO_SCALE_HEIGHT * 0.9f)),
      engine::CallFunc::create([this] {
        // Hidden only after the shrink has finished; until then the mask stays visible with the
        // board.
        maskLayer_->setVisible(false);
        setVisible(false);
      })));
}

void PopupBoard::startMaskTimer(void (PopupBoard::*step)(float)) {
  // Both directions use one timer name, so the running fade is stopped before the other starts.
  stopFadeTimer();
  schedule(kMaskTimer, [this, step](float dt) { (this->*step)(dt); }, kMaskInterval);
}

void PopupBoard::stopFadeTimer() { unschedule(kMaskTimer); }

void PopupBoard::fadeInMaskLayerTimer(float dt) { stepMask(kMaskFadeRate * dt); }

void PopupBoard::fadeOutMaskLayerTimer(float dt) { stepMask(-kMaskFadeRate * dt); }

// Moves the mask's opacity by delta and stops the fade at either end (0 or 50).
void PopupBoard::stepMask(float delta) {
  // Kept as a float so fractions of a step add up. A 0.01 s tick moves it by 3: from 48 it reaches
  // 51, which stops the timer and is clamped to 50. A full fade takes about 0.17 s, less than the
  // 0.3 s pop.
  maskOpacity_ += delta;
  if (maskOpacity_ >= kMaskOpacity || maskOpacity_ <= 0) {
    stopFadeTimer();
    maskOpacity_ = std::clamp<float>(maskOpacity_, 0, kMaskOpacity);
  }
  maskColour_->setOpacity(static_cast<std::uint8_t>(maskOpacity_));
}

void PopupBoard::onEnterTransitionDidFinish() {
  QVLayer::onEnterTransitionDidFinish();
  MB_LOGD(QVUtils::kLogTag, "%s: %s", "onEnterTransitionDidFinish", "removeUnusedTextures...");
  engine::TextureCache::instance().removeUnusedTextures();
}
