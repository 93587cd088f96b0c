/*
 * Chooses which teeth are dirty and turns the brush's movements into strokes on the dirt.
 * initMarks fills the shared marks, and onInstrumentMoved wears down whichever mark lies under the
 * brush.
 */
#include "tools/target/P013.h"

#include <vector>

#include "app/SoundConfig.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/parts/RandomBones.h"

MIBBO_REGISTER_TOOL(P013, 13);

namespace {
constexpr int kFewestDirty = 4;
constexpr int kMostDirty = 5;
constexpr int kBubbleZOrder = 20;
}  // namespace

// Four or five of the ten places, drawn at random, are dirty; the others are clean (hidden).
void P013::initMarks(QVLayerJson* closeup) {
  std::vector<engine::Node*> places;
  for (int n = 1; n <= kToothPlaces; ++n) {
    if (engine::Node* place = closeup->getSubNodeByKey(QVUtils::stringAddInt("toothdirty", n, 2))) {
      place->setVisible(false);
      places.push_back(place);
    }
  }
  for (int dirty = RandomBones::between(kFewestDirty, kMostDirty); dirty > 0 && !places.empty(); --dirty) {
    // Each drawn place leaves the list, so none is drawn twice. If the layout has fewer places
    // than wanted, the loop ends when the list is empty.
    auto at = places.begin() + QVUtils::randomInt(static_cast<long>(places.size()));
    (*at)->setVisible(true);
    getMarks().add(*at);
    places.erase(at);
  }
}

void P013::onInstrumentMoved() {
  engine::Node* dirt = markUnderInstrument();
  if (!dirt) return;
  // The limiter holds back only the sound and bubbles; the stroke below counts on every move.
  if (bubbles_.pass()) {
    SoundConfig::sharedSoundConfig()->playEffect("sfx_p13_1");
    addParticles("particles/bubble1.plist", dirt->getParent(), dirt->getPosition(), kBubbleZOrder);
  }
  getMarks().stroke(dirt, kStrokeStrength);
}
