/*
 * Plays the x-ray tool and its water gun with simulated touches and checks what appears on screen
 * and what the tool remembers. A search drags the tool from its plate until its window lies on the
 * hidden object; letting go there opens a close-up, in which the gun is dragged so that its jet
 * lands on one food after another. The helpers build on each other in that order: search, spray,
 * wash, cure. They reach the game through the shared driver and step time by hand, so the waits
 * between touches matter as much as the touches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/own/P021.h"
#include "tools/parts/ToolPopup.h"

namespace {

using mibbo::testing::TreatStage;

class P021Test : public TreatStage {
 protected:
  // Tool 21 goes on all six plates, so a test may search with any plate from 1 to 6, but the room
  // is finished only after six cures.
  Treat* openWith(const std::string& model) {
    writeStory({21, 21, 21, 21, 21, 21}, 1, model);
    return open();
  }
  // The cast gives null for a plate with another kind of tool, so ask for a plate to which the
  // story gave tool 21.
  P021* xray(Treat* room, int plate) { return dynamic_cast<P021*>(room->getToolOnPlate(plate)); }
  engine::Vec2 plateAt(Treat* room, int plate) { return world(room->getPlate(plate)); }
  // The finger that puts the tool's window on a world point (the icon follows the finger).
  static engine::Vec2 fingerFor(engine::Vec2 window) { return window - P021::windowOffset(); }

  // Picks the tool up and moves it until its window stands on `window` (world), nudging it there once.
  void scanTo(Treat* room, int plate, engine::Vec2 window) {
    // The finger is still down when this returns, with the window over the target: the caller
    // decides when to release, and the release is what settles the search. Each move gets its own
    // frame, so the tool sees a glide and not a jump.
    engine::Vec2 from = plateAt(room, plate), to = fingerFor(window);
    driver->press(from);
    driver->advance(0.2);
    for (int i = 1; i <= 12; ++i) {
      driver->move(from + (to - from) * (i / 12.0f));
      driver->frame();
    }
    // The nudge leaves the window one unit to the right of the point asked for: a scan to (300,
    // 200) ends at (301, 200).
    driver->move(to + engine::Vec2{1, 0});
    driver->frame();
  }
  void findObject(Treat* room, int plate) {
    // Needs an object still to be found: after the cure getHiddenFood() is null. The two seconds
    // after the release cover the one-second blink of the highlight and the opening of the
    // close-up.
    scanTo(room, plate, world(xray(room, plate)->getHiddenFood()));
    driver->release();
    driver->advance(2);
  }
  // Fires the gun with the jet's end on the food for `frames` frames.
  void spray(P021* tool, const P021::Food& food, int frames) {
    QVSprite* gun = tool->getWaterGun();
    engine::Rect judge = PBase::worldRect(tool->getJudge());
    // The jet ends away from the gun's own origin, and reach is that distance. With the gun at
    // (500, 200) and the judge's middle at (420, 300), reach is (-80, 100); for a food at (300,
    // 400) the gun must go to (380, 300). The press is on the gun's origin, so the finger's path
    // is the gun's path.
    engine::Vec2 reach = engine::Vec2{judge.midX(), judge.midY()} - world(gun);
    engine::Vec2 from = world(gun), to = world(food.sprite.get()) - reach;
    driver->press(from);
    driver->frame();
    for (int i = 1; i <= 6; ++i) {
      driver->move(from + (to - from) * (i / 6.0f));
      driver->frame();
    }
    // The jet also runs during the approach above, so a spell lasts a few frames longer than
    // asked. At 60 frames a second, 300 frames are five seconds.
    driver->frames(frames);
    driver->release();
    driver->frame();
  }
  // A washed food leaves the list, so index 0 is the next one to treat. Spray reads the food's
  // place before it presses, so the list may shrink while the jet runs. The limit of eight spells
  // ends the loop if a food refuses to go; the caller's checks then fail instead of the test
  // hanging.
  void washAway(P021* tool) {
    for (int guard = 0; guard < 8 && !tool->getFoods().empty(); ++guard)
      spray(tool, tool->getFoods()[0], 300);
  }
  // The last wait gives the close-up time to shut and the icon time to return to its plate;
  // without it the next plate could not be picked up.
  void cure(Treat* room, int plate) {
    findObject(room, plate);
    washAway(xray(room, plate));
    driver->advance(2);
  }
};

TEST_F(P021Test, SixXraysWashTheWolfsStomachAndOpenTheCompletionCard) {
  Treat* room = openWith("wolf");
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->getTools().size(), 6u);
  for (int plate = 1; plate <= 6; ++plate) {
    P021* tool = xray(room, plate);
    ASSERT_EQ(tool->getFoods().size(), 4u);
    cure(room, plate);
    EXPECT_TRUE(tool->getFoods().empty()) << "plate " << plate;
    EXPECT_TRUE(tool->getIsCompleted()) << "plate " << plate;
    EXPECT_EQ(tool->getHiddenFood(), nullptr);
    EXPECT_FALSE(tool->getPopup()->isOpen());
    EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
    EXPECT_TRUE(room->arePlatesEnabled()) << "plate " << plate;
  }
  // The room reports its completion some time after the sixth cure, so the count is still 0 here
  // and must be exactly 1 after the wait.
  EXPECT_EQ(completions, 0);
  driver->advance(5);
  EXPECT_EQ(completions, 1);
}

// The cure on the vampire, and what the x-ray shows afterwards: the tract without the object.
TEST_F(P021Test, TheVampiresCureIsReportedOnceAndTheXrayFindsNothingMore) {
  Treat* room = openWith("vampire");
  P021* tool = xray(room, 1);
  ASSERT_NE(tool->getHiddenFood(), nullptr);
  // The highlight is paired with its object by tag: an object tagged 7 would have the highlight
  // tagged 107.
  EXPECT_EQ(tool->getFoodHighlight()->getTag(), tool->getHiddenFood()->getTag() + 100);
  EXPECT_EQ(tool->getXray().getParts().size(), 1u);
  cure(room, 1);
  ASSERT_TRUE(tool->getIsCompleted());
  EXPECT_TRUE(tool->getXray().getParts().empty());
  EXPECT_FALSE(tool->getWaterGun()->isEnabled());

  // The cure has left no hidden object to aim at, so the scan goes to the patient itself. The
  // picture must still show, but letting go there must open nothing.
  scanTo(room, 1, world(room->getModel()));
  EXPECT_TRUE(tool->getXray().getPicture()->isVisible());
  driver->release();
  driver->advance(1);
  EXPECT_FALSE(tool->getPopup()->isOpen());
  EXPECT_EQ(room->getLayout()->getActionByTag(P021::kRenderActionTag), nullptr);
  EXPECT_EQ(completions, 0);
}

// Only the small square at the window's centre finds the object: its edge brushing past does not.
TEST_F(P021Test, TheObjectIsFoundOnlyUnderTheWindowsCentre) {
  // With the nudge of scanTo the window really stands one unit further right: (10, -10) is tested
  // at (11, -10) and must hit, (18, 18) at (19, 18) and must miss.
  struct Case {
    engine::Vec2 off;
    bool found;
  } cases[] = {{{40, 0}, false}, {{0, -20}, false}, {{18, 18}, false}, {{10, -10}, true}, {{0, 0}, true}};
  for (const Case& c : cases) {
    Treat* room = openWith("wolf");
    P021* tool = xray(room, 1);
    scanTo(room, 1, world(tool->getHiddenFood()) + c.off);
    driver->release();
    driver->advance(2);
    EXPECT_EQ(tool->getPopup()->isOpen(), c.found) << c.off.x << ", " << c.off.y;
    // An empty scene takes the room's place, so an open close-up or a moved icon from this case
    // can't leak into the next one.
    driver->run(engine::Scene::create());
    driver->frame();
  }
}

TEST_F(P021Test, EachSpellOfTheJetMovesAFoodOnAStageAndLiftingTheFingerKeepsIt) {
  Treat* room = openWith("wolf");
  P021* tool = xray(room, 1);
  findObject(room, 1);
  ASSERT_TRUE(tool->getPopup()->isOpen());
  // A copy, so that its sprite and overlay can still be compared after the tool has dropped the
  // food. Its stage and strength stay as they were at this moment; the current ones must be read
  // from the tool's list.
  P021::Food food = tool->getFoods()[0];
  std::string first = food.sprite->getSpriteFileName();
  ASSERT_NE(first.find("_1.png"), std::string::npos);
  // Half a second wears the food down without finishing its first stage; the three longer spells
  // below then take it through one stage each.
  spray(tool, food, 30);
  const P021::Food* same = &tool->getFoods()[0];
  ASSERT_EQ(same->sprite, food.sprite);
  EXPECT_EQ(same->stage, 1);
  EXPECT_LT(same->strength, P021::kFullStrength);
  int kept = same->strength;
  driver->advance(1);
  EXPECT_EQ(tool->getFoods()[0].strength, kept) << "lifting the finger keeps the strength";
  spray(tool, food, 80);
  EXPECT_EQ(tool->getFoods()[0].stage, 2);
  // The overlay carries the picture of the stage to come: with the food at _2 it shows _3. At
  // stage 3 no picture follows, so it is hidden.
  EXPECT_NE(food.sprite->getSpriteFileName().find("_2.png"), std::string::npos);
  EXPECT_NE(food.overlay->getSpriteFileName().find("_3.png"), std::string::npos);
  spray(tool, food, 80);
  EXPECT_EQ(tool->getFoods()[0].stage, 3);
  EXPECT_FALSE(food.overlay->isVisible());
  spray(tool, food, 80);
  EXPECT_LT(tool->getFoods().size(), 4u);  // a neighbour under the jet may have gone too
  EXPECT_TRUE(std::none_of(tool->getFoods().begin(), tool->getFoods().end(),
                           [&](const P021::Food& f) { return f.sprite == food.sprite; }));
  EXPECT_FALSE(tool->getIsCompleted());
}

TEST_F(P021Test, AboveTheCeilingTheGunMovesSidewaysOnly) {
  Treat* room = openWith("wolf");
  P021* tool = xray(room, 1);
  findObject(room, 1);
  QVSprite* gun = tool->getWaterGun();
  engine::Vec2 start = world(gun);
  driver->press(start);
  driver->advance(0.3);
  // A height of 400 is still reached exactly; the second move, to 700, shows that the ceiling
  // holds y there while x keeps following the finger.
  driver->move({start.x + 60, 400});
  driver->frame();
  EXPECT_FLOAT_EQ(gun->getPositionY(), 400);
  driver->move({start.x - 40, 700});
  driver->frame();
  EXPECT_FLOAT_EQ(gun->getPositionX(), start.x - 40);
  EXPECT_FLOAT_EQ(gun->getPositionY(), 400) << "no higher than the ceiling";
  driver->release();
}

TEST_F(P021Test, ClosingTheCloseUpKeepsTheFoodsLeftForTheNextSearch) {
  Treat* room = openWith("wolf");
  P021* tool = xray(room, 1);
  findObject(room, 1);
  spray(tool, tool->getFoods()[0], 300);
  ASSERT_FALSE(tool->getFoods().empty());
  // The first spell removes one food and this shorter one wears down another, so the comparison
  // after reopening covers strengths and stages that differ from a fresh start, as well as the
  // number and order of foods.
  spray(tool, tool->getFoods()[0], 100);
  std::vector<P021::Food> left = tool->getFoods();
  ASSERT_FALSE(left.empty());
  driver->tap(world(tool->getPopup()->getLayout()->getSubNodeByKey(ToolPopup::kCloseKey)));
  driver->advance(1.5);
  EXPECT_FALSE(tool->getPopup()->isOpen());
  EXPECT_FALSE(tool->getIsCompleted());
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
  EXPECT_TRUE(room->arePlatesEnabled());

  findObject(room, 1);
  EXPECT_TRUE(tool->getPopup()->isOpen());
  ASSERT_EQ(tool->getFoods().size(), left.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_EQ(tool->getFoods()[i].sprite, left[i].sprite);
    EXPECT_EQ(tool->getFoods()[i].strength, left[i].strength);
    EXPECT_EQ(tool->getFoods()[i].stage, left[i].stage);
  }
}

// The idle gun pulses 2 s after the close-up opens and every 3 s after; firing stops the count.
TEST_F(P021Test, TheIdleGunPulsesEveryThreeSecondsUntilItFires) {
  Treat* room = openWith("wolf");
  P021* tool = xray(room, 1);
  // The steps of findObject are repeated here with a wait of one second instead of two, because
  // the frame count below must begin when the close-up opens.
  scanTo(room, 1, world(tool->getHiddenFood()));
  driver->release();
  driver->advance(1);  // the highlight blinks for a second, then the close-up opens
  QVSprite* gun = tool->getWaterGun();
  std::vector<double> pulses;
  // Seven seconds hold the pulses at 2 and 5 s and stop before the one due at 8 s. The 1.5 s gap
  // keeps the three swells of one pulse from being counted as three.
  for (int frame = 1; frame <= 60 * 7; ++frame) {
    driver->frame();
    double now = frame / 60.0;
    bool newPulse = pulses.empty() || now - pulses.back() > 1.5;  // one pulse is three swells
    if (gun->getScale() > 1.001f && newPulse) pulses.push_back(now);
  }
  ASSERT_GE(pulses.size(), 2u);
  EXPECT_NEAR(pulses[0], 2.0, 0.1);
  EXPECT_NEAR(pulses[1], 5.0, 0.1);
  driver->press(world(gun));
  // Four seconds of firing are longer than the three-second interval, so a count that kept running
  // would show up as a pulse.
  driver->advance(4);
  EXPECT_FLOAT_EQ(gun->getScale(), 1) << "no pulse while firing";
  EXPECT_EQ(tool->getTipSeconds(), 0);
  driver->release();
}

// Draws the room while the x-ray looks at the belly and the close-up while the gun fires (pictures
// under the build folder, to look at); the window must change the picture where it stands.
TEST_F(P021Test, TheRoomIsDrawnWithTheXrayOnTheBellyAndTheGunAtWork) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  // The helpers go through driver, so it must point at the drawing stage before the room is
  // opened.
  driver = &screen;
  Treat* room = openWith("vampire");
  ASSERT_NE(room, nullptr);
  driver->frame();
  engine::Image before = screen.capture();
  P021* tool = xray(room, 1);
  // Thirty units above the object is outside the small square that finds it, so the window can be
  // drawn on the belly without starting the blink.
  engine::Vec2 belly = world(tool->getHiddenFood()) + engine::Vec2{0, 30};
  scanTo(room, 1, belly);
  driver->frames(2);
  engine::Image scanning = screen.capture();
  driver->move(fingerFor(world(tool->getHiddenFood())));
  driver->frame();
  driver->move(fingerFor(world(tool->getHiddenFood())) + engine::Vec2{1, 0});
  driver->frame();
  driver->release();
  driver->advance(2);
  ASSERT_TRUE(tool->getPopup()->isOpen());
  spray(tool, tool->getFoods()[0], 100);
  driver->press(world(tool->getWaterGun()));
  driver->advance(0.5);
  engine::Image firing = screen.capture();
  driver->release();
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(scanning.saveToFile(folder + "p21-scanning.png"));
  EXPECT_TRUE(firing.saveToFile(folder + "p21-gun.png"));
  // Three bytes are compared, the colour of one pixel, leaving out the fourth.
  EXPECT_FALSE(std::equal(pixelAt(before, belly), pixelAt(before, belly) + 3, pixelAt(scanning, belly)))
      << "the x-ray changes the picture in the window";
}

}  // namespace
