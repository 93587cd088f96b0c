// Every registered scene, and the treatment room with stories of each bed and body, on the screen
// shapes children use, from 4:3 to 19.5:9: art across the whole visible area, every button on
// top reachable by a touch at its centre and inside the visible area, the pop-ups over the hall.
//
// The checks depend on the shape only (everything is laid out in design units), so the frame is
// drawn at a reduced size of the same shape. With MIBBO_SCREENSHOTS set to a folder, the frames
// are drawn at full size and written there as PNGs (`make screenshots`).

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <typeinfo>
#include <utility>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/GameManager.h"
#include "app/SceneRegistry.h"
#include "app/SettingKeys.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVLayer.h"
#include "platform/QVUtils.h"
#include "scenes/Hall/Hall.h"
#include "scenes/Prepare/Prepare.h"
#include "scenes/Roster.h"
#include "scenes/Task/Task.h"
#include "screens/ScreenChecks.h"
#include "support/FreshSettings.h"

namespace {

using mibbo::testing::blackLine;
using mibbo::testing::drawnOver;

constexpr double kSettleSeconds = 3.5;  // curtains opened, plates and cards flown in
constexpr double kTitleSeconds = 11;    // the opening story, then the buttons come up
constexpr float kReducedHeight = 360;

struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{1024, 768}, {2160, 1440}, {1920, 1080}, {2340, 1080}, {2732, 2048}};

struct Screen {
  std::string scene;
  int story;  // the game state's story when the scene is made
};

std::vector<Screen> screens() {
  std::vector<Screen> all;
  for (const std::string& name : SceneRegistry::knownNames()) all.push_back({name, 1});
  for (int story : {3, 7, 14}) all.push_back({"treat", story});
  return all;
}

// Draw calls a screen may take at rest, with the doctor dressed in four pieces and four labels on
// the case card: the figures of today with a little room. Pictures share atlas pages (the doctor
// with its wardrobe) and labels one label page, so a screen that goes over has pictures on pages it
// should not need, or drawn in an order that interleaves pages.
int drawCallBudget(const std::string& scene) {
  static const std::map<std::string, int> budgets{{"title", 12}, {"hall", 14}, {"prepare", 19},
                                                  {"treat", 14}, {"complete", 7}, {"task", 20},
                                                  {"cloth", 6}, {"upgrade", 10}};
  auto found = budgets.find(scene);
  return found == budgets.end() ? 0 : found->second;
}

