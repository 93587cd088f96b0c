#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/GameManager.h"
#include "app/SceneRegistry.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVBase.h"
#include "platform/QVUtils.h"
#include "support/FreshSettings.h"

namespace mibbo::testing {

// A scene the tests put in place of a registered one; it remembers its name.
class NamedLayer : public engine::Layer {
 public:
  static NamedLayer* create(const std::string& name) { return engine::createAutoreleased<NamedLayer>(name); }
  bool init(const std::string& name) {
    name_ = name;
    return engine::Layer::init();
  }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// A stage of another window size, drawing nothing (or, asked to, on capture), that takes over the
// director while it lives; TO_SCALE_HEIGHT follows its visible height and is 1 again afterwards.
class ScreenOfSize : public engine::RenderStage {
 public:
  explicit ScreenOfSize(engine::Size frame, bool draws = false) : engine::RenderStage(optionsFor(frame)) {
    if (!draws) setFrameRenderer(nullptr);
    TO_SCALE_HEIGHT = director().getVisibleSize().height / 768;
  }
  ~ScreenOfSize() override { TO_SCALE_HEIGHT = 1; }
  // The first layer of the running scene, as T.
  template <class T>
  T* runningAs() {
    engine::Scene* scene = director().getRunningScene();
    return scene && scene->getChildrenCount() ? dynamic_cast<T*>(scene->getChildren()[0]) : nullptr;
  }

 private:
  static Options optionsFor(engine::Size frame) {
    Options options;
    options.frameSize = frame;
    return options;
  }
};

// The stage with the generated resources, an empty store and a fresh game state. Scene names
// given to standIn() are replaced, for the test, by NamedLayer scenes; `created` lists what the
// factories built and what ran when each was built.
class SceneStage : public ::testing::Test {
 protected:
  struct Creation {
    std::string name;
    engine::RefPtr<engine::Scene> runningWhenCreated;  // kept for the test to look at
  };

  void SetUp() override {
    engine::FileUtils::getInstance()->setResourceRoot(MIBBO_TEST_RESOURCES);
    QVUtils::forgetSavedSwitches();
    GameManager::destroy();
    stage.setFrameRenderer(nullptr);  // the GL context loads the pictures; nothing is drawn
    QVBase::setMinimumTouchSize(kFingertip);  // as the launch sets it
  }
  void TearDown() override {
    for (auto& [name, factory] : replaced_) SceneRegistry::registerScene(name, factory);
    QVUtils::stopBackgroundMusic();
    QVUtils::stopAllEffect();
    GameManager::destroy();
    engine::AutoreleasePool::current().drain();
    QVBase::setMinimumTouchSize(0);
  }

  void standIn(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      replaced_[name] = SceneRegistry::registerScene(name, [this, name] {
        created.push_back({name, engine::RefPtr<engine::Scene>(director().getRunningScene())});
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(NamedLayer::create(name));
        return scene;
      });
    }
  }
  engine::Director& director() { return stage.director(); }
  engine::Node* runningLayer() {
    engine::Scene* scene = director().getRunningScene();
    return scene && scene->getChildrenCount() ? scene->getChildren()[0] : nullptr;
  }
  template <class T>
  T* runningAs() { return dynamic_cast<T*>(runningLayer()); }
  std::string runningName() {
    NamedLayer* named = runningAs<NamedLayer>();
    return named ? named->name() : "";
  }
  GameManager* game() { return GameManager::sharedGameManager(); }

  FreshSettings settings;
  engine::RenderStage stage;
  std::vector<Creation> created;

 private:
  std::map<std::string, SceneRegistry::Factory> replaced_;
};

}  // namespace mibbo::testing
