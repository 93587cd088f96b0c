/*
 * Checks that a mark laid over a patient takes its place, and on request its angle, from a named
 * bone, and that the red-eye kind passes its opacity to a slot. The fixture writes a tiny skeleton
 * to disk, loads a model from it and puts both on a running stage. Each test adds a mark through
 * put(), changes one thing, runs a frame and reads the result. Creation with a missing picture
 * needs no stage and is tested apart.
 */
#include "characters/DiseaseSprite.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "characters/PeopleModel.h"
#include "characters/RedEyeSprite.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Slot.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "scenes/SceneStage.h"

namespace {

constexpr const char* kMarkPicture = "game/treat/thermometer/mouth.png";

// A patient whose skeleton has the bone "spot" at (120, 340) turned by 30 degrees, with the slot
// "red" on it, on a scene of its own.
class DiseaseSpriteTest : public mibbo::testing::SceneStage {
 protected:
  void SetUp() override {
    SceneStage::SetUp();
    std::string folder = settings.folder().path() + "/game/skeleton/spotty/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "spotty.json")
        << R"({"skeleton":{},"bones":[{"name":"root"},)"
           R"({"name":"spot","parent":"root","x":120,"y":340,"rotation":30}],)"
           R"("slots":[{"name":"red","bone":"spot"}],"animations":{}})";
    std::ofstream(folder + "spotty.atlas") << "";
    // The folder has to be searchable before the model is created, because create() is given just
    // the name "spotty" and the files lie in the settings folder.
    engine::FileUtils::getInstance()->addSearchPath(settings.folder().path() + "/");
    engine::Scene* scene = engine::Scene::create();
    model = PeopleModel::create("spotty");
    ASSERT_NE(model, nullptr);
    scene->addChild(model);
    stage.run(scene);
    stage.frame();
  }
  // Runs a frame before returning, so the mark has had its chance to take over the bone's place
  // and the caller can check it at once.
  template <class Mark>
  Mark* put(const char* bone, bool rotate) {
    Mark* mark = Mark::create(kMarkPicture, model);
    mark->setBoneName(bone);
    mark->rotateWithBone(rotate);
    model->addChild(mark, 6);
    stage.frame();
    return mark;
  }
  PeopleModel* model = nullptr;
};

TEST_F(DiseaseSpriteTest, AMarkFollowsItsBoneAndTheSkeletonNode) {
  DiseaseSprite* mark = put<DiseaseSprite>("spot", false);
  EXPECT_NEAR(mark->getPositionX(), 120, 0.01);
  EXPECT_NEAR(mark->getPositionY(), 340, 0.01);
  EXPECT_FLOAT_EQ(mark->getRotation(), 0);
  // Moves the whole skeleton node, not the bone: 120 + 10 gives 130, while y stays at 340.
  model->getSkeleton()->setPosition({10, 0});
  stage.frame();
  EXPECT_NEAR(mark->getPositionX(), 130, 0.01);
  EXPECT_NEAR(mark->getPositionY(), 340, 0.01);
}

TEST_F(DiseaseSpriteTest, AMarkThatTurnsWithItsBoneTakesTheOppositeAngle) {
  DiseaseSprite* mark = put<DiseaseSprite>("spot", true);
  // The bone's angle and the node's rotation count in opposite directions, so 30 degrees on the
  // bone read as -30 on the mark.
  EXPECT_NEAR(mark->getRotation(), -30, 0.01);
}

TEST_F(DiseaseSpriteTest, AMarkOnABoneTheSkeletonLacksStaysWhereItWas) {
  DiseaseSprite* mark = put<DiseaseSprite>("nowhere", true);
  EXPECT_EQ(mark->getPosition(), engine::Vec2(0, 0));
  // A place set by hand has to survive several frames, which shows that a missing bone is not
  // taken for one at the origin.
  mark->setPosition({5, 6});
  stage.frames(3);
  EXPECT_EQ(mark->getPosition(), engine::Vec2(5, 6));
}

TEST_F(DiseaseSpriteTest, ARedEyeMarkHandsItsOpacityToTheSlot) {
  RedEyeSprite* mark = put<RedEyeSprite>("spot", false);
  mark->setSlotName("red");
  engine::skeleton::Slot* slot = model->getSkeleton()->findSlot("red");
  // Opacity runs from 0 to 255 and alpha from 0 to 1, so 51 has to give 51 / 255 = 0.2.
  for (auto [opacity, alpha] : {std::pair{0, 0.0f}, {255, 1.0f}, {51, 0.2f}}) {
    mark->setOpacity2(static_cast<std::uint8_t>(opacity));
    stage.frame();
    EXPECT_NEAR(slot->color.a, alpha, 0.001) << "opacity " << opacity;
  }
  mark->setSlotName("missing");  // skipped without harm
  stage.frame();
}

TEST(DiseaseSpriteCreateTest, AMissingPictureGivesNoMark) {
  EXPECT_EQ(DiseaseSprite::create("game/treat/none_such.png", nullptr), nullptr);
  EXPECT_EQ(RedEyeSprite::create("game/treat/none_such.png", nullptr), nullptr);
}

}  // namespace
