// Every story's disease marks lie on its patient's drawn body, never on the bedding or beside it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StoryConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Treat/TreatStage.h"

namespace {

using mibbo::testing::TreatStage;

class PatientMarksTest : public TreatStage {
 protected:
  // The bones of the marks on the model whose place is not on its body.
  static std::vector<std::string> marksOffTheBody(PeopleModel* model, int& marks) {
    std::vector<std::string> off;
    for (engine::Node* child : model->getChildren()) {
      auto* mark = dynamic_cast<DiseaseSprite*>(child);
      if (!mark || !model->getSkeleton()->findBone(mark->getBoneName())) continue;
      ++marks;
      if (!model->bodyPartAt(world(mark))) off.push_back(mark->getBoneName());
    }
    return off;
  }
};

TEST_F(PatientMarksTest, EveryStorysMarksLieOnThePatientsBody) {
  int stories = StoryConfig::sharedStoryConfig()->getStoryCount();
  ASSERT_EQ(stories, 14);
  int marks = 0;
  for (int story = 1; story <= stories; ++story) {
    SCOPED_TRACE(story);
    Treat* room = openStory(story);
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->getModel(), nullptr);
    EXPECT_EQ(marksOffTheBody(room->getModel(), marks), std::vector<std::string>{});
  }
  EXPECT_GT(marks, 50);  // the stories do mark their patients
}

TEST_F(PatientMarksTest, TheBeddingIsNotTheBody) {
  Treat* room = openStory(3);  // the big head sits up in bed under its quilt
  ASSERT_NE(room, nullptr);
  PeopleModel* model = room->getModel();
  QVSkeletonAnimation* skeleton = model->getSkeleton();
  auto at = [skeleton](const char* bone, engine::Vec2 offset) {
    return skeleton->convertToWorldSpace(skeleton->findBone(bone)->worldPosition() + offset);
  };
  EXPECT_EQ(model->bodyPartAt(at("body", {0, -60})), nullptr);
  EXPECT_NE(model->bodyPartAt(at("body", {0, 60})), nullptr);  // the chest above the quilt
  EXPECT_NE(model->bodyPartAt(at("head", {0, 0})), nullptr);
  EXPECT_EQ(model->bodyPartAt(at("head", {400, 0})), nullptr);
}

}  // namespace
