#pragma once

#include <string>

#include "framework/QVSprite.h"

class PeopleModel;

// A disease mark on the patient: a picture that follows one named bone of the patient's skeleton
// every frame (and, when asked, turns with it). Both the mark and the skeleton are children of the
// patient layer, so the bone's position in the skeleton's space plus the skeleton's position is the
// mark's position. A bone the skeleton lacks leaves the mark where it last was.
class DiseaseSprite : public QVSprite {
 public:
  // Null when the picture cannot be loaded. The model is not retained (the mark is its child).
  static DiseaseSprite* create(const std::string& fileName, PeopleModel* model);
  bool init(const std::string& fileName, PeopleModel* model);

  void rotateWithBone(bool rotate) { rotateWithBone_ = rotate; }
  bool isRotatingWithBone() const { return rotateWithBone_; }
  void setBoneName(const std::string& name) { boneName_ = name; }
  const std::string& getBoneName() const { return boneName_; }
  PeopleModel* getModel() const { return model_; }

  void update(float dt) override;

 private:
  std::string boneName_;  // copied, so the caller's text need not outlive the mark
  PeopleModel* model_ = nullptr;
  bool rotateWithBone_ = false;
};
