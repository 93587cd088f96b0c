#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVBase.h"
#include "platform/QVUtils.h"
#include "platform/ShellBridge.h"
#include "support/FreshSettings.h"

namespace kit_testing {

// Records the shell actions sent; questions get the answer set for their action, else "".
class RecordingShell : public ShellBridge {
 public:
  void actionVoid(int action, const std::string& text) override { sent.emplace_back(action, text); }
  std::string actionReturnString(int action, const std::string& text) override {
    sent.emplace_back(action, text);
    auto answer = answers.find(action);
    return answer == answers.end() ? "" : answer->second;
  }
  std::vector<std::pair<int, std::string>> sent;
  std::map<int, std::string> answers;
};

// Records the tags of the senders a callback saw.
struct SenderLog {
  void onClick(engine::Node* sender) { tags.push_back(sender ? sender->getTag() : -1); }
  std::vector<int> tags;
};

// Each stage starts an hour after the one before, so that the class-wide tap and key throttles
// never hold a time of an earlier test that lies in this stage's future.
inline engine::Stage::Options laterStage(engine::Size frame) {
  static int stages = 0;
  engine::Stage::Options options;
  options.frameSize = frame;
  options.startMicroseconds += 3'600'000'000LL * ++stages;
  return options;
}

// A drawing stage on the generated resource tree, with empty saved settings and a recording shell.
class KitTest : public testing::Test {
 protected:
  explicit KitTest(engine::Size frame = {1024, 768}) : stage_(laterStage(frame)) {}

  void SetUp() override {
    ASSERT_TRUE(stage_.isReady());
    previousRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
    engine::FileUtils::getInstance()->setResourceRoot(MIBBO_TEST_RESOURCES);
    QVUtils::forgetSavedSwitches();
    ShellBridge::install(&shell_);
    scene_ = engine::Scene::create();
    stage_.run(scene_);
  }
  void TearDown() override {
    ShellBridge::install(nullptr);
    QVUtils::forgetSavedSwitches();
    engine::FileUtils::getInstance()->setResourceRoot(previousRoot_);
  }

  // The middle of a framework node on the screen, where a tap hits it.
  static engine::Vec2 centreOf(engine::Node* node) {
    engine::Rect r = QVBase::convertToQVBase(node)->getContentRectInWorld();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
  }
  // Whether the sprite shows the resource picture (which may lie on a page shared with others).
  static bool shows(const engine::Sprite* sprite, const std::string& file) {
    return sprite && sprite->isFrameDisplayed(engine::PictureAtlas::instance().frameOf(file));
  }

  mibbo::testing::FreshSettings settings_;
  engine::RenderStage stage_;
  engine::Scene* scene_ = nullptr;
  RecordingShell shell_;
  std::string previousRoot_;
};

}  // namespace kit_testing
