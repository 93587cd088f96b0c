#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/testing/Fingers.h"
#include "scenes/Treat/Treat.h"

namespace engine {
class Node;
}
class DiseaseSprite;
class PBase;
class P001;
class P006;
class P011;
class P027;
class P040;
class P043;
class PickTool;
class SnapTool;
class ToolItemPopup;

// How a child cures each tool of the treatment room with touches, by tool number. Each cure plays
// the tool on its plate until its treatment is done and its icon is home again.
namespace mibbo::play {

bool knowsTool(int toolNo);
// The cure of the tool on the plate; false (nothing done) for an empty plate or a tool without a play.
bool cureTool(engine::Fingers& fingers, Treat* room, int plate);

template <class Tool>
Tool* toolOn(Treat* room, int plate) {
  return dynamic_cast<Tool*>(room->getToolOnPlate(plate));
}
// A tap on an item of a list close-up.
void chooseItem(engine::Fingers& fingers, ToolItemPopup* list, int number);

// --- Dragged onto a mark of the patient, then used there ---
// Thermometer and pills: the thermometer into the mouth, the reading, then the three pills fed.
void measureTemperature(engine::Fingers& fingers, Treat* room, int plate);
void feedPill(engine::Fingers& fingers, P001* tool, int tag);
void cureThermometer(engine::Fingers& fingers, Treat* room, int plate);
// Ice bag: onto the fever, a bag chosen, then the bag into its tray.
void bringIceBagToFever(engine::Fingers& fingers, Treat* room, int plate);
void cureIceBag(engine::Fingers& fingers, Treat* room, int plate);
// Glasses: onto the broken glasses, a lens chosen.
void cureGlasses(engine::Fingers& fingers, Treat* room, int plate);
// Plasters: one on every cut, each peeled once it can be.
void dropPlasterOnCut(engine::Fingers& fingers, Treat* room, int plate, std::size_t cut);
void peelPlaster(engine::Fingers& fingers, P011* tool, std::size_t cut);
void curePlasters(engine::Fingers& fingers, Treat* room, int plate);
// Drip: the needle to the swelling, a tap on the bag, the bag run empty.
void bringDripToArm(engine::Fingers& fingers, Treat* room, int plate);
void connectDrip(engine::Fingers& fingers, P027* drip);
void cureDrip(engine::Fingers& fingers, Treat* room, int plate);
// Injection: the syringe to the arm, the plunger pushed by `units` to the left.
void bringSyringeToArm(engine::Fingers& fingers, Treat* room, int plate);
void pushPlunger(engine::Fingers& fingers, P040* syringe, float units);
void cureInjection(engine::Fingers& fingers, Treat* room, int plate);
// Blood test: blood drawn from the arm, the result read, the medicine injected.
void drawBlood(engine::Fingers& fingers, Treat* room, P043* test);
void injectMedicine(engine::Fingers& fingers, P043* test);
void cureBloodTest(engine::Fingers& fingers, Treat* room, int plate);

// --- Held with the finger kept down ---
// Eye drops: the bottle settled over each red eye, three squeezes each.
void settleDropsOver(engine::Fingers& fingers, Treat* room, P006* drops, engine::Node* eye);
void squeezeDrops(engine::Fingers& fingers, P006* drops);
void cureEyeDrops(engine::Fingers& fingers, Treat* room, int plate);
// Hot-water bottle: rubbed over the belly until its bar is full.
void cureHotWaterBottle(engine::Fingers& fingers, Treat* room, int plate);
// Cream, ointment, ice pack, foot spray, scissors: the hot spot rubbed over each mark until it is gone.
void rubUntilGone(engine::Fingers& fingers, engine::Vec2& finger, PBase* tool, engine::Node* mark);
void cureByRubbing(engine::Fingers& fingers, Treat* room, int plate);
// Cup, tissue, mirror: the tool brought to its mark until no mark is left.
void useSnapToolOnMark(engine::Fingers& fingers, Treat* room, SnapTool* tool, engine::Node* mark);
void cureBySnapping(engine::Fingers& fingers, Treat* room, int plate);
// Tweezers and pliers: every lodged object pulled and dropped into the tray.
void pullAndDrop(engine::Fingers& fingers, engine::Vec2& finger, PickTool* tool);
void cureByPulling(engine::Fingers& fingers, Treat* room, int plate);

// --- Close-ups ---
void openEarCloseUp(engine::Fingers& fingers, Treat* room, int plate);
void cureEarLight(engine::Fingers& fingers, Treat* room, int plate);
void openWoundCloseUp(engine::Fingers& fingers, Treat* room, int plate, DiseaseSprite* wound);
void sewWound(engine::Fingers& fingers, Treat* room, int plate, DiseaseSprite* wound);
void cureWoundSewing(engine::Fingers& fingers, Treat* room, int plate);
void cureHammer(engine::Fingers& fingers, Treat* room, int plate);
void cureBrainMachine(engine::Fingers& fingers, Treat* room, int plate);
void cureCloseupRubbing(engine::Fingers& fingers, Treat* room, int plate);
void cureSponge(engine::Fingers& fingers, Treat* room, int plate);
void cureBoneXray(engine::Fingers& fingers, Treat* room, int plate);
void cureBellyXray(engine::Fingers& fingers, Treat* room, int plate);
void cureNailClippers(engine::Fingers& fingers, Treat* room, int plate);
void cureHeartMonitor(engine::Fingers& fingers, Treat* room, int plate);
void cureLaser(engine::Fingers& fingers, Treat* room, int plate);
void cureAcne(engine::Fingers& fingers, Treat* room, int plate);

}  // namespace mibbo::play
