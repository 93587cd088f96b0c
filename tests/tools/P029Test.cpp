/*
 * Plays the laser tool with simulated finger input and checks its two kinds of close-up: insects
 * burnt one at a time and spot pictures erased until clear. The helpers follow the course of a
 * treatment: open a room, drag the magnifier until its lens meets the mark, press the laser, then
 * move it over targets. Neither the lens nor the laser point lies under the finger, so the helpers
 * first measure that offset and then work out where the finger must go. Input goes through the
 * shared `driver`, and a pressed finger stays down from one helper to the next until something
 * releases it. The drawing cases point `driver` at a rendering stage before they open the room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "characters/DiseaseSprite.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/own/P029.h"
#include "tools/parts/PictureEraser.h"
#include "tools/parts/ToolPopup.h"

namespace {

using mibbo::testing::TreatStage;

class P029Test : public TreatStage {
 protected:
  // The cast gives null when the plate holds another tool, so a test that doubts its story asserts
  // the result before using it.
  P029* laserTool(Treat* room, int plate = 1) { return dynamic_cast<P029*>(room->getToolOnPlate(plate)); }

  // Tool 29 goes first in the story and so lands on plate 1, the default plate of laserTool; the
  // model decides whether the tool finds insects, spots or no mark at all.
  Treat* openRoom(const std::string& model) {
    writeStory({29, 1, 1, 1, 1, 1}, 1, model);
    Treat* room = open();
    driver->advance(0.2);  // the insects on the mark
    return room;
  }
  // The magnifier from its plate until its lens meets the mark; the close-up and the laser come up.
  void openCloseup(Treat* room, P029* tool) {
    // The drag ends with the finger lifted, so the laser needs a press of its own once the
    // close-up has had its 1.5 seconds to appear.
    dragLensOnto(room, tool);
    driver->advance(1.5);
  }
  // The magnifier hangs off the finger: the finger moves until the lens's corner is on the mark.
  void dragLensOnto(Treat* room, P029* tool) {
    engine::Vec2 finger = plateAt(room, 1);
    driver->press(finger);
    // The lens is measured only after the press has had time to act, because its distance from the
    // finger while held is what the next line needs.
    driver->advance(0.2);
    // Lens minus finger is the offset to keep during the drag. With the finger at (100, 50), the
    // lens at (130, 90) and the mark at (400, 300), the offset is (30, 40) and the finger must end
    // at (370, 260).
    engine::Vec2 to = world(tool->getMark()) - (world(lens(tool)) - finger);
    // Twelve equal moves with a frame after each make a gradual drag; the last factor is 12 / 12 =
    // 1, so the finger ends exactly on `to`.
    for (int i = 1; i <= 12; ++i) {
      driver->move(finger + (to - finger) * (i / 12.0f));
      driver->frame();
    }
    driver->release();
    driver->frame();
  }
  engine::Node* lens(P029* tool) { return tool->getToolLayout()->getSubNodeByKey("touchLayer"); }
  // Where the finger must be for the laser point to lie on `target` (world space).
  engine::Vec2 fingerFor(P029* tool, engine::Vec2 target) {
    // The laser point keeps a fixed offset from the layer's origin, which is where pressLaser puts
    // the finger. With the origin at (200, 100) and the point at (240, 150) the offset is (40,
    // 50), so a target at (500, 400) needs the finger at (460, 350). The point is given in
    // close-up coordinates and has to be turned into world space before the subtraction.
    engine::Node* closeup = tool->getPopup()->getLayout();
    engine::Vec2 point = closeup->convertToWorldSpace(tool->laserPointInCloseup());
    return target - (point - world(tool->getLaserLayer()));
  }
  // Pressing exactly on the layer's origin is what makes fingerFor right: a press elsewhere on the
  // laser would shift each later aim by the same distance. The finger is left down for the moves
  // that follow.
  void pressLaser(P029* tool) {
    driver->press(world(tool->getLaserLayer()));
    driver->advance(0.2);
  }
  void laserOnto(P029* tool, engine::Vec2 target) {
    driver->move(fingerFor(tool, target));
    driver->frame();
  }
  // A burnt insect can still be visible while it shrinks, so the tag is tested as well as the
  // visibility; otherwise burnInsects could aim at the same insect again.
  std::vector<QVSprite*> insectsInSight(P029* tool) {
    std::vector<QVSprite*> seen;
    for (QVSprite* insect : tool->getInsects())
      if (insect->isVisible() && insect->getTag() != P029::kBurntTag) seen.push_back(insect);
    return seen;
  }
  // Moves the laser onto insects in sight until `count` are burnt (or none is left).
  void burnInsects(P029* tool, int count) {
    // Insects hop while the laser is on its way, so a move may miss. Each pass lists the insects
    // anew and aims at the present position of the first one; the limit of 200 tries ends the loop
    // if the hits never come.
    for (int burnt = 0, tries = 0; burnt < count && tries < 200; ++tries) {
      std::vector<QVSprite*> seen = insectsInSight(tool);
      if (seen.empty()) break;
      laserOnto(tool, world(seen.front()));
      // Only a hit on the insect aimed at is counted, so the loop compares the tag right after the
      // move and before the next frame changes the scene.
      if (seen.front()->getTag() == P029::kBurntTag) ++burnt;
      driver->frame();
    }
    driver->advance(0.3);  // the burnt ones shrink and hide
  }
  // A drawing stage for the rest of the case; pictures go under the build folder, to look at.
  std::string drawOn(engine::RenderStage& screen) {
    // EXPECT is used because ASSERT macros return without a value and cannot stand in a function
    // that returns a string; the tests assert the same condition themselves before calling this.
    EXPECT_TRUE(screen.isReady());
    // From here on `driver` points at the caller's local stage, so input may be sent only while
    // that object is alive.
    driver = &screen;
    std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
    std::filesystem::create_directories(folder);
    return folder;
  }
  // Sweeps the laser point over a spot's picture, row by row.
  void sweep(P029* tool, engine::RenderTexture* picture) {
    // The rows and the points in a row lie 10 units apart, starting at the lowest x and y. Once
    // the picture is hidden the inner condition fails at once, and the remaining rows cost no
    // further moves.
    engine::Rect area = PictureEraser::worldRect(picture);
    for (float y = area.minY(); y <= area.maxY(); y += 10)
      for (float x = area.minX(); x <= area.maxX() && picture->isVisible(); x += 10) laserOnto(tool, {x, y});
  }
  void cureSpots(P029* tool) {
    pressLaser(tool);
    // One sweep may leave remains on a picture, so those still listed are swept again, up to four
    // rounds. The bound lets the test fail on its expectations instead of hanging.
    for (int round = 0; round < 4 && !tool->getSpotPictures().empty(); ++round) {
      // A copy of the list is walked, because pictures leave the tool's own list as they become
      // clear during the sweeps.
      std::vector<engine::RenderTexture*> pictures = tool->getSpotPictures();
      for (engine::RenderTexture* picture : pictures) sweep(tool, picture);
    }
    // The cure is looked at after the finger is up and two seconds have passed, which leaves time
    // for the close-up to close.
    driver->release();
    driver->advance(2);
  }
};

TEST_F(P029Test, TheInsectsOfTheMonsterAreBurntOneByOneAndTheCureIsReportedOnce) {
  Treat* room = openRoom("monster");
  P029* tool = laserTool(room);
  ASSERT_NE(tool, nullptr);
  ASSERT_NE(tool->getMark(), nullptr);
  EXPECT_FALSE(tool->isSpotMode());
  EXPECT_EQ(tool->getMark()->getBoneName(), "bug");
  // In the room the insects are skeletons hung on the mark itself; the sprites counted further
  // down belong to the close-up.
  for (QVSkeletonAnimation* insect : tool->getInsectSkeletons()) {
    ASSERT_NE(insect, nullptr);
    EXPECT_EQ(insect->getParent(), tool->getMark());
    EXPECT_EQ(insect->getAnimationName(), "idle");
  }
  openCloseup(room, tool);
  ASSERT_TRUE(tool->isCloseupOpen());
  EXPECT_FALSE(tool->getIcon()->isEnabled());
  // Five live insects and three hiding places make up the eight sprites, and just the five are in
  // sight at the start.
  EXPECT_EQ(tool->getInsects().size(), 8u);
  EXPECT_EQ(tool->getLiveInsects().size(), 5u);
  EXPECT_EQ(tool->getHidingPlaces().size(), 3u);
  EXPECT_EQ(insectsInSight(tool).size(), 5u);
  // Before the first press the laser rests at its saved position.
  EXPECT_EQ(tool->getLaserLayer()->getPosition(), tool->getLaserLayer()->getSavedPosition());

  pressLaser(tool);
  engine::Vec2 point = tool->getPopup()->getLayout()->convertToWorldSpace(tool->laserPointInCloseup());
  float away = point.distance(world(tool->getLaserLayer()));  // the finger holds the layer's corner
  EXPECT_GT(away, 40) << "the point shows beside the fingertip";
  EXPECT_LT(away, 100) << "not far above it";
  burnInsects(tool, 5);
  EXPECT_TRUE(insectsInSight(tool).empty());
  driver->release();
  driver->advance(1);  // the laser goes, the close-up closes, the cure is reported
  EXPECT_TRUE(tool->isCured());
  EXPECT_TRUE(tool->getIsCompleted());
  EXPECT_FALSE(tool->isCloseupOpen());
  EXPECT_FALSE(tool->getMark()->isVisible());
  driver->advance(1);
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
  EXPECT_TRUE(room->arePlatesEnabled());

  // Cured: the magnifier is still picked up but opens nothing any more.
  dragLensOnto(room, tool);
  driver->advance(1);
  EXPECT_FALSE(tool->isCloseupOpen());
  EXPECT_TRUE(tool->getIcon()->isEnabled());
}

TEST_F(P029Test, InsectsHopBetweenTheCandidatesPlacesAndNoPlaceIsLost) {
  Treat* room = openRoom("monster");
  P029* tool = laserTool(room);
  openCloseup(room, tool);
  // Gathers the saved positions of all the insects and sorts them, so the result does not depend
  // on who holds which place. If one at (10, 20) and one at (50, 60) swap, the sorted list stays
  // the same; a lost or doubled place would change it.
  auto places = [tool] {
    std::vector<std::pair<float, float>> all;
    for (QVSprite* one : tool->getInsects())
      all.emplace_back(one->getSavedPosition().x, one->getSavedPosition().y);
    std::sort(all.begin(), all.end());
    return all;
  };
  std::vector<std::pair<float, float>> before = places();
  // The positions are copied now, because a hop changes the saved position of the hiding place
  // itself.
  std::vector<engine::Vec2> hiding;
  for (QVSprite* place : tool->getHidingPlaces()) hiding.push_back(place->getSavedPosition());
  driver->advance(2);
  EXPECT_EQ(places(), before) << "the places are swapped, never lost or doubled";
  // One live insect that now holds a place which was hidden at the start is enough to prove a hop.
  bool hopped = false;
  for (QVSprite* insect : tool->getLiveInsects())
    hopped |= std::find(hiding.begin(), hiding.end(), insect->getSavedPosition()) != hiding.end();
  EXPECT_TRUE(hopped) << "ten hops in two seconds";
  for (QVSprite* insect : tool->getLiveInsects()) {
    // An insect still on its way may be far from its new saved position, so the distance is
    // checked only for those that have arrived.
    if (insect->getActionByTag(P029::kShuffleActionTag)) continue;  // still running
    EXPECT_LT(insect->getPosition().distance(insect->getSavedPosition()), 9) << "jitters around its place";
  }
}

TEST_F(P029Test, TheLaserBurnsByPassingOverAnInsectNotByTouchingIt) {
  Treat* room = openRoom("primitiveman");
  P029* tool = laserTool(room);
  openCloseup(room, tool);
  QVSprite* insect = insectsInSight(tool).front();
  driver->tap(world(insect));  // a tap on the insect itself misses: the laser is elsewhere
  driver->advance(0.3);
  EXPECT_NE(insect->getTag(), P029::kBurntTag);
  pressLaser(tool);
  // The insect's position is read again here, since it may have hopped after it was picked.
  laserOnto(tool, world(insect));
  EXPECT_EQ(insect->getTag(), P029::kBurntTag);
  // Both ends of the range come from separate calls, so getInsects must return a reference to one
  // container; with two copies the iterators would not belong together.
  int burnt =
      static_cast<int>(std::count_if(tool->getInsects().begin(), tool->getInsects().end(),
                                     [](QVSprite* one) { return one->getTag() == P029::kBurntTag; }));
  EXPECT_EQ(burnt, 1) << "one insect per move";
  driver->release();
}

TEST_F(P029Test, ClosingWithTwoInsectsBurntAndOpeningAgainShowsTheOtherThree) {
  Treat* room = openRoom("monster");
  P029* tool = laserTool(room);
  openCloseup(room, tool);
  pressLaser(tool);
  burnInsects(tool, 2);
  driver->release();
  driver->frame();
  EXPECT_EQ(insectsInSight(tool).size(), 3u);
  driver->tap(world(tool->getPopup()->getLayout()->getSubNodeByKey(ToolPopup::kCloseKey)));
  driver->advance(0.2);
  EXPECT_FALSE(tool->isCloseupOpen());
  EXPECT_FALSE(tool->getIsCompleted());
  driver->advance(1);  // the magnifier glides back to its plate
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_TRUE(room->arePlatesEnabled());

  openCloseup(room, tool);
  EXPECT_TRUE(tool->isCloseupOpen());
  // The burnt insects stay burnt across closing and opening: 5 - 2 = 3 remain, and burning those
  // three completes the cure.
  EXPECT_EQ(insectsInSight(tool).size(), 3u);
  pressLaser(tool);
  burnInsects(tool, 3);
  driver->release();
  driver->advance(2);
  EXPECT_TRUE(tool->getIsCompleted());
}

TEST_F(P029Test, TheWolfsSpotsAreErasedUntilClearAndTheLaserStaysLow) {
  Treat* room = openRoom("wolf");
  P029* tool = laserTool(room);
  ASSERT_TRUE(tool->isSpotMode());
  EXPECT_EQ(tool->getMark()->getBoneName(), "spot1");
  openCloseup(room, tool);
  ASSERT_EQ(tool->getSpotPictures().size(), 2u) << "two of the three spots";
  engine::RenderTexture* first = tool->getSpotPictures().front();
  EXPECT_FALSE(PictureEraser::isClear(first));

  // Resting on a spot the dot grows towards three times the brush; a move shrinks it back.
  pressLaser(tool);
  laserOnto(tool, PictureEraser::worldRect(first).origin + engine::Vec2{55, 55});
  // A full second without a move lets the dot grow; the checks accept a scale above 2.8 and up to
  // kMaxDotScale.
  driver->advance(1);
  EXPECT_GT(tool->getDotScale(), 2.8f);
  EXPECT_LE(tool->getDotScale(), P029::kMaxDotScale);
  // The aim shifts by just (-5, -5), about 7 units, and that small move is enough to bring the dot
  // back below 1.2.
  laserOnto(tool, PictureEraser::worldRect(first).origin + engine::Vec2{50, 50});
  EXPECT_LT(tool->getDotScale(), 1.2f);
  // The finger goes 400 units up from the layer, far beyond the limit, and the layer must stop at
  // kSpotLaserTop.
  driver->move(world(tool->getLaserLayer()) + engine::Vec2{0, 400});
  driver->frame();
  EXPECT_FLOAT_EQ(tool->getLaserLayer()->getPositionY(), P029::kSpotLaserTop);
  // The finger must be up here, because cureSpots begins with a press of its own.
  driver->release();
  driver->frame();

  cureSpots(tool);
  EXPECT_TRUE(tool->getSpotPictures().empty());
  EXPECT_FALSE(first->isVisible());
  EXPECT_TRUE(tool->getIsCompleted());
  EXPECT_FALSE(tool->isCloseupOpen());
}

TEST_F(P029Test, APatientWithoutInsectOrSpotBonesGetsNoMarkAndTheToolOpensNothing) {
  Treat* room = openRoom("vampire");
  P029* tool = laserTool(room);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->getMark(), nullptr);
  // With no mark there is nothing for dragLensOnto to aim at, and it would dereference a null
  // pointer; a plain drag to the left stands in for it.
  driver->drag(plateAt(room, 1), plateAt(room, 1) + engine::Vec2{-400, 0}, 0.3, 8);
  driver->advance(1);
  EXPECT_FALSE(tool->isCloseupOpen());
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
  EXPECT_TRUE(room->arePlatesEnabled());
}

// Pictures of both close-ups at work, under the build folder, to look at.
TEST_F(P029Test, TheCloseupsAreDrawnWithTheLaserAtWork) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  std::string folder = drawOn(screen);
  Treat* room = openRoom("monster");
  P029* tool = laserTool(room);
  driver->frame();
  EXPECT_TRUE(screen.capture().saveToFile(folder + "p29-monster-room.png"));
  openCloseup(room, tool);
  pressLaser(tool);
  burnInsects(tool, 1);
  // Aiming (-60, -40) away from an insect shows the laser next to it in the picture rather than on
  // top of it.
  laserOnto(tool, world(insectsInSight(tool).front()) + engine::Vec2{-60, -40});
  driver->advance(0.3);
  EXPECT_TRUE(screen.capture().saveToFile(folder + "p29-insects.png"));
  driver->release();
  driver->frame();
}

TEST_F(P029Test, TheSpotCloseupIsDrawnHalfBurnt) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  std::string folder = drawOn(screen);
  Treat* room = openRoom("wolf");
  P029* tool = laserTool(room);
  openCloseup(room, tool);
  engine::RenderTexture* first = tool->getSpotPictures().front();
  engine::Rect area = PictureEraser::worldRect(first);
  pressLaser(tool);
  // One pass along the middle row, from the left edge to the centre in steps of 8, leaves the
  // right half untouched, so the picture cannot be clear yet. For an area from x = 0 to 100 the
  // moves go to 0, 8, 16, 24, 32, 40 and 48.
  for (float x = area.minX(); x < area.midX(); x += 8) laserOnto(tool, {x, area.midY()});
  driver->advance(0.2);
  engine::Image half = screen.capture();
  EXPECT_TRUE(half.saveToFile(folder + "p29-spots.png"));
  EXPECT_FALSE(PictureEraser::isClear(first));
  driver->release();
  driver->frame();
}

}  // namespace
