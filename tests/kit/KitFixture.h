#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/RenderStage.h"
#include "platform/QVUtils.h"
#include "platform/ShellBridge.h"
#include "support/FreshSettings.h"

namespace kit_testing {

// Records the shell actions sent.
class RecordingShell : public ShellBridge {
 public:
  void actionVoid(int action, const std::string& text) override { sent.emplace_back(action, text); }
  std::string actionReturnString(int action, const std::string& text) override {
    sent.emplace_back(action, text);
    return "";
  }
  std::vector<std::pair<int, std::string>> sent;
};

// Records the tags of the senders a callback saw.
struct SenderLog {
  void onClick(engine::Node* sender) { tags.push_back(sender ? sender->getTag() : -1); }
  std::vector<int> tags;
};

// A drawing stage on the generated resource tree, with empty saved settings and a recording shell.
class KitTest : public testing::Test {
 protected:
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

  // The texture the cache holds for a resource file.
  static engine::Texture2D* texture(const std::string& file) {
    return engine::TextureCache::instance().addImage(file);
  }

  mibbo::testing::FreshSettings settings_;
  engine::RenderStage stage_;
  engine::Scene* scene_ = nullptr;
  RecordingShell shell_;
  std::string previousRoot_;
};

}  // namespace kit_testing
