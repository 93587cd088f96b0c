#include "tools/held/P009.h"

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "tools/base/ToolRegistry.h"

MIBBO_REGISTER_TOOL(P009, 9);

namespace {
constexpr int kMouthZOrder = 6;
constexpr float kTilt = -35;  // degrees; the rim towards the mouth
}  // namespace

// Held with the rim up and left of the finger; at the mouth the cup stands right of it and below.
P009::P009() : SnapTool({-20, 40}, {75, -40}, 0.2f) {}

void P009::initDisease() {
  mouthMark_ = addMark("game/treat/thermometer/mouth.png", "mouth", kMouthZOrder);
  getMarks().add(mouthMark_);
}

engine::Node* P009::getLiquid() const { return getIcon() ? getIcon()->getChildByTag(kLiquidTag) : nullptr; }

void P009::playAction(engine::Node* mark) {
  SoundConfig::sharedSoundConfig()->playEffect("sfx_p09_1");
  if (getModel()) getModel()->playDrinkAni();
  getIcon()->runAction(engine::RotateTo::create(0.2f, kTilt));
  if (engine::Node* liquid = getLiquid()) liquid->runAction(engine::ScaleTo::create(kDrainSeconds, 1, 0));
  auto* leave = engine::CallFunc::create([this, mark] { finishAction(mark); });
  getIcon()->runAction(engine::Sequence::create(engine::DelayTime::create(kDrainSeconds + kRestSeconds), leave));
}

void P009::onToolRestored(engine::Node*) {
  if (engine::Node* liquid = getLiquid()) liquid->setScale(1);
}
