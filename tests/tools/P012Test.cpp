/*
 * Checks the hammer tool on zombie patients, whose head is struck and then bandaged and whose
 * frozen body is freed from ice. openWith() puts the hammer on plate 1 and fills the fixture's
 * room and hammer, which the other helpers rely on, so it has to run first. A swing is one drag
 * over the disease mark and lands two strikes; three swings end the striking. The hit count starts
 * at 1 and goes 3, 5, 6, as the sixth strike is not counted. The tests read this count, the mark's
 * picture, the track 0 animation and the plates between timed steps.
 */
#include "tools/own/P012.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/render/Image.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/parts/ToolItemPopup.h"

namespace {

using mibbo::testing::TreatStage;

// The hammer on plate 1 with five thermometers, as the zombie stories put it first.
class P012Test : public TreatStage {
 protected:
  Treat* openWith(const std::string& model) {
    writeStory({12, 1, 1, 1, 1, 1}, 1, model);
    Treat* opened = open();
    // A room that failed to open leaves the hammer null instead of crashing here; tests can then
    // assert on the hammer.
    hammer = opened ? dynamic_cast<P012*>(opened->getToolOnPlate(1)) : nullptr;
    return opened;
  }
  // Picks the hammer up and drags it over its target; the swing then plays out.
  void swing() {
    // The disease mark is the target, so this works only for patients that have one; the vampire
    // test drags over the model instead.
    pickAndMove(world(room->getPlate(1)), hammer->getIcon(), hammer->getIcon(), hammer->getDiseaseMark());
  }
  // Swings and waits for the hammer to rest on its plate again.
  void swingAndWait() {
    swing();
    driver->advance(2.5);
  }
  // (hit count, mark picture) after each strike of one swing.
  std::vector<std::pair<int, std::string>> strikesOfOneSwing() {
    std::vector<std::pair<int, std::string>> seen;
    // Read before the swing starts, so a strike that lands while the drag is still going on is
    // recorded in the first pass of the loop.
    int count = hammer->getHitCount();
    swing();
    // At sixty frames a second this watches for three seconds, longer than swingAndWait() gives a
    // swing. A strike that leaves the count unchanged adds no entry.
    for (int frame = 0; frame < 180; ++frame) {
      if (hammer->getHitCount() != count) {
        count = hammer->getHitCount();
        seen.emplace_back(count, hammer->getDiseaseMark()->getSpriteFileName());
      }
      driver->frame();
    }
    return seen;
  }
  std::string trackZero() { return room->getModel()->getSkeleton()->getAnimationName(0); }
  bool plateFollows(int plate) {
    engine::Node* icon = room->getToolOnPlate(plate)->getIcon();
    engine::Vec2 before = icon->getPosition();
    driver->press(world(room->getPlate(plate)));
    driver->advance(0.2);
    driver->move(world(room->getPlate(plate)) + engine::Vec2{80, 0});
    driver->frame();
    // Compared while the finger is still down, because after the release the icon glides back and
    // the difference would be lost.
    bool moved = icon->getPosition() != before;
    driver->release();
    driver->advance(0.5);
    return moved;
  }
  void chooseBandage(int item) {
    ToolItemPopup* list = hammer->getBandageDialog();
    QVSprite* choice = list ? list->getLayout()->getSubSpriteByKey(QVUtils::stringAddInt("item01_", item, 2))
                            : nullptr;
    // A fatal assertion leaves only this helper, not the calling test; it keeps a null choice from
    // reaching the tap.
    ASSERT_NE(choice, nullptr) << "the list is open with item " << item;
    driver->tap(world(choice));
    driver->advance(0.7);  // the list has closed
  }
  void cureHead(int item) {
    // Each swing has to finish before the next drag, and the third one's wait also covers the
    // opening of the bandage list.
    for (int i = 0; i < 3; ++i) swingAndWait();
    chooseBandage(item);
  }

