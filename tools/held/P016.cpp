/*
 * Prepares the tweezers for the picking code they inherit: finds the jaws in the tool's layout and
 * lodges splinters at random bones of one kind. The kind's name also builds both picture paths, so
 * "wood" gives wood.png and wood_out.png.
 */
#include "tools/held/P016.h"

#include "engine/skeleton/Bone.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "tools/base/ToolRegistry.h"
#include "tools/parts/RandomBones.h"

MIBBO_REGISTER_TOOL(P016, 16);

namespace {
constexpr int kFewest = 2;
constexpr int kMost = 3;
}  // namespace

P016::P016()
    : PickTool({0.4f, 0.2f, kLowestRotation, kHighestRotation}, {-30, 60}, "sfx_p16_1", "sfx_p16_2") {}

bool P016::initTool(ToolRoom* room) {
  // The base comes first because the jaws are looked up in the tool's layout.
  if (!PBase::initTool(room)) return false;
  return initPicking(getToolLayout()->getSubSpriteByKey(kJawsKey));
}

void P016::initDisease() {
  RandomBones::Bones bones;
  kind_ = RandomBones::firstKind(*this, {"wood", "stone", "bite", "glass"}, &bones);
  std::string picture = "game/treat/splinter/" + kind_;
  for (engine::skeleton::Bone* bone : RandomBones::pick(bones, RandomBones::between(kFewest, kMost))) {
    float rotation = static_cast<float>(RandomBones::between(kLowestRotation, kHighestRotation));
    lodge(picture + ".png", picture + "_out.png", bone->data().name, rotation, kSplinterZOrder);
  }
}
