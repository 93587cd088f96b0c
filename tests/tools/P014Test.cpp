/*
 * Checks the brain machine, whose close-up asks the player to join three pairs of coloured points
 * with lines. openWith() sets the fixture's room and tool, and openFirstTime() taps the icon and
 * waits until the machine is on the head and the points are shown; only then can places be looked
 * up by colour and joined. A place's user tag is its colour and its tag is its number, which also
 * finds its line. The tests follow joined and dropped lines, early closing and reopening, the
 * delayed cure and the machine's height, which differs by kMachineLift between lowered and raised.
 */
#include "tools/own/P014.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "engine/render/Image.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/parts/ToolPopup.h"

namespace {

using mibbo::testing::TreatStage;

constexpr double kFirstOpenSeconds = 7;  // lowered, skeleton, close-up, six points faded in

class P014Test : public TreatStage {
 protected:
  // The brain machine on plate 1 of the given patient, thermometers on the others.
  Treat* openWith(const std::string& model) {
    writeStory({14, 1, 1, 1, 1, 1}, 3, model);
    room = open();
    tool = room ? dynamic_cast<P014*>(room->getToolOnPlate(1)) : nullptr;
    return room;
  }
  void tapTool() {
    driver->tap(plateAt(room, 1));
    driver->frame();
  }
  void openFirstTime() {
    tapTool();
    driver->advance(kFirstOpenSeconds);
  }
  // The places of a colour, in place order.
  std::vector<QVSprite*> placesOf(int colour) {
    // Places are numbered from 1, and the result keeps that order, so the first of a pair has the
    // lower number. Colours are dealt at random, hence the lookup instead of fixed numbers.
    std::vector<QVSprite*> found;
    for (int n = 1; n <= P014::kPlaceCount; ++n)
      if (tool->getPlace(n)->getUserTag() == colour) found.push_back(tool->getPlace(n));
    return found;
  }
  QVSprite* lineOf(QVSprite* place) { return tool->getLine(place->getTag()); }
  // A finger from one place's centre to a point, in ten steps; released there or kept down.
  void drawLine(QVSprite* from, engine::Vec2 to, bool lift = true) {
    engine::Vec2 start = world(from);
    driver->press(start);
    driver->frame();
    for (int i = 1; i <= 10; ++i) {
      // The last step has i = 10 and lands exactly on the target; the steps before it let the line
      // follow the finger as in a real drag.
      driver->move(start + (to - start) * (i / 10.0f));
      driver->frame();
    }
    // With lift false the finger stays down, and the caller has to release it before the next
    // touch.
    if (!lift) return;
    driver->release();
    driver->frame();
  }
  void join(int colour) {
    std::vector<QVSprite*> pair = placesOf(colour);
    // Draws from the lower-numbered place, so the partner's own line is left unused.
    drawLine(pair[0], world(pair[1]));
  }
  void tapClose() {
    driver->tap(world(tool->getPuzzle()->getLayout()->getSubNodeByKey("close")));
    driver->frame();
  }
  float machineY() { return tool->getMachine()->getPositionY(); }