  Treat* room = nullptr;
  P012* hammer = nullptr;
};

TEST_F(P012Test, ThreeSwingsShakeTheHeadAndTheChosenBandageCuresIt) {
  room = openWith("zombieHead");
  ASSERT_NE(hammer, nullptr);
  ASSERT_TRUE(hammer->isHeadCase());
  EXPECT_FALSE(hammer->getDiseaseMark()->isVisible());
  swingAndWait();
  EXPECT_EQ(hammer->getHitCount(), 3);
  EXPECT_EQ(trackZero(), "aniHit03") << "the first swing plays hits 02 and 03";
  swingAndWait();
  EXPECT_EQ(trackZero(), "aniHit05");
  swing();
  // The test stops partway through the third swing, instead of using swingAndWait(), to catch the
  // shake before the list opens 0.6 seconds later.
  driver->advance(1.6);  // the second strike of the third swing has just shaken the head
  EXPECT_EQ(trackZero(), "aniShake");
  // The dialog may not exist yet at this point; either no dialog or a closed one passes.
  EXPECT_FALSE(hammer->getBandageDialog() && hammer->getBandageDialog()->isOpen());
  driver->advance(0.6);
  ASSERT_NE(hammer->getBandageDialog(), nullptr);
  EXPECT_TRUE(hammer->getBandageDialog()->isOpen());
  EXPECT_EQ(hammer->getBandageDialog()->getItems().size(), static_cast<std::size_t>(P012::kBandageCount));
  EXPECT_FALSE(hammer->getIsCompleted());

  chooseBandage(5);
  EXPECT_FALSE(hammer->getBandageDialog()->isOpen());
  EXPECT_TRUE(hammer->getIsCompleted());
  EXPECT_TRUE(hammer->isTreated());
  EXPECT_TRUE(hammer->getDiseaseMark()->isVisible());
  // The chosen item's number ends the picture name, so item 5 gives item01_5.png and item 16 in
  // the next test gives item01_16.png.
  EXPECT_EQ(hammer->getDiseaseMark()->getSpriteFileName(), "game/treat/zombie/item01_5.png");
  EXPECT_TRUE(room->arePlatesEnabled());
  for (int i = 1; i <= 6; ++i)
    EXPECT_FALSE(room->getLayout()->getSubSpriteByKey("no" + std::to_string(i))->isVisible()) << i;
}

TEST_F(P012Test, TheOtherPlatesStayShutUntilTheHammerIsDone) {
  room = openWith("zombieHead");
  EXPECT_FALSE(room->getPlate(2)->isEnabled());
  EXPECT_TRUE(room->getPlate(1)->isEnabled());
  // The "no" sprites mark the shut plates, so the hammer's own plate shows none while the others
  // do.
  EXPECT_FALSE(room->getLayout()->getSubSpriteByKey("no1")->isVisible());
  EXPECT_TRUE(room->getLayout()->getSubSpriteByKey("no2")->isVisible());
  for (int plate = 2; plate <= 6; ++plate) EXPECT_FALSE(plateFollows(plate)) << "plate " << plate;
  // Let go beside the patient: it glides back and the others stay shut.
  EXPECT_TRUE(plateFollows(1));
  EXPECT_FALSE(room->getPlate(3)->isEnabled());
  cureHead(16);
  EXPECT_EQ(hammer->getDiseaseMark()->getSpriteFileName(), "game/treat/zombie/item01_16.png");
  for (int plate = 2; plate <= 6; ++plate) EXPECT_TRUE(plateFollows(plate)) << "plate " << plate;
}

TEST_F(P012Test, TheBandageOutlinePulsesAfterFiveSecondsAndATapCutsTheBandageOff) {
  room = openWith("zombieHead");
  DiseaseSprite* outline = hammer->getBandageOutline();
  ASSERT_NE(outline, nullptr);
  driver->tap(world(outline));  // nothing to cut yet
  driver->advance(0.3);
  EXPECT_FALSE(hammer->getScissors()->isVisible());
  cureHead(2);
  driver->tap(world(outline));  // not pulsing yet
  driver->advance(0.3);
  EXPECT_FALSE(hammer->getScissors()->isVisible());
  EXPECT_NE(outline->getTag(), P012::kPulsingTag);
  // The wait is counted from here although about a second has gone since the choice, so the delay
  // has certainly run out.
  driver->advance(P012::kOutlineDelay);
  EXPECT_EQ(outline->getTag(), P012::kPulsingTag);
  EXPECT_TRUE(outline->isVisible());
  driver->tap(world(outline));
  driver->advance(0.5);
  EXPECT_TRUE(hammer->getScissors()->isVisible());
  EXPECT_FALSE(outline->isVisible());
  // Leaves time for the scissors to finish; they and the bandage are both gone afterwards.
  driver->advance(4);
  EXPECT_FALSE(hammer->getScissors()->isVisible());
  EXPECT_FALSE(hammer->getDiseaseMark()->isVisible());
  EXPECT_EQ(completions, 0) << "the thermometers are still to do";
}

TEST_F(P012Test, TheIceCracksStrikeByStrikeAndTheSixthFreesThePatient) {
  room = openWith("zombieBody");
  ASSERT_NE(hammer, nullptr);
  ASSERT_FALSE(hammer->isHeadCase());
  QVSkeletonAnimation* skeleton = room->getModel()->getSkeleton();
  // A time scale of 0 stops the skeleton's animation, which is how the patient is frozen; breaking
  // the ice sets it back to 1.
  EXPECT_EQ(skeleton->getTimeScale(), 0);
  EXPECT_EQ(hammer->getDiseaseMark()->getSpriteFileName(), "game/treat/bigIce/bigIce01.png");
  std::vector<std::pair<int, std::string>> strikes;
  for (int i = 0; i < 3; ++i)
    for (auto& strike : strikesOfOneSwing()) strikes.push_back(strike);
  const std::string ice = "game/treat/bigIce/bigIce";
  // The picture number equals (count + 1) / 2 in whole numbers: count 2 gives 01, 3 and 4 give 02,
  // 5 and 6 give 03. Three swings make six strikes, but the last leaves the count at 6 and so is
  // missing from the list.
  std::vector<std::pair<int, std::string>> expected{
      {2, ice + "01.png"}, {3, ice + "02.png"}, {4, ice + "02.png"},
      {5, ice + "03.png"}, {6, ice + "03.png"}};
  EXPECT_EQ(strikes, expected) << "five strikes counted, the sixth breaks the ice";
  EXPECT_EQ(skeleton->getTimeScale(), 1);
  EXPECT_TRUE(hammer->getIsCompleted());
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_EQ(hammer->getDiseaseMark()->getOpacity(), 0);
}

TEST_F(P012Test, ASwingCountsTwoStrikesHoweverTheFingerMovesAndAfterTheCureNothingIsStruck) {
  room = openWith("zombieBody");
  driver->press(world(room->getPlate(1)));
  driver->advance(0.2);
  engine::Vec2 target = world(hammer->getDiseaseMark());
  for (int i = 0; i < 120; ++i) {  // two seconds of wiggling over the ice, then the release
    // The finger shifts by 0 to 18 units in steps of 3, so it moves over the ice again and again.
    // The count must still go only from 1 to 3 for this one swing.
    driver->move(target + engine::Vec2{static_cast<float>(i % 7) * 3, 0});
    driver->frame();
  }
  driver->release();
  driver->advance(1.5);
  EXPECT_EQ(hammer->getHitCount(), 3);
  EXPECT_FALSE(hammer->isSwinging());
  EXPECT_TRUE(hammer->getIcon()->isEnabled());
  for (int i = 0; i < 2; ++i) swingAndWait();
  ASSERT_TRUE(hammer->isTreated());
  // A fourth swing after the cure must leave the count where the third one ended.
  swingAndWait();
  EXPECT_EQ(hammer->getHitCount(), P012::kLastHit);
  EXPECT_EQ(completions, 0);
}

TEST_F(P012Test, APatientThatIsNoZombieHasNothingToStrikeAndKeepsItsPlatesOpen) {
  room = openWith("vampire");
  ASSERT_NE(hammer, nullptr);
  EXPECT_EQ(hammer->getDiseaseMark(), nullptr);
  EXPECT_TRUE(room->arePlatesEnabled());
  // There is no mark to aim at, so the hammer goes over the model itself; the count keeps its
  // starting value of 1 and the icon stays usable.
  pickAndMove(world(room->getPlate(1)), hammer->getIcon(), hammer->getIcon(), room->getModel());
  driver->advance(2);
  EXPECT_EQ(hammer->getHitCount(), 1);
  EXPECT_TRUE(hammer->getIcon()->isEnabled());
  EXPECT_TRUE(plateFollows(2));
}

// The head after two swings, the hammer at work in the third; then the bandage list.
TEST_F(P012Test, TheRoomIsDrawnWithTheHammerAtTheHeadAndTheBandageList) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  room = openWith("zombieHead");
  ASSERT_NE(hammer, nullptr);
  swingAndWait();
  swingAndWait();
  swing();
  driver->advance(0.6);  // struck
  engine::Image striking = screen.capture();
  driver->advance(4);
  engine::Image list = screen.capture();
  chooseBandage(3);
  driver->advance(1);
  engine::Image bandaged = screen.capture();
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  // Makes missing parent folders as well and does nothing harmful when the folder is already
  // there, so the picture tests can run in any order.
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(striking.saveToFile(folder + "p12-hammer.png"));
  EXPECT_TRUE(list.saveToFile(folder + "p12-bandages.png"));
  EXPECT_TRUE(bandaged.saveToFile(folder + "p12-bandaged.png"));
  EXPECT_TRUE(hammer->getIsCompleted());
}

TEST_F(P012Test, TheIceBlockIsDrawnOnTheFrozenPatient) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  room = openWith("zombieBody");
  swingAndWait();
  swing();
  // Stops in the middle of the second swing, so the picture shows the hammer at work on ice that
  // is already cracked.
  driver->advance(0.55);
  engine::Image striking = screen.capture();
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(striking.saveToFile(folder + "p12-ice.png"));
}

}  // namespace
