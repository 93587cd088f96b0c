#include "characters/DiseaseSprite.h"

#include "characters/PeopleModel.h"
#include "engine/skeleton/Bone.h"
#include "framework/skeleton/QVSkeletonAnimation.h"

DiseaseSprite* DiseaseSprite::create(const std::string& fileName, PeopleModel* model) {
  return make<DiseaseSprite>([&](DiseaseSprite* mark) { return mark->init(fileName, model); });
}

bool DiseaseSprite::init(const std::string& fileName, PeopleModel* model) {
  // An empty sprite is no mark: the tools test touches against its rectangle.
  if (!initWithFile(fileName) || !getTexture()) return false;
  model_ = model;
  scheduleUpdate();
  return true;
}

void DiseaseSprite::update(float) {
  QVSkeletonAnimation* skeleton = model_ ? model_->getSkeleton() : nullptr;
  engine::skeleton::Bone* bone = skeleton ? skeleton->findBone(boneName_) : nullptr;
  if (!bone) return;
  // The skeleton measures angles counter-clockwise, the scene graph clockwise.
  if (rotateWithBone_) setRotation(-bone->worldRotation());
  setPosition(skeleton->getPosition() + bone->worldPosition());
}