  Treat* room = nullptr;
  P014* tool = nullptr;
};

// Combines the fixture with a parameter, so GetParam() supplies the patient and the test runs once
// for each name listed in the instantiation.
class P014OnItsPatients : public P014Test, public ::testing::WithParamInterface<const char*> {};

// The stories put the brain machine on these three heads.
TEST_P(P014OnItsPatients, ThreeJoinedPairsCureThePatient) {
  ASSERT_NE(openWith(GetParam()), nullptr);
  ASSERT_NE(tool, nullptr);
  ASSERT_FALSE(tool->getHeadMark()->isVisible());
  openFirstTime();
  QVSkeletonAnimation* machine = tool->getMachine();
  ASSERT_NE(machine, nullptr) << "the picture became the skeleton on the head";
  EXPECT_FALSE(tool->getMachinePicture()->isVisible());
  EXPECT_TRUE(tool->getHeadMark()->isVisible());
  EXPECT_EQ(machine->getAnimationName(), "aniIdle");
  EXPECT_EQ(machine->getPositionX(), tool->getHeadMark()->getPositionX());
  ASSERT_TRUE(tool->getPuzzle()->isOpen());
  ASSERT_EQ(tool->getPoints().size(), 6u);
  for (const auto& point : tool->getPoints()) EXPECT_TRUE(point->isVisible());
  // Taken while the machine sits on the head, as the base for checking how far it rises after the
  // cure.
  float lowered = machineY();

  join(1);
  join(2);
  EXPECT_FALSE(tool->getIsCompleted());
  join(3);
  EXPECT_FALSE(tool->getIsCompleted()) << "the cure waits for the magic";
  // The third pair only starts the ending; completion, the closing of the close-up and the hiding
  // of the head mark follow about a second later.
  driver->advance(1.1);
  EXPECT_TRUE(tool->getIsCompleted());
  EXPECT_FALSE(tool->getPuzzle()->isOpen());
  EXPECT_FALSE(tool->getHeadMark()->isVisible());
  driver->advance(1.5);
  EXPECT_FLOAT_EQ(machineY(), lowered + P014::kMachineLift);
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_TRUE(room->arePlatesEnabled());
}

INSTANTIATE_TEST_SUITE_P(Stories, P014OnItsPatients, ::testing::Values("monsterHead", "zombieHead", "boy"));

// Random colouring, over many close-ups: three pairs, six places, no pair side by side.
TEST_F(P014Test, ThePointsOfAColourAreNeverNeighboursOnTheRing) {
  // The colouring is random, so one good layout proves little; each round opens a new room and
  // gets a new one.
  for (int round = 0; round < 12; ++round) {
    ASSERT_NE(openWith("boy"), nullptr);
    openFirstTime();
    for (int colour = 1; colour <= P014::kColourCount; ++colour) {
      std::vector<QVSprite*> pair = placesOf(colour);
      ASSERT_EQ(pair.size(), 2u) << "colour " << colour;
      // placesOf() keeps place order, so the gap is positive. On a ring of six, neighbours differ
      // by 1, or by 5 where the ring closes: places 1 and 6 have gap 5 and would fail, while 2 and
      // 4 have gap 2 and pass.
      int gap = pair[1]->getTag() - pair[0]->getTag();
      EXPECT_TRUE(gap != 1 && gap != P014::kPlaceCount - 1) << "places " << pair[0]->getTag() << ", "
                                                            << pair[1]->getTag();
      for (QVSprite* place : pair) EXPECT_NE(lineOf(place), nullptr);
    }
  }
}

TEST_F(P014Test, ALineFollowsTheFingerFromItsPlaceAndFadesWhenDroppedAnywhereButItsPartner) {
  ASSERT_NE(openWith("monsterHead"), nullptr);
  openFirstTime();
  QVSprite* start = placesOf(1)[0];
  QVSprite* line = lineOf(start);
  engine::Vec2 anchor = line->getPosition();
  QVSprite* stranger = placesOf(2)[0];
  // The finger is kept down so that the line can be measured while it is still being drawn.
  drawLine(start, world(stranger), false);
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->getPosition(), anchor) << "the start never moves";
  engine::Vec2 reach = stranger->getPosition() - anchor;
  // The line is a picture stretched along its length, so its horizontal scale times kLineUnit must
  // equal the distance from its start to the finger.
  EXPECT_NEAR(line->getScaleX() * P014::kLineUnit, std::hypot(reach.x, reach.y), 0.5);
  EXPECT_GT(line->getOpacity(), 200);
  driver->release();
  driver->advance(0.6);
  EXPECT_FALSE(tool->isPointOfTypeFinished(1)) << "another colour joins nothing";
  EXPECT_FALSE(tool->isPointOfTypeFinished(2));
  // A dropped line must be ready for another try: still enabled, faded out and back at scale 1.
  EXPECT_TRUE(line->isEnabled());
  EXPECT_EQ(line->getOpacity(), 0);
  EXPECT_FLOAT_EQ(line->getScaleX(), 1);

