// A small child's rough hand on every family of tools, in the real stories: a tool brought 30 units
// off the middle of where its tip arrow points still works there (the stomach x-ray finds its object
// only nearer), and a tool let go in a wrong place points again where it goes while it glides home.
// (The brain machine is tapped, never dragged.)

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/skeleton/Bone.h"
#include "framework/QVSprite.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/base/PBase.h"
#include "tools/held/PickTool.h"
#include "tools/own/P003.h"
#include "tools/own/P010.h"
#include "tools/own/P012.h"
#include "tools/own/P015.h"
#include "tools/own/P021.h"
#include "tools/parts/ToolPopup.h"

namespace {

using mibbo::testing::TreatStage;

enum class Work { kStartsItsWork, kOpensItsCloseup, kRubsAMark, kWipesAMark, kPullsAnObject, kStrikes };

struct RoughCase {
  const char* tool;
  int story;
  int plate;
  Work work;  // how the tool shows its cure going on
  float slack = 30;  // how far off its target the tool still works
};

void PrintTo(const RoughCase& c, std::ostream* out) { *out << c.tool << " in story " << c.story; }

const engine::Vec2 kArrowOffset{40, 40};  // the arrow's point sits up and right of the target

class RoughDropTest : public TreatStage, public ::testing::WithParamInterface<RoughCase> {
 protected:
  void SetUp() override {
    TreatStage::SetUp();
    room = openStory(GetParam().story);
    ASSERT_NE(room, nullptr);
    tool = room->getToolOnPlate(GetParam().plate);
    ASSERT_NE(tool, nullptr);
  }
  // The hammer's arrow points at where it strikes from, beside its target.
  engine::Vec2 arrowOffset() const {
    return dynamic_cast<P012*>(tool) ? P012::tipOffset() : kArrowOffset;
  }
  // Where the tip arrow says the tool goes (world space).
  engine::Vec2 arrowTarget() const {
    QVSprite* arrow = tool->getTipArrow();
    return arrow->getParent()->convertToWorldSpace(arrow->getPosition() - arrowOffset());
  }
  // The ear moves with the patient's head after the arrow showed: the ear itself.
  engine::Vec2 targetNow() const {
    if (auto* light = dynamic_cast<P003*>(tool)) return centre(light->getEarMark());
    return arrowTarget();
  }
  engine::Vec2 pickUpAndReadTheArrow() {
    holdTool(room, GetParam().plate);
    EXPECT_TRUE(tool->getTipArrow()->isVisible());
    return arrowTarget();
  }
  // Where the tool works: the sponge's brush, the stomach x-ray's window, else the hot spot.
  engine::Node* workingPoint() const {
    if (auto* sponge = dynamic_cast<P015*>(tool)) return sponge->getBrush();
    if (auto* xray = dynamic_cast<P021*>(tool)) return xray->getXray().getMask();
    return tool->getHotSpot();
  }
  // Moves the finger in ten steps until the working point's middle is on `to`.
  void bringHotSpotTo(engine::Vec2 to) {
    engine::Vec2 from = heldFinger, end = heldFinger + to - centre(workingPoint());
    for (int i = 1; i <= 10; ++i) {
      heldFinger = from + (end - from) * (i / 10.0f);
      stage.move(heldFinger);
      stage.frame();
    }
  }
  void rubAround(engine::Vec2 at) {
    for (int i = 0; i < 40; ++i) {
      stage.move(heldFinger + (at - centre(workingPoint())) + engine::Vec2{i % 2 ? -4.0f : 4.0f, 0});
      stage.frame();
    }
  }
  float markStrength() const {
    float sum = 0;
    for (engine::Node* mark : tool->getMarks().marks()) sum += tool->getMarks().strengthOf(mark);
    return sum;
  }
  // Pixels the sponge has wiped off its marks' copies so far.
  std::size_t wipedPixels() const {
    auto* sponge = dynamic_cast<P015*>(tool);
    std::size_t erased = 0;
    if (sponge)
      for (engine::RenderTexture* copy : sponge->getCopies()) {
        engine::Image image = copy->newImage();
        for (std::size_t i = 0; i < image.byteCount(); i += 4)
          erased += (image.data()[i] | image.data()[i + 1] | image.data()[i + 2]) == 0;
      }
    return erased;
  }
  // The close-up the tool opens over the room (the ear light's, the needle's).
  ToolPopup* closeup() const {
    if (auto* light = dynamic_cast<P003*>(tool)) return light->getPopup();
    if (auto* needle = dynamic_cast<P010*>(tool)) return needle->getSewPopup();
    return nullptr;
  }
  // The needle goes to any of the wounds, the sponge to any of its marks; the arrow picks one.
  std::vector<engine::Vec2> otherTargets() const {
    std::vector<engine::Vec2> places;
    if (auto* needle = dynamic_cast<P010*>(tool))
      for (DiseaseSprite* wound : needle->getWounds()) places.push_back(world(wound));
    if (auto* sponge = dynamic_cast<P015*>(tool))
      for (DiseaseSprite* mark : sponge->getMarks()) places.push_back(world(mark));
    return places;
  }
  std::size_t lodged() const {
    auto* pick = dynamic_cast<PickTool*>(tool);
    return pick ? pick->getLodged().size() : 0;
  }
  // Whether the cure went on since `strength`, `objects` and `wiped` were read.
  bool workedSince(float strength, std::size_t objects, std::size_t wiped) const {
    switch (GetParam().work) {
      // The plates shut, or the icon stays off its plate at work (a close-up open over the room).
      case Work::kStartsItsWork:
        return !room->arePlatesEnabled() || tool->getIcon()->getPosition() != tool->getIcon()->getSavedPosition();
      case Work::kOpensItsCloseup: return closeup() && closeup()->isOpen();
      case Work::kRubsAMark: return markStrength() < strength;
      case Work::kWipesAMark: return wipedPixels() > wiped;
      case Work::kPullsAnObject: return static_cast<PickTool*>(tool)->isHolding() || lodged() < objects;
      case Work::kStrikes: {
        auto* hammer = static_cast<P012*>(tool);
        return hammer->isSwinging() || hammer->getHitCount() > 1;
      }
    }
    return false;
  }

