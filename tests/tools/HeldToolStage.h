#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/testing/RenderStage.h"
#include "play/HeldMoves.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/base/PBase.h"

namespace mibbo::testing {

// The room with a held tool: picking it up from its plate, laying its hot spot on a mark and
// rubbing there frame by frame, as a finger would.
class HeldToolStage : public TreatStage {
 protected:
  template <class Tool>
  Tool* toolOn(Treat* room, int plate) {
    return dynamic_cast<Tool*>(room->getToolOnPlate(plate));
  }
  // Presses on the tool's plate and waits until the pick-up and the zoom have settled.
  void pickUp(Treat* room, PBase* tool) { play::pickUp(*driver, finger, room, tool); }
  // Moves the finger so that the hot spot lies on the target.
  void layOn(PBase* tool, engine::Node* target) { play::layOn(*driver, finger, tool, target); }
  void aim(PBase* tool, engine::Node* target) { play::aim(finger, tool, target); }
  // frames moves of a few units to and fro over the target, one per frame.
  void rubOver(PBase* tool, engine::Node* target, int frames) {
    play::rubOver(*driver, finger, tool, target, frames);
  }
  void letGo() { play::letGo(*driver); }
  // A drawn picture of the room under the build folder, for a person to look at.
  static void save(const engine::Image& image, const std::string& name) {
    std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(image.saveToFile(folder + name));
  }

  engine::Vec2 finger;
};

}  // namespace mibbo::testing
