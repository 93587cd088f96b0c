/*
 * Plays the whole treatment of a broken leg with the x-ray tool: its window is moved over the
 * patient until it finds the break, the bone pieces are dragged to their places in a close-up, a
 * dressing is picked from a list and later cut off. Each step opens the next, so the helpers have
 * to run in that order, with waits between them for the dialogs to close and open. Other tests
 * leave that path: a search that finds nothing, a close-up shut early, a tap on the dressing too
 * soon, or a patient with no break. One test writes its own layout to get several limbs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/own/P020.h"
#include "tools/parts/ToolItemPopup.h"

namespace {

using mibbo::testing::TreatStage;

constexpr engine::Vec2 kHeldOffset{-100, 60};  // the icon's place from the finger

// The helpers follow the treatment step by step, and cure() chains them for one plate. Some ASSERT
// checks stand inside helpers; a failure there ends only the helper, and the test itself goes on.
class P020Test : public TreatStage {
 protected:
  Treat* openBoyLeg(const std::vector<int>& tools = {20, 20, 20, 20, 20, 20}) {
    writeStory(tools, 2, "boyLeg");
    return open();
  }
  // Alpha of a picture's pixel at a point of its own space (one unit per pixel).
  static int alphaAt(const engine::Image& image, engine::Vec2 at) { return pixelAt(image, at)[3]; }
  P020* xray(Treat* room, int plate) { return dynamic_cast<P020*>(room->getToolOnPlate(plate)); }
  engine::Vec2 plateAt(Treat* room, int plate) { return world(room->getPlate(plate)); }

  // Picks the x-ray up and moves it in `steps` moves until its window stands on `target` (world),
  // then nudges it there once (each move tests where the window stood before it).
  void scanTo(Treat* room, int plate, engine::Vec2 target, int steps = 12) {
    // The window hangs at kHeldOffset from the finger, so the finger goes to the target minus that
    // offset. For a target at (500, 400) it ends at (600, 340).
    engine::Vec2 from = plateAt(room, plate), to = target - kHeldOffset;
    driver->press(from);
    driver->advance(0.2);
    // The path is cut into equal steps with a frame after each, so the window passes over what
    // lies between the plate and the target and may meet a highlight there.
    for (int i = 1; i <= steps; ++i) {
      driver->move(from + (to - from) * (static_cast<float>(i) / steps));
      driver->frame();
    }
    driver->move(to + engine::Vec2{1, 0});
    driver->frame();
  }
  // Finds the break and waits for the bone close-up.
  void findBreak(Treat* room, int plate) {
    // The highlight is looked up again for each search, because a different limb or break may be
    // the one to find on another plate.
    scanTo(room, plate, world(xray(room, plate)->getBreakHighlight()));
    driver->release();
    driver->advance(2);
  }
  // Drags the piece to `to` (world), then nudges it once more there, and lets go.
  void dragPiece(QVSprite* piece, engine::Vec2 to) {
    engine::Vec2 from = world(piece);
    driver->press(from);
    driver->frame();
    for (int i = 1; i <= 8; ++i) {
      driver->move(from + (to - from) * (i / 8.0f));
      driver->frame();
    }
    // Without this last move of one unit the drop could be judged by where the piece stood a step
    // earlier, short of its place.
    driver->move(to + engine::Vec2{1, 0});
    driver->frame();
    driver->release();
    driver->frame();
  }
  void setBone(P020* tool, int pieces = P020::kPieceCount) {
    ASSERT_NE(tool->getBoneDialog(), nullptr);
    // Pieces and places are numbered from 1, and piece i belongs to place i. A smaller count
    // leaves the bone unfinished and the close-up open.
    for (int i = 1; i <= pieces; ++i) {
      dragPiece(tool->getPiece(i), world(tool->getPlace(i)));
      // Gives the piece time to snap into place before the next one is taken.
      driver->advance(0.4);
    }
  }
  void chooseDressing(P020* tool, int item) {
    ASSERT_NE(tool->getDressingDialog(), nullptr);
    QVLayerJson* list = tool->getDressingDialog()->getLayout();
    // The number in the node's key is also the number in the dressing's picture, so item 7 shows
    // item01_7.png on the leg.
    driver->tap(world(list->getSubNodeByKey("item01_" + std::to_string(item))));
    driver->advance(0.2);
  }
  void tapDressing(P020* tool) {
    driver->tap(world(tool->getDressingMark()));
    driver->frame();
  }
  // Hides the inherited helper of the same name, since an x-ray needs its own steps. The last wait
  // of 3 s covers the 1.7 s between the cut and the report.
  void cure(Treat* room, int plate) {
    P020* tool = xray(room, plate);
    findBreak(room, plate);
    setBone(tool);
    driver->advance(2.5);  // the close-up closes, the list opens
    chooseDressing(tool, 7);
    // A tap before this time has passed would do nothing, and the tool would stay dressed.
    driver->advance(P020::kDressingSeconds);
    tapDressing(tool);
    driver->advance(3);
  }
};

TEST_F(P020Test, SixXraysSetTheBoysLegAndOpenTheCompletionCard) {
  Treat* room = openBoyLeg();
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->getTools().size(), 6u);
  for (int plate = 1; plate <= 6; ++plate) {
    cure(room, plate);
    P020* tool = xray(room, plate);
    EXPECT_EQ(tool->getStage(), P020::kCured) << "plate " << plate;
    EXPECT_TRUE(tool->getIsCompleted()) << "plate " << plate;
    EXPECT_EQ(tool->getDressing()->getSpriteFileName(), "game/treat/dressing/item01_7.png");
    EXPECT_EQ(tool->getBrokenLimb()->getSpriteFileName(), "game/treat/xray/legbone_good.png");
    EXPECT_FALSE(tool->getDressingMark()->isVisible());
    EXPECT_TRUE(room->arePlatesEnabled()) << "plate " << plate;
  }
  // All six tools are cured here and the completion has still not been counted; it follows within
  // the next 5 s.
  EXPECT_EQ(completions, 0);  // the finishing sequence takes its time
  driver->advance(5);
  EXPECT_EQ(completions, 1);
}

// The one limb of the boy's x-ray shows one of three breaks, and that break's highlight is the one
// the window must find.
TEST_F(P020Test, TheLimbShowsOneOfThreeBreaksWithItsOwnHighlight) {
  Treat* room = openBoyLeg();
  for (int plate = 1; plate <= 6; ++plate) {
    P020* tool = xray(room, plate);
    ASSERT_EQ(tool->getLimbs().size(), 1u);
    QVSprite* limb = tool->getBrokenLimb();
    ASSERT_NE(limb, nullptr);
    // The limb's user tag holds the number of the break. It picks both the picture and the
    // highlight: with 2, the limb shows legbone_2.png and the highlight has the tag 402.
    int n = static_cast<int>(limb->getUserTag());
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 3);
    EXPECT_EQ(limb->getSpriteFileName(), "game/treat/xray/legbone_" + std::to_string(n) + ".png");
    ASSERT_NE(tool->getBreakHighlight(), nullptr);
    EXPECT_EQ(tool->getBreakHighlight()->getTag(), 400 + n);
    EXPECT_EQ(tool->getBreakHighlight()->getParent(), room->getModel());
    EXPECT_FALSE(limb->isVisible()) << "drawn by the x-ray only";
  }
}

// An x-ray layout of the boy with three legs' bones: each limb 301 ... 303 with its highlight
// 401 ... 403, the flesh, the window, and no close-up.
void writeThreeLimbLayout(const std::string& folder) {
  // Builds one image node as JSON text. The visible key is written only for hidden nodes; the
  // others leave it out and rely on the default.
  auto image = [](const char* name, const char* file, int tag, int x, int y, bool visible) {
    return std::string(R"({"children":[],"classname":"ImageView","options":{"classname":"ImageView",)") +
           R"("anchorPointX":0.5,"anchorPointY":0.5,"fileNameData":{"path":")" + file + R"("},"name":")" +
           name + R"(","tag":)" + std::to_string(tag) + R"(,"x":)" + std::to_string(x) + R"(,"y":)" +
           std::to_string(y) + (visible ? "" : R"(,"visible":false)") + "}}";
  };
  std::string bone = image("flesh", "game/treat/xray/flesh.png", 201, 210, 300, true);
  // The limbs stand at x = 160, 260 and 360, all at y = 290. Each highlight lies exactly on its
  // limb and starts hidden, with a tag 100 higher than the limb's.
  for (int i = 1; i <= 3; ++i) {
    std::string n = std::to_string(i);
    bone +=
        "," + image(("limb" + n).c_str(), "game/treat/xray/legbone_1.png", 300 + i, 60 + 100 * i, 290, true);
    bone +=
        "," + image(("light" + n).c_str(), "game/treat/xray/break.png", 400 + i, 60 + 100 * i, 290, false);
  }
  bone += "," + image("mask", "game/treat/xray/window.png", 4553, 210, 300, true);
  std::string bandages;
  // Every entry starts with a comma because the bandages follow the bone panel in the root's list
  // of children.
  for (int i = 1; i <= 3; ++i)
    bandages += "," + image(("bandage0" + std::to_string(i)).c_str(), "game/treat/dressing/item01_1.png", 0,
                            120, 120, false);
  // The path is joined as plain text, so the folder has to end with a slash.
  std::filesystem::create_directories(folder + "game/json");
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk when the function returns.
  std::ofstream(folder + "game/json/p20_boyLeg.json")
      << R"({"widgetTree":{"classname":"Panel","options":{"classname":"Panel","name":"root",)"
      << R"("anchorPointX":0.5,"anchorPointY":0.5,"width":1024,"height":768,"x":512,"y":384},)"
      << R"("children":[{"classname":"Panel","options":{"classname":"Panel","name":"bone","width":420,)"
      << R"("height":600,"x":0,"y":0,"visible":false},"children":[)" << bone << "]}" << bandages << "]}}";
}

// With several limbs one is broken: the others show healthy bones, and only the broken one's
// highlight (its tag + 100) opens the close-up.
TEST_F(P020Test, OfThreeLimbsOneIsBrokenAndOnlyItsHighlightFindsIt) {
  writeStory({20, 20, 20, 20, 20, 20}, 2, "boyLeg");
  // The layout has to be written before open(), which is when the tools are built from it.
  writeThreeLimbLayout(settings.folder().path() + "/");
  Treat* room = open();
  for (int plate = 1; plate <= 6; ++plate) {
    P020* tool = xray(room, plate);
    ASSERT_EQ(tool->getLimbs().size(), 3u);
    QVSprite* broken = tool->getBrokenLimb();
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(tool->getBreakHighlight()->getTag(), broken->getTag() + 100);
    for (QVSprite* limb : tool->getLimbs()) {
      // The layout gives all three limbs legbone_1.png, so the healthy ones show legbone_good.png
      // only if the tool has changed them.
      std::string expected = limb == broken ? "legbone_1.png" : "legbone_good.png";
      EXPECT_NE(limb->getSpriteFileName().find(expected), std::string::npos) << limb->getTag();
    }
  }
  P020* tool = xray(room, 1);
  // Takes the second limb when the first is the broken one, and otherwise the first, so the choice
  // is a healthy limb whichever was broken.
  QVSprite* healthy = tool->getLimbs()[tool->getLimbs()[0] == tool->getBrokenLimb() ? 1 : 0];
  // Down onto the healthy bone from above, so the window crosses no other highlight (all at one height).
  engine::Vec2 above = world(healthy) + engine::Vec2{0, 250} - kHeldOffset;
  driver->press(plateAt(room, 1));
  driver->advance(0.2);
  // Twelve moves in two halves: 1 to 6 lead from the plate to the point above the bone, 7 to 12
  // straight down onto it. The fraction starts again in the second half, so move 3 is halfway up
  // and move 9 is halfway down.
  for (int i = 1; i <= 12; ++i) {
    engine::Vec2 from = i <= 6 ? plateAt(room, 1) : above;
    engine::Vec2 to = i <= 6 ? above : world(healthy) - kHeldOffset;
    driver->move(from + (to - from) * ((i - 1) % 6 + 1) / 6.0f);
    driver->frame();
  }
  driver->move(world(healthy) - kHeldOffset + engine::Vec2{1, 0});
  driver->frame();
  // Proves that the window really reached the bone; otherwise the missing close-up below would say
  // nothing about healthy bones.
  EXPECT_TRUE(PBase::touching(tool->getHotSpot(), healthy)) << "the window is on the healthy bone";
  driver->release();
  driver->advance(2);
  EXPECT_EQ(tool->getBoneDialog(), nullptr) << "a healthy bone is nothing to mend";
  // The same tool then finds the real break, so the failed try has not used up the search.
  findBreak(room, 1);
  ASSERT_NE(tool->getBoneDialog(), nullptr);
  EXPECT_TRUE(tool->getBoneDialog()->isOpen());
}

// Only the window shows the x-ray: the picture is transparent outside it, and the window goes
// where the tool goes.
TEST_F(P020Test, TheXrayPictureIsSeenThroughTheWindowOnlyAndFollowsTheTool) {
  Treat* room = openBoyLeg();
  P020* tool = xray(room, 1);
  // Kept as a reference, so the checks below read the tool's current picture and not an earlier
  // state.
  const XrayWindow& window = tool->getXray();
  engine::Vec2 leg = world(tool->getBrokenLimb());
  // Turns a world point into a point of the x-ray picture, where its alpha can be read.
  auto pictureSpot = [&](engine::Vec2 at) { return window.toLayer(at); };
  // The window stays 150 units away from the break, so the tool goes on searching and no close-up
  // gets in the way.
  scanTo(room, 1, leg + engine::Vec2{0, 150});  // above the break, on the thigh
  EXPECT_TRUE(window.getPicture()->isVisible());
  EXPECT_TRUE(tool->getWindowMarker()->isVisible());
  // The picture is redrawn by an action on the room's layout. It exists while the tool is scanning
  // and has to be gone once the tool is back, as checked at the end.
  EXPECT_NE(room->getLayout()->getActionByTag(P020::kRenderActionTag), nullptr);
  engine::Image seen = window.getPicture()->newImage();
  EXPECT_GT(alphaAt(seen, pictureSpot(leg + engine::Vec2{0, 150})), 200) << "inside the window";
  EXPECT_EQ(alphaAt(seen, pictureSpot(leg + engine::Vec2{0, -150})), 0) << "outside the window";
  EXPECT_EQ(alphaAt(seen, {2, 2}), 0);

  driver->move(leg + engine::Vec2{0, -150} - kHeldOffset);
  // The picture needs frames to be drawn again at the window's new place before it is read.
  driver->frames(2);
  seen = window.getPicture()->newImage();
  EXPECT_EQ(alphaAt(seen, pictureSpot(leg + engine::Vec2{0, 150})), 0) << "the window has gone";
  EXPECT_GT(alphaAt(seen, pictureSpot(leg + engine::Vec2{0, -150})), 200);
  EXPECT_EQ(tool->getStage(), P020::kSearching);

  driver->release();
  driver->advance(0.5);
  EXPECT_FALSE(window.getPicture()->isVisible());
  EXPECT_FALSE(tool->getWindowMarker()->isVisible());
  EXPECT_EQ(room->getLayout()->getActionByTag(P020::kRenderActionTag), nullptr);
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_EQ(tool->getBoneDialog(), nullptr) << "nothing found, nothing opened";
}

TEST_F(P020Test, APieceSnapsOnlyCloseToItsPlaceAndThenStaysThere) {
  Treat* room = openBoyLeg();
  P020* tool = xray(room, 1);
  findBreak(room, 1);
  ASSERT_NE(tool->getBoneDialog(), nullptr);
  ASSERT_TRUE(tool->getBoneDialog()->isOpen());
  QVSprite* piece = tool->getPiece(2);
  engine::Vec2 tray = piece->getPosition();
  engine::Vec2 place = world(tool->getPlace(2));

  // The drag ends one unit further right, so the finger lets go 26 units away here and 16 units
  // away in the second try. The snapping distance lies between the two.
  dragPiece(piece, place + engine::Vec2{25, 0});
  driver->advance(0.4);
  EXPECT_EQ(piece->getPosition(), tray) << "25 units away it glides back";
  EXPECT_TRUE(piece->isEnabled());
  EXPECT_EQ(tool->getPlacedCount(), 0);

  dragPiece(piece, place + engine::Vec2{15, 0});
  driver->advance(0.4);
  EXPECT_EQ(piece->getPosition(), tool->getPlace(2)->getPosition()) << "15 units away it snaps";
  EXPECT_FALSE(piece->isEnabled());
  EXPECT_EQ(tool->getPlacedCount(), 1);
  // A placed piece is disabled, so the finger passes over it without taking it along.
  dragPiece(piece, place + engine::Vec2{0, -200});
  EXPECT_EQ(piece->getPosition(), tool->getPlace(2)->getPosition()) << "a placed piece stays";
}

TEST_F(P020Test, ClosingTheCloseUpEarlyStartsTheSearchOverWithFreshPieces) {
  Treat* room = openBoyLeg();
  P020* tool = xray(room, 1);
  findBreak(room, 1);
  // Three pieces are placed so that the early closing has some progress to throw away.
  setBone(tool, 3);
  ASSERT_EQ(tool->getPlacedCount(), 3);
  ToolPopup* dialog = tool->getBoneDialog();
  driver->tap(world(dialog->getLayout()->getSubNodeByKey(ToolPopup::kCloseKey)));
  driver->advance(1.5);
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_EQ(tool->getStage(), P020::kSearching);
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition()) << "back on its plate";
  EXPECT_TRUE(room->arePlatesEnabled());

  // The break can be found again after an early closing, and the same dialog object opens a second
  // time.
  findBreak(room, 1);
  EXPECT_TRUE(dialog->isOpen());
  EXPECT_EQ(tool->getPlacedCount(), 0);
  // Checks all the pieces, including the three that had been placed: each must be movable again
  // and away from its place.
  for (int i = 1; i <= P020::kPieceCount; ++i) {
    EXPECT_TRUE(tool->getPiece(i)->isEnabled()) << "piece " << i;
    EXPECT_NE(tool->getPiece(i)->getPosition(), tool->getPlace(i)->getPosition()) << "piece " << i;
  }
  // A full set after the restart leads on to the dressings, so the earlier pieces were neither
  // counted twice nor lost.
  setBone(tool);
  driver->advance(2.5);
  EXPECT_EQ(tool->getStage(), P020::kBoneSet);
  EXPECT_NE(tool->getDressingDialog(), nullptr);
}

// The dressing waits 5 seconds before it can be cut; the cut reports the cure 1.7 seconds later,
// and only once.
TEST_F(P020Test, TheDressingIsCutOffOnlyAfterItsTimeAndTheCureIsReportedOnce) {
  Treat* room = openBoyLeg();
  P020* tool = xray(room, 1);
  findBreak(room, 1);
  setBone(tool);
  driver->advance(2.5);
  chooseDressing(tool, 7);
  EXPECT_EQ(tool->getStage(), P020::kDressed);
  EXPECT_EQ(tool->getDressing()->getSpriteFileName(), "game/treat/dressing/item01_7.png");
  EXPECT_TRUE(tool->getDressingMark()->isVisible());
  // About 2 s of the 5 s have passed at the first tap. The further 3.5 s bring it past the limit,
  // so the second tap may cut.
  driver->advance(2);
  tapDressing(tool);
  EXPECT_FALSE(tool->getScissors()->isVisible()) << "too early";
  EXPECT_FALSE(tool->getDressingOutline()->isVisible());
  driver->advance(3.5);
  EXPECT_TRUE(tool->getDressingOutline()->isVisible()) << "the outline pulses";
  tapDressing(tool);
  EXPECT_TRUE(tool->getScissors()->isVisible());
  // 1.6 s lies just before the report at 1.7 s, and the next 0.2 s take the time past it.
  driver->advance(1.6);
  EXPECT_FALSE(tool->getIsCompleted());
  driver->advance(0.2);
  EXPECT_TRUE(tool->getIsCompleted());
  EXPECT_EQ(tool->getStage(), P020::kCured);
  // A tap after the cure must not bring the scissors back or change the stage.
  tapDressing(tool);
  driver->advance(3);
  EXPECT_EQ(tool->getStage(), P020::kCured);
  EXPECT_FALSE(tool->getScissors()->isVisible());
}

// A patient without an x-ray layout of its own: the tool rests and scans, but finds nothing.
TEST_F(P020Test, APatientWithoutAnXrayLayoutGivesNothingToFind) {
  writeStory({20, 20, 20, 20, 20, 20}, 1, "vampire");
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  P020* tool = xray(room, 1);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->getBrokenLimb(), nullptr);
  EXPECT_EQ(tool->getDressingMark(), nullptr);
  // The scan goes over the middle of the patient, so the empty result does not come from a window
  // that stayed beside it.
  scanTo(room, 1, world(room->getModel()));
  driver->release();
  driver->advance(2);
  EXPECT_EQ(tool->getBoneDialog(), nullptr);
  EXPECT_EQ(tool->getStage(), P020::kSearching);
  EXPECT_TRUE(room->arePlatesEnabled());
}

// Draws the room while the x-ray looks at the leg, the bone close-up and the dressing (pictures
// under the build folder, to look at); the window must change the picture where it stands.
TEST_F(P020Test, TheRoomIsDrawnWithTheXrayWindowOnTheLeg) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  Treat* room = openBoyLeg();
  ASSERT_NE(room, nullptr);
  driver->frame();
  // Taken before the x-ray is picked up, as the picture to compare with the scan.
  engine::Image before = screen.capture();
  P020* tool = xray(room, 1);
  // 120 units above the break the window shows the bone without finding the break, so the scan can
  // be captured first.
  engine::Vec2 thigh = world(tool->getBrokenLimb()) + engine::Vec2{0, 120};
  scanTo(room, 1, thigh);
  driver->frames(2);
  engine::Image scanning = screen.capture();
  // Two moves are needed: the first puts the window on the highlight, and the second, one unit on,
  // makes the tool test that place.
  for (engine::Vec2 nudge : {engine::Vec2{}, engine::Vec2{1, 0}}) {
    driver->move(world(tool->getBreakHighlight()) - kHeldOffset + nudge);
    driver->frame();
  }
  driver->release();
  driver->advance(2.2);
  engine::Image closeUp = screen.capture();
  setBone(tool);
  driver->advance(2.5);
  engine::Image list = screen.capture();
  chooseDressing(tool, 5);
  // 6 s are longer than the dressing's waiting time, so the picture shows it ready to be cut.
  driver->advance(6);
  engine::Image dressed = screen.capture();
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(scanning.saveToFile(folder + "p20-scanning.png"));
  EXPECT_TRUE(closeUp.saveToFile(folder + "p20-bone.png"));
  EXPECT_TRUE(list.saveToFile(folder + "p20-dressings.png"));
  EXPECT_TRUE(dressed.saveToFile(folder + "p20-dressed.png"));
  // Compares the first three bytes of the pixel, its colour, and leaves the alpha out. One pixel
  // in the middle of the window is enough to show the change.
  EXPECT_FALSE(std::equal(pixelAt(before, thigh), pixelAt(before, thigh) + 3, pixelAt(scanning, thigh)))
      << "the x-ray changes the picture in the window";
}

}  // namespace
