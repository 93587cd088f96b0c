#include <vector>

#include "characters/DiseaseSprite.h"
#include "engine/scene/RenderTexture.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "play/HeldMoves.h"
#include "play/Reach.h"
#include "play/ToolPlays.h"
#include "tools/own/P020.h"
#include "tools/own/P021.h"
#include "tools/own/P023.h"
#include "tools/own/P024.h"
#include "tools/own/P029.h"
#include "tools/parts/PictureEraser.h"
#include "tools/parts/ToolItemPopup.h"
#include "tools/parts/ToolPopup.h"
#include "tools/target/P042.h"

// The x-rays, the clippers, the heart monitor, the laser and the acne close-up: tools that search
// the patient or open a close-up and are then played with instruments of their own.
namespace mibbo::play {
namespace {

// Presses at `from` and moves in `steps` frames to `to`, then once more by a unit (a move tests
// where the tool was before it); the finger stays down.
void sweepTo(engine::Fingers& fingers, engine::Vec2 from, engine::Vec2 to, int steps) {
  fingers.press(from);
  fingers.advance(0.2);
  for (int i = 1; i <= steps; ++i) {
    fingers.move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    fingers.frame();
  }
  fingers.move(to + engine::Vec2{1, 0});
  fingers.frame();
}

void dragAndLift(engine::Fingers& fingers, engine::Vec2 from, engine::Vec2 to, int steps) {
  sweepTo(fingers, from, to, steps);
  fingers.release();
  fingers.frame();
}

}  // namespace

// The bone x-ray: the break found, the five pieces set in their places, a dressing chosen and,
// once it has done its work, tapped off.
void cureBoneXray(engine::Fingers& fingers, Treat* room, int plate) {
  constexpr engine::Vec2 kHeldOffset{-100, 60};  // the icon's place from the finger
  P020* tool = toolOn<P020>(room, plate);
  sweepTo(fingers, plateOf(room, plate), world(tool->getBreakHighlight()) - kHeldOffset, 12);
  fingers.release();
  fingers.advance(2);
  if (!tool->getBoneDialog()) return;
  for (int i = 1; i <= P020::kPieceCount; ++i) {
    dragAndLift(fingers, world(tool->getPiece(i)), world(tool->getPlace(i)), 8);
    fingers.advance(0.4);
  }
  fingers.advance(2.5);  // the close-up closes, the list opens
  if (!tool->getDressingDialog()) return;
  fingers.tap(world(tool->getDressingDialog()->getLayout()->getSubNodeByKey("item01_" + std::to_string(plate))));
  fingers.advance(0.2 + P020::kDressingSeconds);
  fingers.tap(world(tool->getDressingMark()));
  fingers.advance(3);
}

// The belly x-ray: the swallowed object found, then washed away with the water gun.
void cureBellyXray(engine::Fingers& fingers, Treat* room, int plate) {
  P021* tool = toolOn<P021>(room, plate);
  sweepTo(fingers, plateOf(room, plate), world(tool->getHiddenFood()) - P021::windowOffset(), 12);
  fingers.release();
  fingers.advance(2);
  for (int guard = 0; guard < 8 && !tool->getFoods().empty(); ++guard) {
    QVSprite* gun = tool->getWaterGun();
    engine::Rect judge = PBase::worldRect(tool->getJudge());
    engine::Vec2 from = world(gun);
    engine::Vec2 to = world(tool->getFoods()[0].sprite.get()) - (engine::Vec2{judge.midX(), judge.midY()} - from);
    sweepTo(fingers, from, to, 6);
    fingers.advance(5);  // the spray washes the food away
    fingers.release();
    fingers.frame();
  }
  fingers.advance(2);
}

// The clippers onto a long nail; in the close-up the clipper's jaw passes over every nail.
void cureNailClippers(engine::Fingers& fingers, Treat* room, int plate) {
  P023* clippers = toolOn<P023>(room, plate);
  DiseaseSprite* nail = nullptr;
  for (DiseaseSprite* each : clippers->getNails())
    if (!nail && each->getOpacity() == 255) nail = each;
  if (!nail) return;
  engine::Vec2 finger = plateOf(room, plate);
  fingers.press(finger);
  fingers.advance(0.2);
  moveSpotOnto(fingers, finger, clippers->getIcon()->getChildByTag(P023::kHotSpotTag), nail);
  fingers.release();
  fingers.advance(0.6);  // the close-up has popped up
  if (!clippers->getCloseUp() || !clippers->getCloseUp()->isOpen()) return;
  engine::Node* jaw = clippers->getCloseUp()->getLayout()->getSubNodeByKey("touchLayer");
  finger = middleOf(clippers->getClipper());
  fingers.press(finger);
  fingers.frame();
  for (int i = 0; clippers->getCloseUpNail(i); ++i) {
    moveSpotOnto(fingers, finger, jaw, clippers->getCloseUpNail(i));
    fingers.advance(0.2);
  }
  fingers.release();
  fingers.advance(P023::kCloseDelay + P023::kReportDelay + 0.5);
}

// The probe on the heart brings up the screen; the pacemaker locked on the chest; four beats.
void cureHeartMonitor(engine::Fingers& fingers, Treat* room, int plate) {
  P024* tool = toolOn<P024>(room, plate);
  engine::Vec2 from = plateOf(room, plate), to = world(tool->getHeartMark()) - engine::Vec2{65, 50};
  fingers.press(from);
  fingers.advance(0.25);
  for (int i = 1; i <= 10; ++i) {
    fingers.move(from + (to - from) * (i / 10.0f));
    fingers.frame();
  }
  fingers.release();
  fingers.advance(3.5);  // the probe's glide, the weak trace, the pacemaker's entry
  engine::Rect mark = PBase::worldRect(tool->getHeartMark());
  engine::Vec2 lock{mark.midX() - 20, mark.midY() - 50};
  fingers.press(middleOf(tool->getPacemaker()));
  fingers.advance(0.25);
  from = world(tool->getPacemaker());
  for (int i = 1; i <= 11; ++i) {  // the lock is tested where the pacemaker was: one move more
    fingers.move(from + (lock - from) * (i / 10.0f));
    fingers.frame();
  }
  fingers.release();
  fingers.advance(0.3);
  for (int beat = 0; beat < 3 && tool->isPacemakerPlaced() && !tool->getIsCompleted(); ++beat) {
    fingers.tap(middleOf(tool->getPacemaker()));
    fingers.advance(2.6);  // the flash and the four steps of the rate
  }
  fingers.advance(2.5);
}

// The magnifier onto the mark opens the close-up; the laser passes over every insect in sight,
// or sweeps every spot's picture until it is clear.
void cureLaser(engine::Fingers& fingers, Treat* room, int plate) {
  P029* tool = toolOn<P029>(room, plate);
  if (!tool->getMark()) return;
  engine::Vec2 finger = plateOf(room, plate);
  engine::Node* lens = tool->getToolLayout()->getSubNodeByKey("touchLayer");
  fingers.press(finger);
  fingers.advance(0.2);
  engine::Vec2 to = world(tool->getMark()) - (world(lens) - finger);
  for (int i = 1; i <= 12; ++i) {
    fingers.move(finger + (to - finger) * (i / 12.0f));
    fingers.frame();
  }
  fingers.release();
  fingers.advance(1.5);
  auto laserOnto = [&](engine::Vec2 target) {
    engine::Vec2 point = tool->getPopup()->getLayout()->convertToWorldSpace(tool->laserPointInCloseup());
    fingers.move(target - (point - world(tool->getLaserLayer())));
    fingers.frame();
  };
  fingers.press(world(tool->getLaserLayer()));
  fingers.advance(0.2);
  for (int tries = 0; tries < 200; ++tries) {
    QVSprite* insect = nullptr;
    for (QVSprite* each : tool->getInsects())
      if (!insect && each->isVisible() && each->getTag() != P029::kBurntTag) insect = each;
    if (!insect) break;
    laserOnto(world(insect));
    fingers.frame();
  }
  for (int round = 0; round < 4 && !tool->getSpotPictures().empty(); ++round) {
    const std::vector<engine::RenderTexture*> pictures = tool->getSpotPictures();
    for (engine::RenderTexture* picture : pictures) {
      engine::Rect area = PictureEraser::worldRect(picture);
      for (float y = area.minY(); y <= area.maxY(); y += 10)
        for (float x = area.minX(); x <= area.maxX() && picture->isVisible(); x += 10) laserOnto({x, y});
    }
  }
  fingers.release();
  fingers.advance(2);
}

// The acne close-up: the pen over every pimple place, then the cream box over every shadow.
void cureAcne(engine::Fingers& fingers, Treat* room, int plate) {
  P042* tool = toolOn<P042>(room, plate);
  if (tool->getMarks().empty()) return;
  engine::Vec2 finger = plateOf(room, plate);
  fingers.press(finger);
  fingers.advance(0.4);
  moveSpotOnto(fingers, finger, tool->getHotSpot(), tool->getMarks().front());
  fingers.release();
  fingers.advance(0.6);
  for (QVSprite* instrument : {tool->getPen(), tool->getBox()}) {
    finger = world(instrument);
    fingers.press(finger);
    fingers.frame();
    for (QVSprite* place : tool->getPimples()) moveSpotOnto(fingers, finger, tool->spotOf(instrument), place);
    fingers.release();
    fingers.advance(P042::kSlideSeconds + 0.1);
  }
  fingers.advance(P042::kCloseDelay + 1);
}

}  // namespace mibbo::play
