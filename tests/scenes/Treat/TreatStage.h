#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/StoryConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/SceneStage.h"
#include "scenes/Treat/Treat.h"
#include "play/HeldMoves.h"
#include "play/Reach.h"
#include "play/ToolPlays.h"
#include "tools/base/PBase.h"
#include "tools/own/P001.h"

namespace mibbo::testing {

// The treatment room on the stage, with a story catalogue of the test's own (in the temporary
// folder, found before the generated one) and a completion card that only counts its openings.
class TreatStage : public SceneStage {
 protected:
  static constexpr double kEntrySeconds = 3;  // curtain open, plates flown in

  void SetUp() override {
    SceneStage::SetUp();
    Treat::setCompletionOpener([this](Treat*) { ++completions; });
  }
  void TearDown() override {
    Treat::setCompletionOpener(nullptr);
    StoryConfig::destory();
    SceneStage::TearDown();
  }

  // Story 1 of the test catalogue: the vampire on a bed with the six tools.
  void writeStory(const std::vector<int>& tools, int bed = 1, const std::string& model = "vampire") {
    std::string folder = settings.folder().path() + "/config/";
    std::filesystem::create_directories(folder);
    std::ofstream file(folder + "config_story.json");
    file << R"([{"no":1,"model":")" << model << R"(","modelID":)" << patientOf(model) << R"(,"story":")"
         << model << R"(01")";
    for (std::size_t i = 0; i < tools.size(); ++i) file << ",\"tool" << i + 1 << "\":" << tools[i];
    file << ",\"bed\":" << bed << "}]";
    file.close();
    engine::FileUtils::getInstance()->addSearchPath(settings.folder().path() + "/");
    StoryConfig::destory();
  }

  // The patient (model number) a skeleton belongs to: "monsterHead" is the monster's.
  static int patientOf(const std::string& model) {
    for (int patient = 1; patient < PeopleModel::kVoiceCount; ++patient)
      if (model.rfind(PeopleModel::voiceNameOf(patient), 0) == 0) return patient;
    return 0;
  }

  // Story `story` of the generated catalogue, in cure mode, once the plates have flown in (on the driver).
  Treat* openStory(int story) {
    game()->setStoryId(story);
    game()->setGameMode(kGameModeCure);
    game()->setJumpType(kJumpToTreat);
    driver->run(Treat::scene());
    driver->advance(kEntrySeconds);
    return runningAs<Treat>();
  }

  Treat* open(GameMode mode = kGameModeCure) {
    game()->setStoryId(1);
    game()->setGameMode(mode);
    game()->setJumpType(kJumpToTreat);
    driver->run(Treat::scene());
    driver->advance(kEntrySeconds);
    return runningAs<Treat>();
  }

  static engine::Vec2 world(engine::Node* node) { return play::world(node); }
  // The middle of a node's world rectangle (its content, for framework nodes).
  static engine::Vec2 middleOf(engine::Node* node) { return play::middleOf(node); }

  // The RGBA pixel of an image (rows top-down) at a point with the origin bottom-left.
  static const std::uint8_t* pixelAt(const engine::Image& image, engine::Vec2 at) {
    std::size_t row = static_cast<std::size_t>(image.height() - 1 - static_cast<int>(at.y));
    std::size_t column = static_cast<std::size_t>(at.x);
    return image.data() + (row * static_cast<std::size_t>(image.width()) + column) * 4;
  }

  // Presses at `at`, lets the picked-up node settle under the finger, then moves the finger until
  // `spot` (the node or a child of it, such as its tip) lies on target, and lifts it.
  void pickAndMove(engine::Vec2 at, engine::Node* held, engine::Node* spot, engine::Node* target) {
    play::pickAndMove(*driver, at, held, spot, target);
  }

  // --- A tool held with one finger kept down; `heldFinger` is where that finger is ---
  static engine::Vec2 centre(engine::Node* node) { return play::middleOf(node); }
  // Presses the plate and lets the pick-up and the scene's zoom settle.
  void holdTool(Treat* room, int plate) {
    heldFinger = plateAt(room, plate);
    driver->press(heldFinger);
    driver->advance(0.4);
  }
  // Moves the finger in ten steps, a frame each, until spot's centre is on target's centre.
  void moveSpotOnto(engine::Node* spot, engine::Node* target) {
    play::moveSpotOnto(*driver, heldFinger, spot, target);
  }
  void liftFinger() {
    driver->release();
    driver->advance(0.5);
  }

  // --- The thermometer (tool 1), played by touches ---
  P001* thermometer(Treat* room, int plate) { return dynamic_cast<P001*>(room->getToolOnPlate(plate)); }
  engine::Vec2 plateAt(Treat* room, int plate) { return world(room->getPlate(plate)); }

  // Thermometer of the plate into the mouth, then the reading and the glide back.
  void measure(Treat* room, int plate) { play::measureTemperature(*driver, room, plate); }
  QVSprite* pill(P001* tool, int tag) {
    return dynamic_cast<QVSprite*>(tool->getPillBox()->getChildByTag(tag));
  }
  void feedPill(P001* tool, int tag) { play::feedPill(*driver, tool, tag); }
  // The whole cure of one thermometer: measured, then its three pills fed.
  void cure(Treat* room, int plate) { play::cureThermometer(*driver, room, plate); }

  int completions = 0;
  engine::Vec2 heldFinger;
  engine::Stage* driver = &stage;  // the stage the helpers play on; a drawing one for pictures
};

}  // namespace mibbo::testing
