/*
 * Treats one kind of injury: initDisease settles the kind and sets marks on its bones, and rub
 * turns moves over a mark into strokes at a limited rate. The index of the kind picks both the
 * mark pictures and the bubble file, so the two match.
 */
#include "tools/held/P004.h"

#include <cstdio>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/skeleton/Bone.h"
#include "tools/base/ToolRegistry.h"
#include "tools/parts/RandomBones.h"

MIBBO_REGISTER_TOOL(P004, 4);

namespace {
constexpr int kBubbleZOrder = 131;
constexpr float kPuffSeconds = 0.3f;

struct Kind {
  const char* bones;
  const char* pictures;  // with the picture number, 01 or 02
};
constexpr Kind kKinds[] = {{"frost", "game/treat/frostbite/frost%02d.png"},
                           {"swollen", "game/treat/swollen/swollen%02d.png"},
                           {"hit", "game/treat/hit/hit%02d.png"}};
}  // namespace

void P004::initDisease() {
  RandomBones::Bones bones;
  kind_ = RandomBones::firstKind(*this, {"frost", "swollen", "hit"}, &bones);
  // Counts from 1 so that 0 can mean no kind: "swollen" gives 2, its pictures are read at
  // kKinds[1] and its bubbles from bubble3_2.
  for (int i = 0; i < 3; ++i)
    if (kind_ == kKinds[i].bones) kindIndex_ = i + 1;
  if (!kindIndex_) return;
  for (engine::skeleton::Bone* bone : RandomBones::pick(bones, RandomBones::between(4, 5))) {
    char picture[64];
    std::snprintf(picture, sizeof picture, kKinds[kindIndex_ - 1].pictures, RandomBones::between(1, 2));
    DiseaseSprite* mark = addMark(picture, bone->data().name, kPatientMarkZOrder);
    if (!mark) continue;
    mark->setRotation(static_cast<float>(RandomBones::between(0, 359)));
    getMarks().add(mark);
  }
}

void P004::rub(engine::Node* mark) {
  // A move that comes too soon is dropped whole, so bubbles, sound and fading stay in step.
  if (!strokes_.pass()) return;
  putOutBubbles(mark);
  SoundConfig::sharedSoundConfig()->playEffect("sfx_p04_1");
  getMarks().stroke(mark, kStrokeStrength);
}

void P004::putOutBubbles(engine::Node* mark) {
  char file[40];
  std::snprintf(file, sizeof file, "particles/bubble3_%d.plist", kindIndex_);
  // The bubbles hang beside the mark, not on it, so they do not take over its random rotation.
  addParticles(file, mark->getParent(), mark->getPosition(), kBubbleZOrder, kPuffSeconds);
}
