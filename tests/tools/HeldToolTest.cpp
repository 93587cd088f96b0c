/*
 * Plays one story with four different held tools whose marks lie on the same close-up. The tools
 * are used in plate order, each picked up, worked over its own marks and let go, and the marks of
 * tools still waiting are counted in between to show that a stroke reaches no other tool's marks.
 */
#include "tools/base/PBase.h"

#include <gtest/gtest.h>

#include "tools/HeldToolStage.h"
#include "tools/held/P004.h"
#include "tools/held/P005.h"
#include "tools/held/P018.h"
#include "tools/held/P044.h"

namespace {

using mibbo::testing::HeldToolStage;

class HeldToolTest : public HeldToolStage {
 protected:
  // Picks the tool up and works each of its marks for the frames (rubbing, or holding still).
  void treat(Treat* room, PBase* tool, int frames, bool still) {
    pickUp(room, tool);
    for (engine::Node* mark : tool->getMarks().marks()) {
      // The hot spot is laid on each mark anew, because the frames that follow work only where the
      // finger already is.
      layOn(tool, mark);
      if (still) driver->frames(frames);
      else rubOver(tool, mark, frames);
    }
    letGo();
  }
};

// The boy's leg story puts four held tools on one leg close-up, their marks side by side.
TEST_F(HeldToolTest, TheHeldToolsOfTheLegStoryCureTheirOwnMarksOneAfterAnother) {
  // Plates 1 to 4 hold the four tools; the thermometers on the last two are left alone, so the
  // story cannot complete.
  writeStory({44, 4, 5, 18, 1, 1}, 2, "boyLeg");
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  auto* spray = toolOn<P044>(room, 1);
  auto* cream = toolOn<P004>(room, 2);
  auto* ointment = toolOn<P005>(room, 3);
  auto* pack = toolOn<P018>(room, 4);
  ASSERT_TRUE(spray && cream && ointment && pack);
  // Counted before any tool is used, as the later checks compare against the untouched lists.
  std::size_t bruises = cream->getMarks().size(), scratches = ointment->getMarks().size();

  treat(room, spray, 60, false);
  EXPECT_TRUE(spray->getIsCompleted());
  EXPECT_EQ(cream->getMarks().size(), bruises) << "a spray treats no bruise";
  EXPECT_EQ(ointment->getMarks().size(), scratches);
  treat(room, cream, 180, false);
  EXPECT_TRUE(cream->getIsCompleted());
  EXPECT_EQ(ointment->getMarks().size(), scratches) << "the cream treats no scratch";
  treat(room, ointment, 110, false);
  EXPECT_TRUE(ointment->getIsCompleted());
  // The pack is held still, without rubbing. The frame count applies to each mark, not to the
  // whole treatment.
  treat(room, pack, 240, true);
  EXPECT_TRUE(pack->getIsCompleted());
  // The casts give the braced list a single element type; four different pointer types could not
  // be deduced.
  for (PBase* tool : {static_cast<PBase*>(spray), static_cast<PBase*>(cream),
                      static_cast<PBase*>(ointment), static_cast<PBase*>(pack)})
    EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition()) << tool->getToolNo();
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_FALSE(room->isSceneZoomIn());
  EXPECT_EQ(completions, 0) << "two thermometers are still to do";
}

}  // namespace
