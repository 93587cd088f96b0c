/*
 * Sets random scratches on the patient and wears them down as the ointment moves over them. Only
 * the sound is rate limited, not the strokes: from 255, 102 moves lead to 51, the first value at
 * or below the floor of 52.
 */
#include "tools/held/P005.h"

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/skeleton/Bone.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"
#include "tools/parts/RandomBones.h"

MIBBO_REGISTER_TOOL(P005, 5);

void P005::initDisease() {
  for (engine::skeleton::Bone* bone : RandomBones::pick(findBones("scratch"), RandomBones::between(2, 4))) {
    std::string picture =
        QVUtils::stringAddInt("game/treat/scratch/scrtach", RandomBones::between(1, 2), 2) + ".png";
    DiseaseSprite* mark = addMark(picture, bone->data().name, kPatientMarkZOrder);
    if (!mark) continue;
    mark->setRotation(static_cast<float>(RandomBones::between(0, 359)));
    getMarks().add(mark);
  }
}

void P005::rub(engine::Node* mark) {
  if (!getRoom()->isSceneZoomIn()) return;
  // insert answers true only for a mark not yet in the set. The stored pointers serve as
  // identities and are not followed.
  if (rubbed_.insert(mark).second) sayPain();
  if (sound_.pass()) SoundConfig::sharedSoundConfig()->playEffect("sfx_p05_1");
  getMarks().stroke(mark, kStrokeStrength);
}

void P005::sayPain() {
  if (!getModel()) return;
  ++painsSaid_;
  std::string clip = "voice_" + getModel()->getHoleModelNmae() + "_pain";
  SoundConfig::sharedSoundConfig()->playEffect(QVUtils::stringAddInt(clip, RandomBones::between(1, 2), 2));
}
