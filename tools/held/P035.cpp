/*
 * Runs the breath on the mirror as a repeating timer. An unseen mark on the "mouth" bone is the
 * target; playAction() opens the mouth, shows the fog and lets each tick thicken it until
 * kFogDone, then stops the timer and calls finishAction(). onToolRestored() hides the fog again
 * for the next use.
 */
#include "tools/held/P035.h"

#include <algorithm>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "tools/base/ToolRegistry.h"

MIBBO_REGISTER_TOOL(P035, 35);

namespace {
constexpr int kAnchorZOrder = 6;
constexpr const char* kFogKey = "fog";
}  // namespace

// Held by the handle, the glass up and left of the finger; at the mouth the glass faces it.
P035::P035() : SnapTool({-30, 45}, {60, -20}, 0.2f) {}

void P035::initDisease() {
  anchor_ = addMark("game/treat/bigSwallow/bigSwallow01.png", "mouth", kAnchorZOrder);
  getMarks().add(anchor_);
  if (anchor_) anchor_->setVisible(false);  // a target only
}

engine::Node* P035::getFog() const { return getIcon() ? getIcon()->getChildByTag(kFogTag) : nullptr; }

void P035::playAction(engine::Node* mark) {
  SoundConfig::sharedSoundConfig()->playEffect("sfx_p35_1");
  if (getModel()) getModel()->playOpenMouthAni();
  engine::Node* fog = getFog();
  if (!fog) {
    finishAction(mark);
    return;
  }
  fog->setOpacity(kFogStart);
  fog->setVisible(true);
  // From 77 to 210 takes 133 ticks, about 4.3 seconds.
  schedule(kFogKey, [this, mark](float) {
    fogUp();
    if (getFog()->getOpacity() < kFogDone) return;
    unschedule(kFogKey);
    SoundConfig::sharedSoundConfig()->playEffect("sfx_p35_2");
    if (getModel()) getModel()->playCloseMouthAni(true);
    finishAction(mark);
  }, kFogInterval);
  // The timer would stay paused while the tool is outside the running scene.
  resumeSchedulerAndActions();
}

void P035::fogUp() {
  engine::Node* fog = getFog();
  // The cap keeps the cast from wrapping 256 round to 0.
  fog->setOpacity(static_cast<std::uint8_t>(std::min(255, fog->getOpacity() + 1)));
}

void P035::onToolRestored(engine::Node*) {
  if (engine::Node* fog = getFog()) fog->setVisible(false);
}
