/*
 * Plays the ear light through a treatment room with simulated touches: carrying the tool's icon
 * onto the patient's ear opens a close-up, and moving the light there finds hidden bacteria until
 * none is left and the tool reports its cure. A test writes a story, opens the room from it and
 * then drives the tool with the helpers, which build on one another: `cure` opens the close-up and
 * hands over to `findUntil`, which jumps the light from one hidden bacterium to the next. They
 * share the inherited `driver`; touches and animations take effect as it runs frames or seconds,
 * so the waits between a touch and its expectation matter.
 */
#include "tools/own/P003.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/parts/ToolPopup.h"

namespace {

using mibbo::testing::TreatStage;

constexpr double kPopSeconds = 0.8;    // the close-up's entrance
constexpr double kVanishSeconds = 1.8;  // "aniFind", then the wait and the pop

// Keeps no state of its own: the room, plate or tool is passed to each helper, so one test can
// work through several plates or rooms.
class P003Test : public TreatStage {
 protected:
  // Gives null when the plate holds some other tool. The helpers use the result directly, so the
  // story has to put this tool on the plate asked for.
  P003* earLight(Treat* room, int plate) { return dynamic_cast<P003*>(room->getToolOnPlate(plate)); }
  engine::Vec2 plateAt(Treat* room, int plate) { return world(room->getPlate(plate)); }

