#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace mibbo::testing {

using Journal = std::vector<std::string>;

// A scene that writes each life-cycle call into a shared journal as "name.enter", "name.entered",
// "name.exiting", "name.exit", "name.cleanup". The journal must outlive the stage.
class JournalScene : public engine::Scene {
 public:
  static JournalScene* create(std::string name, Journal* journal) {
    auto* scene = engine::createAutoreleased<JournalScene>();
    scene->name_ = std::move(name);
    scene->journal_ = journal;
    return scene;
  }
  void onEnter() override { note("enter"); Scene::onEnter(); }
  void onEnterTransitionDidFinish() override {
    note("entered");
    Scene::onEnterTransitionDidFinish();
    if (whenEntered) whenEntered();
  }
  std::function<void()> whenEntered;  // runs after the entering transition finished
  void onExitTransitionDidStart() override { note("exiting"); Scene::onExitTransitionDidStart(); }
  void onExit() override { note("exit"); Scene::onExit(); }
  void cleanup() override { note("cleanup"); Scene::cleanup(); }

 private:
  void note(const char* what) { journal_->push_back(name_ + "." + what); }
  std::string name_;
  Journal* journal_ = nullptr;
};

}  // namespace mibbo::testing
