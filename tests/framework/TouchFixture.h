/*
 * Gives touch tests a running scene, boxes to place in it and a log of the callbacks that fire. A
 * test makes a sprite with box(), configures it, and passes it to enter(), which tags it and adds
 * it to the scene. The recorder appends events to one list in arrival order, so a test can check
 * their sequence as well as their number, and its two flags are the answers that the bool
 * callbacks return.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "framework/QVSprite.h"

// Records the events of framework nodes, as "event" or "event:tag" for selected.
struct EventRecorder {
  void onTouchAble(engine::Node*, void*) { events.push_back("able"); }
  void onClick(engine::Node*, void*) { events.push_back("click"); }
  void onDblClick(engine::Node*, void*) { events.push_back("dbl"); }
  bool onBeforeMoving(engine::Node*, void*) {
    events.push_back("before");
    return allowBeforeMoving;
  }
  bool onWillMoveTo(engine::Node*, void* data) {
    auto* event = static_cast<QVTouchEvent*>(data);
    events.push_back("will");
    // Copied before any rewrite, so proposed keeps the position that came in, while the rewrite
    // changes the event itself.
    proposed.push_back(event->position);
    if (rewrite) event->position = *rewrite;
    return allowMove;
  }
  void onMoving(engine::Node*, void*) { events.push_back("moving"); }
  void onMoveEnded(engine::Node*, void*) { events.push_back("moveEnded"); }
  void onTouchEnded(engine::Node*, void*) { events.push_back("ended"); }
  void onTouchCancelled(engine::Node*, void*) { events.push_back("cancelled"); }
  void onSelected(engine::Node* node) { events.push_back("selected:" + std::to_string(node->getTag())); }

  // Compares whole entries: a selection is stored with its tag, as in "selected:3", so counting
  // "selected" gives 0.
  int count(const std::string& name) const {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
  }

  std::vector<std::string> events;
  std::vector<engine::Vec2> proposed;
  std::optional<engine::Vec2> rewrite;
  bool allowMove = true;
  bool allowBeforeMoving = true;
};

// A running scene on the test stage, and framework boxes of 100 x 100 units placed by centre.
class TouchFixture : public testing::Test {
 protected:
  void SetUp() override {
    scene_ = engine::Scene::create();
    stage_.run(scene_);
  }

  // An empty sprite of the given size; configure it before enter(), which registers it.
  static QVSprite* box(engine::Vec2 centre, engine::Size size = {100, 100}) {
    QVSprite* sprite = QVSprite::create();
    sprite->setContentSize(size);
    sprite->setPosition(centre);
    return sprite;
  }
  template <class T>
  T* enter(T* node, int tag = 0) {
    node->setTag(tag);
    scene_->addChild(node);
    return node;
  }
  // The LL factor widens the product before it is computed, so an ms above 2147483 does not
  // overflow int.
  static void waitMs(int ms) { engine::Clock::advanceMicroseconds(ms * 1000LL); }

  engine::Stage stage_;
  engine::Scene* scene_ = nullptr;
  EventRecorder recorder_;
};