std::string nameOf(const Screen& screen, const Shape& shape) {
  std::string name = screen.scene;
  if (screen.scene == "treat") name += "-story" + std::to_string(screen.story);
  return name + "-" + std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

const char* screenshotFolder() { return std::getenv("MIBBO_SCREENSHOTS"); }

engine::Size frameOf(const Shape& shape) {
  if (screenshotFolder()) return {static_cast<float>(shape.width), static_cast<float>(shape.height)};
  float width = static_cast<float>(shape.width) * kReducedHeight / static_cast<float>(shape.height);
  return {std::round(width), kReducedHeight};
}

class ScreenMatrixTest : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance()->setResourceRoot(MIBBO_TEST_RESOURCES);
    QVUtils::forgetSavedSwitches();
    GameManager::destroy();
    engine::Stage::Options options;
    options.frameSize = frameOf(GetParam());
    stage.emplace(options);
    TO_SCALE_HEIGHT = stage->director().getVisibleSize().height / 768;
  }
  void TearDown() override {
    QVUtils::stopBackgroundMusic();
    QVUtils::stopAllEffect();
    stage.reset();
    TO_SCALE_HEIGHT = 1;
    GameManager::destroy();
    engine::AutoreleasePool::current().drain();
  }

  // A day with three waiting patients (stories 1, 3 and 7) and a cured one (story 14), and the
  // doctor dressed up: the crown, a headband, a lollipop and a badge.
  static void writeDay() {
    mibbo::testing::writeRoster({{"vampire", 0, 1, 1}, {"monster", 0, 2, 3},
                                 {"zombie", 0, 5, 7}, {"boy", 1, 4, 14}});
    for (auto [category, item] : {std::pair{"hat", 3}, {"head", 2}}) {
      std::string picture = "game/cloth/" + std::string(category) + "/image/" + category +
                            QVUtils::stringAddInt("", item, 2) + ".png";
      SettingKeys::kDressSlot.writeKey(SettingKeys::kDressSlot.keyFor(category), picture);
      SettingKeys::kDressSelect.writeKey(SettingKeys::kDressSelect.keyFor(category), item);
    }
    for (const char* slot : {"armr2", "peijian"})
      SettingKeys::kDressSlot.writeKey(SettingKeys::kDressSlot.keyFor(slot),
                                       std::string("game/cloth/item/image/item0") +
                                           (slot == std::string("armr2") ? "3_" : "4_") + slot + ".png");
  }

  engine::Node* open(const Screen& screen) {
    GameManager::sharedGameManager()->setStoryId(screen.story);
    engine::Scene* scene = SceneRegistry::createScene(screen.scene);
    if (!scene) return nullptr;
    stage->run(scene);
    stage->advance(screen.scene == "title" ? kTitleSeconds : kSettleSeconds);
    return stage->director().getRunningScene();
  }

  void checkArt(const Screen& screen) {
    engine::Image frame = stage->capture();
    ASSERT_FALSE(frame.empty());
    if (const char* folder = screenshotFolder()) {
      std::filesystem::create_directories(folder);
      frame.saveToFile(std::string(folder) + "/" + nameOf(screen, GetParam()) + ".png");
    }
    std::string line = blackLine(frame);
    if (!line.empty()) problems.push_back("pure black " + line);
    int calls = stage->lastFrameStats().drawCalls, budget = drawCallBudget(screen.scene);
    if (budget && calls > budget)
      problems.push_back(std::to_string(calls) + " draw calls, over the budget of " + std::to_string(budget));
  }

  // The task board and the case card lie on the hall, drawn over it.
  void checkPopUpOverHall(const Screen& screen, engine::Node* scene) {
    int tag = screen.scene == "task" ? Task::kTag : screen.scene == "prepare" ? Prepare::kTag : 0;
    if (!tag) return;
    auto* hall = scene->getChildrenCount() ? dynamic_cast<Hall*>(scene->getChildren()[0]) : nullptr;
    ASSERT_NE(hall, nullptr) << "the hall is drawn behind the pop-up";
    engine::Node* popUp = hall->getChildByTag(tag);
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->isVisible());
    EXPECT_TRUE(drawnOver(scene, popUp, hall->getHallLayout()));
    EXPECT_TRUE(drawnOver(scene, popUp, hall->getUILayout())) << "the heart counter is dimmed with the hall";
  }

  std::vector<std::string> problems;
  mibbo::testing::FreshSettings settings;
  std::optional<engine::RenderStage> stage;
};

TEST_P(ScreenMatrixTest, EveryScreenIsCoveredWithArtAndItsButtonsAreOnTopAndOnScreen) {
  for (const Screen& screen : screens()) {
    SCOPED_TRACE(nameOf(screen, GetParam()));
    writeDay();
    engine::Node* scene = open(screen);
    ASSERT_NE(scene, nullptr);
    problems.clear();
    checkArt(screen);
    for (const std::string& problem : mibbo::testing::wayOnProblems(*stage)) problems.push_back(problem);
    for (const std::string& problem : problems) ADD_FAILURE() << nameOf(screen, GetParam()) << ": " << problem;
    checkPopUpOverHall(screen, scene);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenMatrixTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& paramInfo) {
                           return std::to_string(paramInfo.param.width) + "x" + std::to_string(paramInfo.param.height);
                         });

}  // namespace
