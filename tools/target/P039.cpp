/*
 * Runs the drill while the instrument is pressed and wears down whichever crack lies under it.
 * Pressing schedules drill() under kDrillKey and releasing unschedules it; each tick asks for the
 * mark under the instrument and strokes it. The skeleton is optional: without it the sound and the
 * strokes still run.
 */
#include "tools/target/P039.h"

#include "characters/PeopleModel.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"

MIBBO_REGISTER_TOOL(P039, 39);

namespace {
constexpr const char* kDrillKey = "drill";
constexpr int kSparkZOrder = 20;
}  // namespace

std::string P039::closeupFile() const {
  return "game/json/p39_" + (getModel() ? getModel()->getHoleModelNmae() : std::string()) + ".json";
}

bool P039::initTool(ToolRoom* room) {
  if (!CloseupRubTool::initTool(room)) return false;
  QVSprite* handle = getInstrument();
  drill_ = handle ? QVSkeletonAnimation::createWithFile(kSkeletonFile, "game/skeleton/toothtool/toothtool.atlas")
                  : nullptr;
  if (drill_) {
    engine::Size size = handle->getContentSize();
    drill_->setPosition({size.width / 2, size.height / 2});
    drill_->setScale(kDrillScale);
    handle->addChild(drill_);
  }
  return true;
}

void P039::initMarks(QVLayerJson* closeup) {
  // Keys carry two digits, crack01 to crack03; one that the layout lacks is skipped.
  for (int n = 1; n <= kCrackCount; ++n)
    if (engine::Node* crack = closeup->getSubNodeByKey(QVUtils::stringAddInt("crack", n, 2))) getMarks().add(crack);
}

void P039::onInstrumentPressed() {
  drilling_ = true;
  if (drill_) drill_->playAnimation("aniAction", true);
  buzz_.start("sfx_p39_2");
  schedule(kDrillKey, [this](float dt) { drill(dt); }, kDrillInterval);
  resumeSchedulerAndActions();
}

void P039::onInstrumentReleased() {
  // A release with no press before it ends here, so nothing is stopped twice.
  if (!drilling_) return;
  drilling_ = false;
  if (drill_) drill_->clearAllAnimation();
  buzz_.stop();
  unschedule(kDrillKey);
}

void P039::drill(float) {
  engine::Node* crack = markUnderInstrument();
  if (!crack) return;
  // The limiter holds back only the sparks; the stroke below is made on every tick over a crack.
  if (sparks_.pass()) addParticles("particles/tooth.plist", crack->getParent(), crack->getPosition(), kSparkZOrder);
  getMarks().stroke(crack, kStrokeStrength);
}