  // Brings the hot spot onto the ear; a move tests where the light was before it, so the finger
  // stirs once more at the ear.
  void openCloseUp(Treat* room, int plate) {
    P003* tool = earLight(room, plate);
    engine::Node* spot = tool->getIcon()->getChildByTag(P003::kHotSpotTag);
    driver->press(plateAt(room, plate));
    driver->advance(0.2);
    // The hot spot lies away from the icon's own position, and it is the hot spot that must reach
    // the ear. With the ear at (300, 200) and an offset of (-20, 30), the icon has to go to (320,
    // 170). The offset is measured after the press and its short wait, so it is that of the icon
    // as it is held.
    engine::Vec2 offset = world(spot) - world(tool->getIcon());
    engine::Vec2 from = world(tool->getIcon()), to = world(tool->getEarMark()) - offset;
    // Twelve equal steps cover the way, the sixth ending halfway; the thirteenth is the small stir
    // at the ear, one unit off in x and y.
    for (int i = 1; i <= 13; ++i) {
      driver->move(i <= 12 ? from + (to - from) * (i / 12.0f) : to + engine::Vec2{1, 1});
      driver->frame();
    }
    driver->release();
    // Waits out the entrance, so that a caller can take the light straight away.
    driver->advance(kPopSeconds);
  }
  // Takes the light and moves it over `to` (world) in a few steps, keeping the finger down.
  void pressAndSweep(P003* tool, engine::Vec2 to, int steps = 8) {
    // The start is read from the light itself, so a second sweep begins wherever the first one
    // left it. The finger is still down on return, and the caller has to release it before the
    // next press.
    engine::Vec2 from = world(tool->getLight());
    driver->press(from);
    driver->frame();
    for (int i = 1; i <= steps; ++i) {
      driver->move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      driver->frame();
    }
  }
  // Takes the light and puts it on `to` (world) in one move: nothing on the way is found.
  void jumpTo(P003* tool, engine::Vec2 to) {
    // One move from the light's place to the target, with a frame after each touch so that the
    // press, the move and the release are handled one after the other.
    driver->press(world(tool->getLight()));
    driver->frame();
    driver->move(to);
    driver->frame();
    driver->release();
    driver->frame();
  }
  // Gives the first bacterium still hidden in list order, or null when those left have all been
  // found. `findUntil` asks only while the hidden count is above `left`, so it gets one each time.
  QVSkeletonAnimation* firstHidden(P003* tool) {
    for (QVSkeletonAnimation* bacterium : tool->getBacteria())
      if (bacterium->getUserTag() == P003::kHidden) return bacterium;
    return nullptr;
  }
  // Counts by tag and not by list size, because a found bacterium stays in the list until it has
  // vanished.
  std::size_t hiddenCount(P003* tool) {
    auto bacteria = tool->getBacteria();
    return static_cast<std::size_t>(std::count_if(bacteria.begin(), bacteria.end(), [](auto* bacterium) {
      return bacterium->getUserTag() == P003::kHidden;
    }));
  }
  // Finds bacteria until `left` remain, and lets the found ones vanish.
  void findUntil(P003* tool, std::size_t left) {
    // Finds without waiting for the earlier ones to vanish; the wait for all of them comes once,
    // after the loop.
    while (hiddenCount(tool) > left) {
      QVSkeletonAnimation* next = firstHidden(tool);
      jumpTo(tool, world(next));
      // Besides reporting, this ends the loop: a bacterium that stayed hidden would keep the count
      // from falling and be tried again forever.
      ASSERT_NE(next->getUserTag(), P003::kHidden) << "the light stopped on it";
    }
    // Stops as soon as the list has shrunk to `left`; the limit of 300 frames turns a bacterium
    // that never vanishes into a failed assertion instead of an endless wait.
    for (int frame = 0; frame < 300 && tool->getBacteria().size() > left; ++frame) driver->frame();
    ASSERT_EQ(tool->getBacteria().size(), left) << "found bacteria vanish";
  }
  void cure(Treat* room, int plate) {
    openCloseUp(room, plate);
    P003* tool = earLight(room, plate);
    // A failed assertion here or in `findUntil` returns from that helper alone, so callers that go
    // on to other plates check `HasFatalFailure` themselves.
    ASSERT_TRUE(tool->getPopup()->isOpen()) << "plate " << plate;
    findUntil(tool, 0);
    // Leaves time for the close-up to shut and the cure to be reported, which come with a delay
    // after the last bacterium has gone.
    driver->advance(2);
  }
};

TEST_F(P003Test, SixEarLightsFindEveryBacteriumAndOpenTheCompletionCard) {
  writeStory({3, 3, 3, 3, 3, 3}, 3, "boy");
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->getTools().size(), 6u);
  for (int plate = 1; plate <= 6; ++plate) {
    cure(room, plate);
    if (HasFatalFailure()) return;
    P003* tool = earLight(room, plate);
    EXPECT_TRUE(tool->getIsCompleted()) << "plate " << plate;
    EXPECT_FALSE(tool->getPopup()->isOpen());
    EXPECT_TRUE(tool->getIcon()->isEnabled());
  }
  // The sixth cure does not count as a completion at once; it is expected within the next five
  // seconds, and exactly once.
  EXPECT_EQ(completions, 0);
  driver->advance(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(P003Test, FourOrFiveBacteriaOfTheFourColoursHideAtDistinctPlaces) {
  const std::set<std::string> colours{"bluebacteria", "greenbacteria", "orangebacteria", "redbacteria"};
  // Each model gets a story and a room of its own, so the tool places its bacteria afresh for each
  // head.
  for (const char* model : {"monsterHead", "dragon", "zombieHead"}) {
    writeStory({3, 3, 3, 3, 3, 3}, 1, model);
    Treat* room = open();
    for (int plate = 1; plate <= 6; ++plate) {
      P003* tool = earLight(room, plate);
      ASSERT_NE(tool->getEarMark(), nullptr) << model;
      const auto& placed = tool->getPlacedBacteria();
      EXPECT_TRUE(placed.size() == 4 || placed.size() == 5) << model << " " << placed.size();
      // A set drops equal pairs, so if two bacteria shared a place it would end up smaller than
      // the list; the size comparison after the loop relies on that.
      std::set<std::pair<float, float>> places;
      for (QVSkeletonAnimation* bacterium : placed) {
        places.insert({bacterium->getPositionX(), bacterium->getPositionY()});
        std::string file = bacterium->getSkeletonDataFile();
        // Cuts the folder and the extension off: for "a/b/redbacteria.json" the last slash is at 3
        // and the last dot at 15, so 15 - 3 - 1 = 11 characters are taken from position 4, giving
        // "redbacteria".
        std::string colour = file.substr(file.rfind('/') + 1, file.rfind('.') - file.rfind('/') - 1);
        EXPECT_EQ(colours.count(colour), 1u) << file;
        EXPECT_EQ(bacterium->getUserTag(), P003::kHidden);
        EXPECT_EQ(bacterium->getAnimationName(), "aniIdle");
      }
      EXPECT_EQ(places.size(), placed.size()) << "distinct places";
    }
  }
}

TEST_F(P003Test, TheLightStaysInsideTheViewAndSlidesAlongItsEdge) {
  writeStory({3, 3, 3, 3, 3, 3}, 3, "boy");
  Treat* room = open();
  P003* tool = earLight(room, 1);
  openCloseUp(room, 1);
  // The centre is a position in the same terms as the light's own `getPosition`, which it is
  // subtracted from below; the sweep further down needs world coordinates instead.
  engine::Vec2 centre = tool->getBackground()->getPosition();
  ASSERT_GT(tool->lightReach(), 100);
  struct Case {
    engine::Vec2 direction;
  };
  // The directions have length 1, the slanted one too (0.36 + 0.64 = 1), so each target lies 900
  // from the centre, far outside the view, and the result can be compared with the direction
  // itself.
  for (Case c : {Case{{1, 0}}, Case{{0, 1}}, Case{{-0.6f, -0.8f}}}) {
    pressAndSweep(tool, world(tool->getBackground()) + c.direction * 900);
    engine::Vec2 at = tool->getLight()->getPosition() - centre;
    EXPECT_NEAR(at.length(), tool->lightReach(), 1.0f) << "held, the light is a little bigger";
    // Dividing by the length leaves the bare direction. The light must stop on the edge in the
    // direction of the finger, not merely somewhere on the edge.
    EXPECT_NEAR(at.x / at.length(), c.direction.x, 0.05f);
    EXPECT_NEAR(at.y / at.length(), c.direction.y, 0.05f);
    driver->release();
    driver->advance(0.2);
  }
}

TEST_F(P003Test, TwoBacteriaUnderTheLightAreFoundOnePerMoveInPlacingOrder) {
  writeStory({3, 3, 3, 3, 3, 3}, 3, "boy");
  Treat* room = open();
  P003* tool = earLight(room, 1);
  openCloseUp(room, 1);
  // A copy in placing order, which fixes who is expected first however the tool's own lists change
  // later.
  auto placed = tool->getPlacedBacteria();
  ASSERT_GE(placed.size(), 2u);
  engine::Vec2 spot = tool->getBackground()->getPosition() + engine::Vec2{60, 0};
  placed[0]->setPosition(spot);
  // Only 5 apart, so that one place of the light covers both and the limit of one find per move is
  // what decides.
  placed[1]->setPosition(spot + engine::Vec2{5, 0});
  engine::Vec2 target = world(placed[0]);
  // The touches are written out instead of using `jumpTo`, because the finger must stay down for
  // the second move.
  driver->press(world(tool->getLight()));
  driver->frame();
  driver->move(target);
  driver->frame();
  EXPECT_EQ(placed[0]->getUserTag(), P003::kFound);
  EXPECT_EQ(placed[1]->getUserTag(), P003::kHidden) << "one per move";
  // A nudge of 2 keeps both under the light but counts as a new move, which finds the next one in
  // line.
  driver->move(target + engine::Vec2{2, 0});
  driver->frame();
  EXPECT_EQ(placed[1]->getUserTag(), P003::kFound);
  EXPECT_EQ(placed[1]->getAnimationName(), "aniFind");
  driver->release();
}

TEST_F(P003Test, TheLastBacteriumIsHintedWhileTheLightIsHeldAndTheCureFollowsItsVanishing) {
  writeStory({3, 3, 3, 3, 3, 3}, 3, "boy");
  Treat* room = open();
  P003* tool = earLight(room, 1);
  openCloseUp(room, 1);
  findUntil(tool, 1);
  // The pointer is kept because the list will be empty later, while the tag and visibility of this
  // bacterium are still to be checked.
  QVSkeletonAnimation* last = tool->getBacteria().front();
  driver->advance(0.1);
  engine::Vec2 light = world(tool->getLight());
  driver->press(light);
  driver->frame();
  EXPECT_TRUE(tool->getLastTip()->isVisible());
  // The hint need not lie exactly on the bacterium; within 100 of it is enough.
  EXPECT_LT((tool->getLastTip()->getPosition() - last->getPosition()).length(), 100);
  driver->release();
  driver->frame();
  EXPECT_FALSE(tool->getLastTip()->isVisible());

  jumpTo(tool, world(last));
  EXPECT_EQ(last->getUserTag(), P003::kFound);
  EXPECT_FALSE(tool->getLastTip()->isVisible());
  for (int frame = 0; frame < 300 && !tool->getBacteria().empty(); ++frame) driver->frame();
  ASSERT_TRUE(tool->getBacteria().empty());
  EXPECT_EQ(last->getUserTag(), P003::kGone);
  EXPECT_FALSE(last->isVisible());
  // Together with the 0.2 seconds below, this brackets the report: 1.1 seconds after the vanishing
  // the close-up is already shut but the cure is not yet reported, and at 1.3 seconds it is.
  driver->advance(1.1);
  EXPECT_FALSE(tool->getIsCompleted());
  EXPECT_FALSE(tool->getPopup()->isOpen()) << "closed 0.2 s after the last one vanished";
  driver->advance(0.2);
  EXPECT_TRUE(tool->getIsCompleted());
}

TEST_F(P003Test, ACloseUpClosedEarlyKeepsTheBacteriaLeftForTheNextLook) {
  writeStory({3, 3, 3, 3, 3, 3}, 3, "boy");
  Treat* room = open();
  P003* tool = earLight(room, 1);
  openCloseUp(room, 1);
  findUntil(tool, 2);
  driver->advance(kVanishSeconds);
  std::vector<QVSkeletonAnimation*> left = tool->getBacteria();
  ASSERT_EQ(left.size(), 2u);
  driver->tap(world(tool->getPopup()->getLayout()->getSubNodeByKey("close")));
  driver->advance(kPopSeconds);
  EXPECT_FALSE(tool->getPopup()->isOpen());
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_FALSE(tool->getIsCompleted());

  openCloseUp(room, 1);
  EXPECT_TRUE(tool->getPopup()->isOpen());
  // Compares pointers in order, so the second look must show the very same bacteria and not a
  // fresh set.
  EXPECT_EQ(tool->getBacteria(), left);
  for (QVSkeletonAnimation* bacterium : left) {
    EXPECT_EQ(bacterium->getUserTag(), P003::kHidden);
    EXPECT_TRUE(bacterium->isVisible());
  }
}

TEST_F(P003Test, ALightLetGoAwayFromTheEarGlidesBackAndAPatientWithoutAnEarHasNoMark) {
  writeStory({3, 3, 3, 3, 3, 3}, 2, "dragonBack");  // seen from the back: no ear
  Treat* room = open();
  P003* tool = earLight(room, 1);
  EXPECT_EQ(tool->getEarMark(), nullptr);
  engine::Vec2 rest = tool->getIcon()->getPosition();
  // There is no ear to aim at, so the hot spot is carried to the patient instead.
  pickAndMove(plateAt(room, 1), tool->getIcon(), tool->getIcon()->getChildByTag(P003::kHotSpotTag),
              room->getModel());
  // Either sign will do to show that the tool has left its rest: the beam is lit or the icon is
  // elsewhere. Without this, the checks after the glide would also pass for a tool that never
  // moved.
  EXPECT_TRUE(tool->getBeam()->isVisible() || tool->getIcon()->getPosition() != rest);
  driver->advance(0.4);
  EXPECT_FALSE(tool->getPopup()->isOpen());
  EXPECT_EQ(tool->getIcon()->getPosition(), rest);
  EXPECT_FALSE(tool->getBeam()->isVisible());
}

// The close-up drawn with the light over one bacterium (a picture under the build folder, to look
// at): dark away from the light, the ear's inside under it.
TEST_F(P003Test, TheDarknessShowsTheEarOnlyWhereTheLightIs) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  // The driver is exchanged before the room is opened, so that the room is built, touched and
  // drawn on the stage that can be captured.
  driver = &screen;
  writeStory({3}, 3, "boy");
  Treat* room = open();
  P003* tool = earLight(room, 1);
  openCloseUp(room, 1);
  QVSkeletonAnimation* bacterium = tool->getBacteria().front();
  engine::Vec2 centre = world(tool->getBackground());
  // Mirrors the bacterium through the centre, a little shortened to stay inside the view: one 100
  // to the right of the centre gives a point 90 to the left.
  engine::Vec2 away = centre + (centre - world(bacterium)) * 0.9f;  // the other side of the view
  // The finger stays down until after the capture, so the picture shows the light as it is held.
  pressAndSweep(tool, world(bacterium) + engine::Vec2{60, 0});
  driver->frame();
  engine::Image picture = screen.capture();
  driver->release();
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(picture.saveToFile(folder + "p03-ear.png"));
  auto brightness = [&picture](engine::Vec2 at) {
    // World y grows upwards while the picture's rows run downwards, so the row is turned round:
    // with a height of 640, y = 0 reads row 639. A pixel takes four bytes.
    std::size_t row = static_cast<std::size_t>(picture.height() - 1 - static_cast<int>(at.y));
    const std::uint8_t* p = picture.data() + (row * picture.width() + static_cast<std::size_t>(at.x)) * 4;
    // Adds the three colour bytes and leaves the fourth out, so the range is 0 to 765. The limits
    // used below, 120 and 400, are averages of 40 and about 133 per colour.
    return p[0] + p[1] + p[2];
  };
  EXPECT_LT(brightness(away), 120) << "dark away from the light";
  EXPECT_GT(brightness(world(tool->getLight())), 400) << "the ear shows under the light";
}

}  // namespace
