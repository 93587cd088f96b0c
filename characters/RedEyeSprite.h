#pragma once

#include <string>

#include "characters/DiseaseSprite.h"

// A mark that also hands its opacity to a slot of the skeleton, so that a part the skeleton draws
// itself (the red of an eye) fades together with the mark.
class RedEyeSprite : public DiseaseSprite {
 public:
  static RedEyeSprite* create(const std::string& fileName, PeopleModel* model);

  void setSlotName(const std::string& name) { slotName_ = name; }
  const std::string& getSlotName() const { return slotName_; }

  void update(float dt) override;

 private:
  std::string slotName_;
};
