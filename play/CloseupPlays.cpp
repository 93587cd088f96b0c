#include <algorithm>
#include <vector>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/RenderTexture.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"
#include "play/HeldMoves.h"
#include "play/Reach.h"
#include "play/ToolPlays.h"
#include "tools/own/P003.h"
#include "tools/own/P010.h"
#include "tools/own/P012.h"
#include "tools/own/P014.h"
#include "tools/own/P015.h"
#include "tools/parts/PictureEraser.h"
#include "tools/parts/ToolItemPopup.h"
#include "tools/target/CloseupRubTool.h"

// The tools that open a close-up of the patient (or a list) and are played inside it.
namespace mibbo::play {
namespace {

constexpr double kPopSeconds = 0.8;  // a close-up's entrance

std::vector<QVSkeletonAnimation*> hiddenBacteria(P003* light) {
  std::vector<QVSkeletonAnimation*> hidden;
  for (QVSkeletonAnimation* bacterium : light->getBacteria())
    if (bacterium->getUserTag() == P003::kHidden) hidden.push_back(bacterium);
  return hidden;
}

// Takes the light and puts it on `to` (world) in one move, so nothing on the way is found.
void jumpLightTo(engine::Fingers& fingers, P003* light, engine::Vec2 to) {
  fingers.press(world(light->getLight()));
  fingers.frame();
  fingers.move(to);
  fingers.frame();
  fingers.release();
  fingers.frame();
}

}  // namespace

// The hot spot onto the ear; a move tests where the light was before it, so the finger stirs
// once more at the ear.
void openEarCloseUp(engine::Fingers& fingers, Treat* room, int plate) {
  P003* tool = toolOn<P003>(room, plate);
  engine::Node* spot = tool->getIcon()->getChildByTag(P003::kHotSpotTag);
  fingers.press(plateOf(room, plate));
  fingers.advance(0.2);
  engine::Vec2 offset = world(spot) - world(tool->getIcon());
  engine::Vec2 from = world(tool->getIcon()), to = world(tool->getEarMark()) - offset;
  for (int i = 1; i <= 13; ++i) {
    fingers.move(i <= 12 ? from + (to - from) * (i / 12.0f) : to + engine::Vec2{1, 1});
    fingers.frame();
  }
  fingers.release();
  fingers.advance(kPopSeconds);
}

void cureEarLight(engine::Fingers& fingers, Treat* room, int plate) {
  openEarCloseUp(fingers, room, plate);
  P003* tool = toolOn<P003>(room, plate);
  for (int tries = 0; tries < 20 && !hiddenBacteria(tool).empty(); ++tries)
    jumpLightTo(fingers, tool, world(hiddenBacteria(tool).front()));
  for (int frame = 0; frame < 300 && !tool->getBacteria().empty(); ++frame) fingers.frame();
  fingers.advance(2);
}

// The needle's point jumped onto the wound (no other wound sewn on the way), the close-up opens.
void openWoundCloseUp(engine::Fingers& fingers, Treat* room, int plate, DiseaseSprite* wound) {
  P010* tool = toolOn<P010>(room, plate);
  fingers.press(plateOf(room, plate));
  fingers.advance(0.2);
  engine::Vec2 to = world(wound) - (tool->needlePointInWorld() - world(tool->getIcon()));
  for (engine::Vec2 step : {engine::Vec2{}, engine::Vec2{1, 0}, engine::Vec2{0, 1}}) {
    fingers.move(to + step);
    fingers.frame();
  }
  fingers.release();
  fingers.advance(kPopSeconds);
}

// Takes the needle by its area and brings its point (the area's origin) onto the stitch point.
void stitch(engine::Fingers& fingers, P010* tool, QVSprite* point) {
  QVLayer* layer = tool->getNeedleLayer();
  engine::Size size = layer->getContentSize();
  engine::Vec2 grip = layer->convertToWorldSpace({size.width / 2, size.height / 2});
  engine::Vec2 to = world(point) + (grip - layer->convertToWorldSpace({}));
  fingers.press(grip);
  fingers.frame();
  for (int i = 1; i <= 10; ++i) {
    fingers.move(grip + (to - grip) * (i / 10.0f));
    fingers.frame();
  }
  fingers.release();
  fingers.advance(0.3);
}

// One wound sewn, dressed and, once it can be, thrown away.
void sewWound(engine::Fingers& fingers, Treat* room, int plate, DiseaseSprite* wound) {
  P010* tool = toolOn<P010>(room, plate);
  openWoundCloseUp(fingers, room, plate, wound);
  for (QVSprite* point : tool->getStitchPoints()) stitch(fingers, tool, point);
  fingers.advance(0.5 + kPopSeconds);
  if (!tool->getGauzePopup() || !tool->getGauzePopup()->isOpen()) return;
  fingers.tap(world(tool->getGauzePopup()->getItem(plate)));
  fingers.advance(kPopSeconds + P010::kDressingWait);
  fingers.tap(world(wound));
  fingers.advance(1.5);  // bin up, wound in, bin down
}

void cureWoundSewing(engine::Fingers& fingers, Treat* room, int plate) {
  P010* tool = toolOn<P010>(room, plate);
  for (int wounds = 0; wounds < 8 && !tool->getWounds().empty(); ++wounds)
    sewWound(fingers, room, plate, tool->getWounds().front());
}

// Swings (two strikes each) until the ice breaks or the head, shaken, asks for a bandage.
void cureHammer(engine::Fingers& fingers, Treat* room, int plate) {
  P012* hammer = toolOn<P012>(room, plate);
  if (!hammer->getDiseaseMark()) return;
  for (int swing = 0; swing < 6 && !hammer->getIsCompleted(); ++swing) {
    ToolItemPopup* bandages = hammer->getBandageDialog();
    if (bandages && bandages->isOpen()) {
      fingers.tap(world(bandages->getLayout()->getSubSpriteByKey(QVUtils::stringAddInt("item01_", plate, 2))));
      fingers.advance(0.7);
      continue;
    }
    pickAndMove(fingers, plateOf(room, plate), hammer->getIcon(), hammer->getIcon(), hammer->getDiseaseMark());
    fingers.advance(2.5);
  }
}

// The machine tapped on its plate; in its close-up, each colour's two places joined by a line.
void cureBrainMachine(engine::Fingers& fingers, Treat* room, int plate) {
  P014* tool = toolOn<P014>(room, plate);
  fingers.tap(plateOf(room, plate));
  fingers.advance(7);  // lowered, skeleton, close-up, the points faded in
  for (int colour = 1; colour <= P014::kColourCount; ++colour) {
    std::vector<QVSprite*> pair;
    for (int n = 1; n <= P014::kPlaceCount; ++n)
      if (tool->getPlace(n) && tool->getPlace(n)->getUserTag() == colour) pair.push_back(tool->getPlace(n));
    if (pair.size() < 2) continue;
    engine::Vec2 from = world(pair[0]), to = world(pair[1]);
    fingers.press(from);
    fingers.frame();
    for (int i = 1; i <= 10; ++i) {
      fingers.move(from + (to - from) * (i / 10.0f));
      fingers.frame();
    }
    fingers.release();
    fingers.frame();
  }
  fingers.advance(2.6);  // the magic, the machine lifted
}

// Toothbrush and drill: onto the mouth, then the close-up's instrument on each mark in turn,
// scrubbed (the brush) or held (the drill) until the mark is gone.
void cureCloseupRubbing(engine::Fingers& fingers, Treat* room, int plate) {
  auto* tool = toolOn<CloseupRubTool>(room, plate);
  pickAndMove(fingers, plateOf(room, plate), tool->getIcon(), tool->getHotSpot(), tool->getAnchor());
  fingers.advance(0.6);
  const bool drill = tool->getToolNo() == 39;
  const std::vector<engine::Node*> marks = tool->getMarks().marks();
  for (engine::Node* mark : marks) {
    engine::Vec2 finger = world(tool->getInstrument());
    fingers.press(finger);
    fingers.frame();
    moveSpotOnto(fingers, finger, tool->getInstrumentSpot(), mark);
    for (int moves = 0; moves < 300 && tool->getMarks().contains(mark); ++moves) {
      if (!drill) fingers.move(finger + engine::Vec2{moves % 2 ? 3.0f : -3.0f, 0});
      if (drill || moves % 10 == 9) fingers.frame();
    }
    fingers.release();
    fingers.advance(0.4);
  }
  fingers.advance(1.5);  // the last fade, the close-up's closing, the glide back
}

// The sponge picked up and brushed row by row over every erasable copy of a mark.
void cureSponge(engine::Fingers& fingers, Treat* room, int plate) {
  P015* sponge = toolOn<P015>(room, plate);
  engine::Vec2 finger = plateOf(room, plate);
  fingers.press(finger);
  fingers.advance(0.4);
  PeopleModel* model = room->getModel();
  auto brushOnto = [&](engine::Vec2 target) {  // the brush lies at finger + (5, 40) on the patient
    fingers.move(model->convertToWorldSpace(model->convertToNodeSpace(target) - engine::Vec2{5, 40}));
    fingers.frame();
  };
  for (int round = 0; round < 3 && !sponge->getCopies().empty(); ++round) {
    const std::vector<engine::RenderTexture*> copies = sponge->getCopies();
    for (engine::RenderTexture* copy : copies) {
      engine::Rect area = PictureEraser::worldRect(copy);
      for (float y = area.minY(); y <= area.maxY(); y += 6)
        for (float x = area.minX(); x <= area.maxX() && copy->isVisible(); x += 6) brushOnto({x, y});
    }
  }
  letGo(fingers);
  fingers.advance(1);
}

}  // namespace mibbo::play
