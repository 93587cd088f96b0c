/*
 * Each update runs the base mark's update first, then writes the mark's opacity into the alpha of
 * the skeleton slot it names.
 */
#include "characters/RedEyeSprite.h"

#include "characters/PeopleModel.h"
#include "engine/skeleton/Slot.h"
#include "framework/skeleton/QVSkeletonAnimation.h"

RedEyeSprite* RedEyeSprite::create(const std::string& fileName, PeopleModel* model) {
  return make<RedEyeSprite>([&](RedEyeSprite* mark) { return mark->init(fileName, model); });
}

void RedEyeSprite::update(float dt) {
  DiseaseSprite::update(dt);
  QVSkeletonAnimation* skeleton = getModel() ? getModel()->getSkeleton() : nullptr;
  engine::skeleton::Slot* slot = skeleton ? skeleton->findSlot(slotName_) : nullptr;
  // Opacity 51 of 255 becomes alpha 0.2; without a model, skeleton or matching slot nothing is
  // written.
  if (slot) slot->color.a = getOpacity() / 255.0f;
}
