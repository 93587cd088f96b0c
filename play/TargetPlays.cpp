/*
 * Plays the tools that are dragged from a plate, let go on a mark and then worked by taps or
 * further drags. Each cure function chains smaller steps, which can also be called one at a time,
 * and looks the tool up by its plate number. Between steps it runs frames for as long as the
 * tool's animation needs, mostly by fixed times or the tool's own constants; the blood test
 * instead waits on the tool's state.
 */
#include "characters/DiseaseSprite.h"
#include "framework/QVSprite.h"
#include "play/Reach.h"
#include "play/ToolPlays.h"
#include "tools/own/P001.h"
#include "tools/target/P002.h"
#include "tools/target/P008.h"
#include "tools/target/P011.h"
#include "tools/target/P027.h"
#include "tools/target/P040.h"
#include "tools/own/P043.h"
#include "tools/parts/ToolItemPopup.h"

// The tools dragged from their plate onto a mark of the patient, then used there.
namespace mibbo::play {

void measureTemperature(engine::Fingers& fingers, Treat* room, int plate) {
  P001* tool = toolOn<P001>(room, plate);
  // The tip is the spot that has to reach the mouth, so the icon itself stops short of the mark by
  // the tip's offset.
  pickAndMove(fingers, plateOf(room, plate), tool->getIcon(), tool->getIcon()->getChildByTag(P001::kTipTag),
              tool->getMouthMark());
  fingers.advance(5);
}


void feedPill(engine::Fingers& fingers, P001* tool, int tag) {
  auto* pill = dynamic_cast<QVSprite*>(tool->getPillBox()->getChildByTag(tag));
  // The pill is both the held node and the spot, so the offset is zero and its own position lands
  // on the mouth mark.
  pickAndMove(fingers, world(pill), pill, pill, tool->getMouthMark());
  fingers.advance(1);
}


void cureThermometer(engine::Fingers& fingers, Treat* room, int plate) {
  measureTemperature(fingers, room, plate);
  P001* tool = toolOn<P001>(room, plate);
  // Pill tags start at 1, and each pill gets its second of frames before the next is picked up.
  for (int tag = 1; tag <= P001::kPillCount; ++tag) feedPill(fingers, tool, tag);
  fingers.advance(1);
}


void bringDripToArm(engine::Fingers& fingers, Treat* room, int plate) {
  P027* drip = toolOn<P027>(room, plate);
  pickAndMove(fingers, plateOf(room, plate), drip->getIcon(), drip->getHotSpot(), drip->getSwelling());
  fingers.advance(0.5);
}


void connectDrip(engine::Fingers& fingers, P027* drip) {
  fingers.tap(world(drip->getBag()));
  fingers.frame();
}


void cureDrip(engine::Fingers& fingers, Treat* room, int plate) {
  bringDripToArm(fingers, room, plate);
  // The bag is tapped only after the drip has been let go at the arm and has had half a second
  // there.
  connectDrip(fingers, toolOn<P027>(room, plate));
  fingers.advance(P027::kDripSeconds + 1.5);
}


void bringSyringeToArm(engine::Fingers& fingers, Treat* room, int plate) {
  P040* syringe = toolOn<P040>(room, plate);
  pickAndMove(fingers, plateOf(room, plate), syringe->getIcon(), syringe->getHotSpot(), syringe->getTarget());
  fingers.advance(0.5);
}


void pushPlunger(engine::Fingers& fingers, P040* syringe, float units) {
  // The press lands 150 units to the right of the plunger's position, and the drag then runs left
  // by the given units.
  engine::Vec2 from = world(syringe->getPush()) + engine::Vec2{150, 0};  // on its rod
  fingers.drag(from, from - engine::Vec2{units, 0}, 0.4, 12);
  fingers.frame();
}


void cureInjection(engine::Fingers& fingers, Treat* room, int plate) {
  bringSyringeToArm(fingers, room, plate);
  // The drag goes 10 units beyond the full travel, so the last step is passed and not just
  // touched; 5 steps of 30 units, say, would give 160.
  pushPlunger(fingers, toolOn<P040>(room, plate), P040::kSteps * P040::kStepUnits + 10);
  fingers.advance(P040::kWithdrawDelay + P040::kWithdrawSeconds + 1);
}


void drawBlood(engine::Fingers& fingers, Treat* room, P043* test) {
  // The target here is a rectangle and not a node, so the middle of the hot spot is brought to the
  // rectangle's middle.
  pressAndMoveOnto(fingers, plateOf(room, test->getPlateNumber()), test->getIcon()->getChildByTag(P043::kHotSpotTag),
                   test->targetRect());
}


void injectMedicine(engine::Fingers& fingers, P043* test) {
  pressAndMoveOnto(fingers, middleOf(test->getMedicine()), test->getMedicine(), test->targetRect());
}


void cureBloodTest(engine::Fingers& fingers, Treat* room, int plate) {
  P043* test = toolOn<P043>(room, plate);
  drawBlood(fingers, room, test);
  // The blood, the board and its values, then the medicine shows.
  if (!waitUntil(fingers, 12, [test] { return test->getMedicine()->isVisible(); })) return;
  fingers.advance(0.5);
  injectMedicine(fingers, test);
  waitUntil(fingers, 3, [test] { return test->getIsCompleted(); });
}

void bringIceBagToFever(engine::Fingers& fingers, Treat* room, int plate) {
  P002* bag = toolOn<P002>(room, plate);
  pickAndMove(fingers, plateOf(room, plate), bag->getIcon(), bag->getHotSpot(), bag->getFeverMark());
  fingers.advance(0.5);
}

void cureIceBag(engine::Fingers& fingers, Treat* room, int plate) {
  bringIceBagToFever(fingers, room, plate);
  P002* tool = toolOn<P002>(room, plate);
  // The plate number picks one of items 1 to 4, so different plates vary the choice: plate 3 takes
  // item 4, plate 4 takes item 1 and plate 5 item 2.
  chooseItem(fingers, tool->getBagList(), plate % 4 + 1);
  fingers.advance(4.5);  // the bag cools the fever
  // The used bag is a node of its own, apart from the icon dragged before, and has to be carried
  // from where it now lies to the tray.
  pickAndMove(fingers, world(tool->getBag()), tool->getBag(), tool->getBag(), tool->getTray());
  fingers.advance(1);
}

void chooseItem(engine::Fingers& fingers, ToolItemPopup* list, int number) {
  fingers.tap(world(list->getItem(number)));
  fingers.frame();
}

void cureGlasses(engine::Fingers& fingers, Treat* room, int plate) {
  P008* tool = toolOn<P008>(room, plate);
  pickAndMove(fingers, plateOf(room, plate), tool->getIcon(), tool->getHotSpot(), tool->getGlasses());
  fingers.advance(0.5);
  chooseItem(fingers, tool->getLensList(), plate % 4 + 1);
  fingers.advance(1.5);
}

void dropPlasterOnCut(engine::Fingers& fingers, Treat* room, int plate, std::size_t cut) {
  P011* tool = toolOn<P011>(room, plate);
  // The cut is an index into the tool's list and must be below its size; the anchor marks the
  // place both for dropping the plaster and for the later tap that peels it.
  pickAndMove(fingers, plateOf(room, plate), tool->getIcon(), tool->getHotSpot(), tool->getCuts()[cut].anchor);
  fingers.advance(P011::kShrinkSeconds + 0.5);
}

void peelPlaster(engine::Fingers& fingers, P011* tool, std::size_t cut) {
  fingers.tap(world(tool->getCuts()[cut].anchor));
  fingers.advance(0.6);
}

void curePlasters(engine::Fingers& fingers, Treat* room, int plate) {
  P011* tool = toolOn<P011>(room, plate);
  for (std::size_t i = 0; i < tool->getCuts().size(); ++i) {
    dropPlasterOnCut(fingers, room, plate, i);
    // Steps of 3 around 8 items give a different plaster for each of the first eight cuts: 1, 4,
    // 7, 2, 5, 8, 3, 6. The ninth starts again at 1.
    chooseItem(fingers, tool->getPlasterList(), static_cast<int>(i) * 3 % 8 + 1);
    fingers.advance(1);
  }
  // One wait serves all the plasters: it starts after the last was chosen, so the earlier ones
  // have been on for longer still.
  fingers.advance(P011::kPeelAfterSeconds);
  for (std::size_t i = 0; i < tool->getCuts().size(); ++i) peelPlaster(fingers, tool, i);
}

}  // namespace mibbo::play
