/*
 * Plays the tissue's wiping as one action sequence on the icon. initDisease() puts the snot on the
 * "nose" bone and lists it in the marks; playAction() then alternates sideways moves with strokes
 * on that mark and ends in finishAction().
 */
#include "tools/held/P034.h"

#include <vector>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "engine/scene/Actions.h"
#include "tools/base/ToolRegistry.h"

MIBBO_REGISTER_TOOL(P034, 34);

namespace {
constexpr int kSnotZOrder = 20;
// The moves add up to 0: the tissue passes -20, 20, -20 and ends where it began.
const float kWipeMoves[P034::kWipes] = {-20, 40, -40, 20};  // sideways, design units
}  // namespace

// Held by its corner; on the nose the tissue's middle covers it.
P034::P034() : SnapTool({-30, 30}, {0, -10}, 0.2f) {}

void P034::initDisease() {
  snot_ = addMark("game/treat/snot.png", "nose", kSnotZOrder);
  getMarks().add(snot_);
}

void P034::playAction(engine::Node* mark) {
  SoundConfig::sharedSoundConfig()->playEffect("sfx_p34_1");
  std::vector<engine::FiniteTimeAction*> wipes;
  for (int i = 0; i < kWipes; ++i) {
    wipes.push_back(engine::MoveBy::create(kWipeSeconds, {kWipeMoves[i], 0}));
    // Only the first three wipes stroke the mark; the last quarter is left to finishAction().
    if (i + 1 < kWipes) {
      wipes.push_back(engine::CallFunc::create(
          [this, mark] { getMarks().stroke(mark, FadingMarks::kFullStrength / kWipes); }));
    }
  }
  wipes.push_back(engine::CallFunc::create([this, mark] { finishAction(mark); }));
  getIcon()->runAction(engine::Sequence::create(wipes));
}