  drawLine(start, world(start) + engine::Vec2{0, -90});  // towards the middle, on nothing
  driver->advance(0.6);
  EXPECT_FALSE(tool->isPointOfTypeFinished(1));
  join(1);
  EXPECT_TRUE(tool->isPointOfTypeFinished(1));
  // Disabling the line is what stops a later touch from redrawing it.
  EXPECT_FALSE(line->isEnabled()) << "a joined line stays drawn";
  EXPECT_EQ(line->getOpacity(), 255);
  for (QVSprite* place : placesOf(1)) EXPECT_EQ(place->getOpacity(), 255) << "the partner stops blinking";
}

TEST_F(P014Test, ClosingEarlyKeepsTheJoinedPairForTheNextOpening) {
  ASSERT_NE(openWith("zombieHead"), nullptr);
  openFirstTime();
  join(2);
  float lowered = machineY();
  std::vector<int> colours;
  // The colours are stored so that the reopened puzzle can be compared with them; place n is kept
  // at index n - 1.
  for (int n = 1; n <= P014::kPlaceCount; ++n) colours.push_back(static_cast<int>(tool->getPlace(n)->getUserTag()));
  tapClose();
  EXPECT_FALSE(tool->getPuzzle()->isOpen());
  EXPECT_FALSE(room->arePlatesEnabled()) << "shut until the icon is back";
  driver->advance(1.2);
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_FLOAT_EQ(machineY(), lowered + P014::kMachineLift);
  EXPECT_FALSE(tool->getIsCompleted());

  tapTool();
  // Reopening needs far less time than the first opening, since the machine and the points exist
  // already and only the lowering has to play.
  driver->advance(1.5);
  EXPECT_FLOAT_EQ(machineY(), lowered) << "down onto the head again";
  ASSERT_TRUE(tool->getPuzzle()->isOpen());
  for (int n = 1; n <= P014::kPlaceCount; ++n)
    EXPECT_EQ(tool->getPlace(n)->getUserTag(), colours[static_cast<std::size_t>(n - 1)]) << "the same puzzle";
  EXPECT_TRUE(tool->isPointOfTypeFinished(2));
  QVSprite* joined = lineOf(placesOf(2)[0]);
  EXPECT_TRUE(joined->isVisible());
  float length = joined->getScaleX();
  // An undrawn line has scale 1, so a value above 5 shows that the joined line kept its stretched
  // length.
  EXPECT_GT(length, 5);
  // The dialog enables its content again on opening; the joined line still stays as it is.
  drawLine(placesOf(2)[0], world(placesOf(2)[0]) + engine::Vec2{0, -80});
  driver->advance(0.6);
  EXPECT_TRUE(joined->isVisible());
  EXPECT_FLOAT_EQ(joined->getScaleX(), length);
  EXPECT_EQ(joined->getOpacity(), 255);
  join(1);
  join(3);
  driver->advance(1.1);
  EXPECT_TRUE(tool->getIsCompleted());
}