  Treat* room = nullptr;
  PBase* tool = nullptr;
};

TEST_P(RoughDropTest, ThirtyUnitsOffTheTargetEachWayTheCureGoesOn) {
  for (engine::Vec2 way : {engine::Vec2{1, 0}, engine::Vec2{0, -1}, engine::Vec2{-1, 1}}) {
    engine::Vec2 off = way * GetParam().slack;
    SCOPED_TRACE(off.x);
    SetUp();
    float strength = markStrength();
    std::size_t objects = lodged(), wiped = wipedPixels();
    bringHotSpotTo(pickUpAndReadTheArrow() + off);
    engine::Vec2 target = targetNow();  // the patient breathes meanwhile: aim again
    bringHotSpotTo(target + off);
    if (GetParam().work == Work::kRubsAMark || GetParam().work == Work::kWipesAMark) rubAround(target + off);

    stage.release(heldFinger);
    stage.advance(0.6);
    EXPECT_TRUE(workedSince(strength, objects, wiped));
    TearDown();
  }
}

TEST_P(RoughDropTest, LetGoInAWrongPlaceTheToolPointsWhereItGoesAndGlidesHome) {
  float strength = markStrength();
  std::size_t objects = lodged(), wiped = wipedPixels();
  engine::Vec2 target = pickUpAndReadTheArrow();
  engine::Vec2 plate = heldFinger;
  // Straight up or down from the plate, at the room's edge, away from the patient.
  engine::Vec2 wrong = plate + engine::Vec2{0, plate.y < 384 ? 180.0f : -180.0f};
  ASSERT_GT(wrong.distance(target), 200);
  bringHotSpotTo(wrong);
  tool->hideTip();  // the pick-up's pulse may still run: the drop must show it again
  stage.release(heldFinger);
  stage.frame();
  QVSprite* arrow = tool->getTipArrow();
  EXPECT_TRUE(arrow->isVisible());
  // At the same target (the patient breathes and the room zooms out meanwhile), or another of its kind.
  engine::Vec2 pointed = arrow->getParent()->convertToWorldSpace(arrow->getPosition() - arrowOffset());
  float nearest = pointed.distance(target);
  for (engine::Vec2 other : otherTargets()) nearest = std::min(nearest, pointed.distance(other));
  EXPECT_LT(nearest, 20);
  EXPECT_FALSE(room->getModel()->isReacting()) << "let go off the patient";
  stage.advance(0.6);
  EXPECT_FALSE(workedSince(strength, objects, wiped));
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
  // The hammer keeps the other plates shut until it has done its work; its own stays open.
  if (GetParam().work == Work::kStrikes) EXPECT_TRUE(room->getPlate(GetParam().plate)->isEnabled());
  else EXPECT_TRUE(room->arePlatesEnabled());
}

class DropOnThePatientTest : public TreatStage {};

TEST_F(DropOnThePatientTest, AToolLetGoOnThePatientsBodyAwayFromItsTargetMakesThePatientReact) {
  Treat* room = openStory(1);
  ASSERT_NE(room, nullptr);
  PBase* thermometer = room->getToolOnPlate(4);
  QVSkeletonAnimation* skeleton = room->getModel()->getSkeleton();
  engine::Vec2 chest = skeleton->convertToWorldSpace(skeleton->findBone("body")->worldPosition());
  ASSERT_NE(room->getModel()->bodyPartAt(chest), nullptr);
  holdTool(room, 4);
  heldFinger += chest - centre(thermometer->getHotSpot());
  stage.move(heldFinger);
  stage.frame();
  EXPECT_FALSE(room->getModel()->isReacting());
  stage.release(heldFinger);
  stage.frame();
  EXPECT_TRUE(room->getModel()->isReacting());
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, RoughDropTest,
                         ::testing::Values(RoughCase{"thermometer", 1, 4, Work::kStartsItsWork},
                                           RoughCase{"drip", 1, 2, Work::kStartsItsWork},
                                           RoughCase{"glasses", 3, 5, Work::kStartsItsWork},
                                           RoughCase{"ear light", 3, 3, Work::kOpensItsCloseup},
                                           RoughCase{"cup", 2, 3, Work::kStartsItsWork},
                                           RoughCase{"clippers", 5, 1, Work::kStartsItsWork},
                                           RoughCase{"cream", 4, 3, Work::kRubsAMark},
                                           RoughCase{"tweezers", 4, 2, Work::kPullsAnObject},
                                           RoughCase{"toothbrush", 11, 1, Work::kStartsItsWork},
                                           RoughCase{"tooth drill", 3, 2, Work::kStartsItsWork},
                                           RoughCase{"heart monitor", 6, 1, Work::kStartsItsWork},
                                           RoughCase{"blood test", 1, 1, Work::kStartsItsWork},
                                           RoughCase{"laser", 4, 1, Work::kStartsItsWork},
                                           RoughCase{"plasters", 2, 4, Work::kStartsItsWork},
                                           RoughCase{"wound sewing", 5, 3, Work::kOpensItsCloseup},
                                           RoughCase{"eye drops", 1, 5, Work::kStartsItsWork},
                                           RoughCase{"mirror", 3, 6, Work::kStartsItsWork},
                                           RoughCase{"pliers", 5, 2, Work::kPullsAnObject},
                                           RoughCase{"sponge", 4, 4, Work::kWipesAMark},
                                           RoughCase{"bone x-ray", 14, 1, Work::kStartsItsWork},
                                           // the object is found only right under the window's middle
                                           RoughCase{"stomach x-ray", 2, 6, Work::kStartsItsWork, 12},
                                           RoughCase{"hammer on the head", 7, 1, Work::kStrikes},
                                           RoughCase{"hammer on the ice", 8, 1, Work::kStrikes}));

}  // namespace
