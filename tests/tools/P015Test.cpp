/*
 * Plays the sponge's treatment with a simulated finger: a story puts the sponge on plate 1, the
 * room opens, and the finger carries the brush over the dirt on the patient. The tool hides its
 * marks and shows a render-texture copy of each in their place; wiping erases pixels of those
 * copies until they are clear. The helpers share one finger position, so the sponge has to be
 * picked up before the brush can be moved. Time passes only through the driver, which makes the
 * waits for gliding, zooming and sounds exact.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/render/Image.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/own/P015.h"
#include "tools/parts/PictureEraser.h"

namespace {

using mibbo::testing::TreatStage;

class P015Test : public TreatStage {
 protected:
  // The cast gives null when the plate holds another kind of tool, so a test can assert the result
  // before it goes on.
  P015* sponge(Treat* room, int plate = 1) { return dynamic_cast<P015*>(room->getToolOnPlate(plate)); }

  Treat* openRoom(const std::string& model) {
    writeStory({15, 1, 1, 1, 1, 1}, 1, model);
    Treat* room = open();
    driver->advance(P015::kRenderDelay);  // the copies are made
    return room;
  }
  // Picks the sponge up and lets the zoom settle; the finger stays down at `finger`.
  void pickUp(Treat* room) {
    finger = plateAt(room, 1);
    driver->press(finger);
    driver->advance(0.4);
  }
  // The finger moves so that the brush (finger + (5, 40) on the patient) lies on `target` (world).
  void brushOnto(Treat* room, engine::Vec2 target) {
    // The offset (5, 40) is taken off in the patient's own space and the result is turned back to
    // world space. Subtracting it in world space would miss the target whenever the patient is
    // drawn scaled, as it is while the scene is zoomed in.
    PeopleModel* model = room->getModel();
    finger = model->convertToWorldSpace(model->convertToNodeSpace(target) - engine::Vec2{5, 40});
    driver->move(finger);
    driver->frame();
  }
  // Row by row over the copy, until it is clear or the rows run out.
  void wipe(Treat* room, engine::RenderTexture* copy, float share = 1) {
    // The area is read once, before the first move, so the zoom must have settled by then. Rows
    // start at the lower edge, 6 units apart; a share of 0.3 stops after the lowest 30 % of the
    // height. The inner loop also ends as soon as the copy turns invisible, which is how a cleared
    // copy shows.
    engine::Rect area = PictureEraser::worldRect(copy);
    for (float y = area.minY(); y <= area.minY() + area.size.height * share; y += 6)
      for (float x = area.minX(); x <= area.maxX() && copy->isVisible(); x += 6) brushOnto(room, {x, y});
  }
  void wipeAll(Treat* room, P015* tool) {
    // A round can leave specks between the rows, so up to three are made. The limit keeps a copy
    // that never clears from looping forever; the test then fails on its own expectations.
    for (int round = 0; round < 3 && !tool->getCopies().empty(); ++round) {
      // The list is copied because the tool's own list shrinks while the marks are being wiped
      // away.
      std::vector<engine::RenderTexture*> copies = tool->getCopies();
      for (engine::RenderTexture* copy : copies) wipe(room, copy);
    }
  }
  static std::size_t erasedPixels(engine::RenderTexture* copy) {
    engine::Image image = copy->newImage();
    std::size_t erased = 0;
    // Four bytes make a pixel, and one counts as erased when its first three are zero, whatever
    // the alpha. A pixel drawn pure black counts too, so a result means something only against an
    // earlier count of the same copy.
    for (std::size_t i = 0; i < image.byteCount(); i += 4)
      erased += (image.data()[i] | image.data()[i + 1] | image.data()[i + 2]) == 0;
    return erased;
  }

  engine::Vec2 finger;
};

TEST_F(P015Test, EachPatientGetsTwoToFourMarksOfTheFirstKindItHasBonesOf) {
  struct Case {
    const char* model;
    const char* bones;
    const char* picture;
    const char* particles;
  } cases[] = {
      {"monster", "dirty", "game/treat/dirty/dirty0",
       "particles/bubble5.plist"},  // dirt before its other kinds
      {"primitiveman", "dirty", "game/treat/dirty/dirty0", "particles/bubble5.plist"},
      {"dragonBack", "dust", "game/treat/dust/dust0", "particles/smoke2.plist"},
      {"wolfBack", "water", "game/treat/water/water0", "particles/bubble2.plist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Treat* room = openRoom(c.model);
    P015* tool = sponge(room);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->getParticleFile(), c.particles);
    ASSERT_GE(tool->getMarks().size(), 2u);
    EXPECT_LE(tool->getMarks().size(), 4u);
    EXPECT_EQ(tool->getCopies().size(), tool->getMarks().size());
    std::set<std::string> bones;
    for (DiseaseSprite* mark : tool->getMarks()) {
      // rfind with start 0 can match only at the very beginning, so this checks that the bone's
      // name starts with the expected kind.
      EXPECT_EQ(mark->getBoneName().rfind(c.bones, 0), 0u) << mark->getBoneName();
      EXPECT_EQ(mark->getSpriteFileName().rfind(c.picture, 0), 0u) << mark->getSpriteFileName();
      EXPECT_FALSE(mark->isVisible()) << "the copy shows in its place";
      bones.insert(mark->getBoneName());
    }
    // The set drops repeated names, so equal sizes mean that no two marks share a bone.
    EXPECT_EQ(bones.size(), tool->getMarks().size()) << "one mark per bone";
    for (engine::RenderTexture* copy : tool->getCopies()) EXPECT_FALSE(PictureEraser::isClear(copy));
    StoryConfig::destory();
  }
}

TEST_F(P015Test, TheSpongeWipesEveryMarkAwayAndTheCureIsReportedOnce) {
  writeStory({15, 1, 1, 1, 1, 1}, 1, "monster");
  Treat* room = open();
  driver->advance(P015::kRenderDelay);
  P015* tool = sponge(room);
  std::size_t marks = tool->getMarks().size();
  pickUp(room);
  EXPECT_TRUE(room->isSceneZoomIn());
  EXPECT_EQ(tool->getSponge()->getSpriteFileName(), "game/treat/tools/p15/sponge_2.png") << "wet";
  // The finger is still down when the last copy clears, so the checks below see the tool finish
  // without a release.
  wipeAll(room, tool);
  EXPECT_TRUE(tool->getCopies().empty()) << marks << " marks";
  EXPECT_TRUE(tool->getMarks().empty());
  EXPECT_TRUE(tool->getIsCompleted());
  EXPECT_FALSE(tool->getIcon()->isEnabled()) << "the sponge flies back by itself";
  driver->release();
  driver->advance(0.5);
  EXPECT_FALSE(room->isSceneZoomIn());
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
  EXPECT_EQ(tool->getSponge()->getSpriteFileName(), "game/treat/tools/p15/sponge_1.png") << "dry";
  EXPECT_TRUE(room->arePlatesEnabled());

  // Used again it follows the finger and reports nothing new; the thermometers end the treatment.
  pickUp(room);
  brushOnto(room, world(room->getModel()));
  EXPECT_NE(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
  driver->release();
  driver->advance(1);
  // Plates 2 to 6 are cured through the inherited helper. One completion at the end shows that the
  // sponge's second use neither blocked the ending nor added another.
  for (int plate = 2; plate <= 6; ++plate) cure(room, plate);
  driver->advance(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(P015Test, APartlyWipedCopyKeepsItsErasedPixelsAndReleasingShutsThePlatesUntilTheSpongeIsBack) {
  Treat* room = openRoom("wolfBack");
  P015* tool = sponge(room);
  engine::RenderTexture* copy = tool->getCopies().front();
  std::size_t before = erasedPixels(copy);
  pickUp(room);
  // The lowest 30 % is enough to change the pixel count and too little to clear the copy, so the
  // mark stays uncured.
  wipe(room, copy, 0.3f);
  std::size_t wiped = erasedPixels(copy);
  EXPECT_GT(wiped, before);
  EXPECT_FALSE(PictureEraser::isClear(copy));
  driver->release();
  driver->frame();
  EXPECT_FALSE(room->arePlatesEnabled());
  // The glide is sampled on both sides: after one frame and 0.1 s the plates are still shut, and
  // 0.3 s later they are open again.
  driver->advance(0.1);
  EXPECT_FALSE(room->arePlatesEnabled()) << "while it glides back";
  driver->advance(0.3);
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_FALSE(room->isSceneZoomIn());
  EXPECT_FALSE(tool->getIsCompleted());
  EXPECT_EQ(erasedPixels(copy), wiped) << "kept between strokes";
  EXPECT_EQ(tool->getSponge()->getSpriteFileName(), "game/treat/tools/p15/sponge_1.png");
}

TEST_F(P015Test, TheRubSoundComesAtMostEvery800MsAndOnlyOverAMarksCentre) {
  Treat* room = openRoom("dragonBack");
  P015* tool = sponge(room);
  engine::Rect mark = PBase::worldRect(tool->getMarks().front());
  // The brush has to meet this centre, not just the edge of the mark, for the sound to come.
  engine::Vec2 centre{mark.midX(), mark.midY()};
  pickUp(room);
  brushOnto(room, centre + engine::Vec2{0, 300});  // far from every mark
  EXPECT_EQ(tool->getRubSounds(), 0);
  brushOnto(room, centre);
  EXPECT_EQ(tool->getRubSounds(), 1);
  EXPECT_TRUE(tool->getParticles()->isActive()) << "the puff";
  // The target shifts by 0, 1 and 2 units in turn, so the finger keeps moving while the brush
  // stays on the centre. After these 0.4 s the 800 ms are not over; the 0.5 s that follow bring
  // the total to about 0.9 s, and the next touch sounds again.
  for (int i = 0; i < 24; ++i)
    brushOnto(room, centre + engine::Vec2{static_cast<float>(i % 3), 0});  // 0.4 s
  EXPECT_EQ(tool->getRubSounds(), 1);
  driver->advance(0.5);
  brushOnto(room, centre);
  EXPECT_EQ(tool->getRubSounds(), 2);
  driver->release();
  driver->advance(0.5);
}

TEST_F(P015Test, TheCopiesRideWithTheirMarksWhileThePatientMoves) {
  Treat* room = openRoom("primitiveman");
  P015* tool = sponge(room);
  room->getModel()->playHappyAni();
  for (int i = 0; i < 20; ++i) {
    driver->advance(0.05);
    // Copies and marks are paired by index, so both lists have to keep the same order. The centres
    // may differ by up to 3 units.
    for (std::size_t m = 0; m < tool->getCopies().size(); ++m) {
      engine::Rect mark = PBase::worldRect(tool->getMarks()[m]);
      engine::Rect copy = PictureEraser::worldRect(tool->getCopies()[m]);
      EXPECT_NEAR(copy.midX(), mark.midX(), 3) << m;
      EXPECT_NEAR(copy.midY(), mark.midY(), 3) << m;
    }
  }
}

TEST_F(P015Test, TheRoomIsDrawnWithTheSpongeHalfwayThroughTheDirt) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  // The driver is swapped before the room opens, because opening already advances it and the
  // captures must come from the stage that ran the room.
  driver = &screen;
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  Treat* room = openRoom("monster");
  P015* tool = sponge(room);
  driver->frame();
  EXPECT_TRUE(screen.capture().saveToFile(folder + "p15-monster.png"));
  pickUp(room);
  engine::RenderTexture* copy = tool->getCopies().front();
  wipe(room, copy, 0.5f);
  driver->advance(0.1);
  EXPECT_TRUE(screen.capture().saveToFile(folder + "p15-wiping.png"));
  driver->release();
  driver->frame();
}

}  // namespace