// The third pair shuts the close button; a second line of a joined colour joins nothing again.
TEST_F(P014Test, TheThirdPairShutsTheCloseButtonAndTheCureIsReportedOnce) {
  ASSERT_NE(openWith("boy"), nullptr);
  openFirstTime();
  join(1);
  join(2);
  join(3);
  // Tapped in the short time between the third pair and the cure, when the close-up is still open
  // but must not be closed by hand.
  tapClose();
  EXPECT_TRUE(tool->getPuzzle()->isOpen()) << "the close button no longer answers";
  std::vector<QVSprite*> pair = placesOf(3);
  // join() drew from the first place, so the second place's line is untouched and still enabled.
  // Drawing it back to its partner must leave it hidden and must not disturb the cure that is
  // under way.
  QVSprite* second = lineOf(pair[1]);
  drawLine(pair[1], world(pair[0]));
  EXPECT_TRUE(second->isEnabled());
  EXPECT_FALSE(second->isVisible());
  driver->advance(1.1);
  EXPECT_TRUE(tool->getIsCompleted());
  EXPECT_FALSE(tool->getPuzzle()->isOpen());

  // After the cure a tap only lowers the machine and raises it again.
  driver->advance(2);
  float raised = machineY();
  tapTool();
  driver->advance(0.6);
  // Compared with the raised height, the machine must be lower by exactly one lift, and the plates
  // stay shut until it is up again.
  EXPECT_FLOAT_EQ(machineY(), raised - P014::kMachineLift);
  EXPECT_FALSE(room->arePlatesEnabled());
  EXPECT_FALSE(tool->getPuzzle()->isOpen());
  driver->advance(2.5);
  EXPECT_FLOAT_EQ(machineY(), raised);
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_TRUE(tool->getIcon()->isEnabled());
}

TEST_F(P014Test, TheHintArrowPointsOnlyAtColoursStillToJoin) {
  ASSERT_NE(openWith("monsterHead"), nullptr);
  openFirstTime();
  join(1);
  join(3);
  std::vector<QVSprite*> open = placesOf(2);
  int shown = 0;
  // Looks every quarter of a second for 15 seconds in all, because the arrow comes and goes;
  // moments when it is hidden are skipped.
  for (int step = 0; step < 60; ++step) {
    driver->advance(0.25);
    QVSprite* arrow = tool->getTipArrow();
    if (!arrow->isVisible()) continue;
    ++shown;
    // The arrow stands 40 units right of and above the place it points at, so this offset is taken
    // off before comparing.
    engine::Vec2 at = arrow->getPosition() - engine::Vec2{40, 40};
    EXPECT_TRUE(at == open[0]->getPosition() || at == open[1]->getPosition());
  }
  // Makes sure that the arrow was seen at least once, as the loop alone would pass without it.
  EXPECT_GT(shown, 0);
}

// The close-up drawn with a line on its way, to look at; the line changes the picture where it runs.
TEST_F(P014Test, TheCloseUpIsDrawnWithALineBeingDrawn) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  ASSERT_NE(openWith("boy"), nullptr);
  openFirstTime();
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  engine::Image before = screen.capture();
  join(1);
  std::vector<QVSprite*> pair = placesOf(2);
  engine::Vec2 from = world(pair[0]), to = world(pair[1]);
  // The line stops at 60 percent of the way to its partner, so the release further down joins
  // nothing and colour 2 has to be joined again.
  drawLine(pair[0], from + (to - from) * 0.6f, false);
  driver->frame();
  engine::Image during = screen.capture();
  EXPECT_TRUE(during.saveToFile(folder + "p14-puzzle.png"));
  driver->release();
  join(2);
  join(3);
  driver->advance(1.75);  // cured, the close-up gone, the machine still on the head
  EXPECT_TRUE(screen.capture().saveToFile(folder + "p14-cured.png"));
  // Lies at 30 percent of the way, halfway along the drawn part of the line and clear of both its
  // ends.
  engine::Vec2 mid = from + (to - from) * 0.3f;
  auto pixel = [](const engine::Image& image, engine::Vec2 at) {
    // World y grows upwards while image rows run from the top, so the row is flipped: y = 0 is the
    // last row, height - 1. Each pixel takes four bytes.
    std::size_t row = static_cast<std::size_t>(image.height() - 1 - static_cast<int>(at.y));
    return image.data() + (row * image.width() + static_cast<std::size_t>(at.x)) * 4;
  };
  // Compares the first three bytes of the pixel and leaves out the fourth; one differing byte is
  // enough to pass.
  EXPECT_FALSE(std::equal(pixel(before, mid), pixel(before, mid) + 3, pixel(during, mid)));
}

}  // namespace
