#include "tools/held/P022.h"

#include "characters/DiseaseSprite.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/Bone.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/parts/RandomBones.h"

MIBBO_REGISTER_TOOL(P022, 22);

namespace {
constexpr int kFewest = 2;
constexpr int kMost = 3;
constexpr int kArrowLooks = 2;

struct Kind {
  const char* bone;
  const char* jawsKey;  // the picture in the jaws
  const char* backKey;  // the pliers' halves behind and in front of it
  const char* frontKey;
};
constexpr Kind kKinds[] = {{"bullet", "itemBullet", "hole_bullet", "front_bullet"},
                           {"arrow", "itemArrow", "hole_arrow", "front_arrow"}};

const Kind* kindNamed(const std::string& bone) {
  for (const Kind& kind : kKinds)
    if (bone == kind.bone) return &kind;
  return nullptr;
}
}  // namespace

// Sideways by up to a tenth of the tray, lying at 60 ... 79 degrees.
P022::P022() : PickTool({0.1f, 0, 60, 79}, {-20, 20}, "sfx_p22_1", "sfx_p22_2") {}

bool P022::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  return initPicking(showJawsOfKind());
}

// Shows the pliers made for the kind (bullet pliers without one), hides the other pair; answers
// the picture in its jaws.
QVSprite* P022::showJawsOfKind() {
  const Kind* shown = kindNamed(kind_) ? kindNamed(kind_) : &kKinds[0];
  for (const Kind& kind : kKinds) {
    for (const char* key : {kind.backKey, kind.frontKey, kind.jawsKey})
      if (engine::Node* piece = getToolLayout()->getSubNodeByKey(key)) piece->setVisible(&kind == shown);
  }
  return getToolLayout()->getSubSpriteByKey(shown->jawsKey);
}

void P022::initDisease() {
  RandomBones::Bones bones;
  kind_ = RandomBones::firstKind(*this, {"bullet", "arrow"}, &bones);
  for (engine::skeleton::Bone* bone : RandomBones::pick(bones, RandomBones::between(kFewest, kMost))) {
    if (kind_ == "bullet") {
      lodge("game/treat/bullet/in.png", "game/treat/bullet/out.png", bone->data().name, 0, kObjectZOrder,
            "game/treat/bullet/hole.png", kWoundZOrder);
      continue;
    }
    std::string arrow = QVUtils::stringAddInt("game/treat/arrow/arrow", RandomBones::between(1, kArrowLooks), 2);
    lodge(arrow + "_in.png", arrow + "_out.png", bone->data().name, 0, kObjectZOrder,
          "game/treat/arrow/arrowScar.png", kWoundZOrder);
  }
}

void P022::healWound(DiseaseSprite* wound) {
  wound->stopAllActions();
  wound->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::ScaleTo::create(kHealSeconds, 0), engine::FadeOut::create(kHealSeconds)),
      engine::Hide::create()));
}
