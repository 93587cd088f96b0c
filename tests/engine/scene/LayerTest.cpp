/*
 * Sends touches and keys through a stage to layers and checks which of them are called and in what
 * order. Each TouchLayer appends its name and the event to a journal shared by the test, so one
 * comparison catches missing, extra and misplaced calls. Delivery depends on a layer being enabled
 * and in the running scene, and the tests change mode, priority and membership between inputs to
 * show that registration follows.
 */
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/testing/Stage.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// A layer that claims touches inside its bounding box and records what it receives.
class TouchLayer : public Layer {
 public:
  static TouchLayer* create(std::string name, Journal* journal) {
    auto* layer = createAutoreleased<TouchLayer>();
    layer->name_ = std::move(name);
    layer->journal_ = journal;
    return layer;
  }
  bool leaveOnBegan = false;
  bool ccTouchBegan(Touch* touch) override {
    note("began");
    // The layer leaves while the dispatcher is still calling it, and the next line uses its
    // members, so the caller has to keep it alive until this returns.
    if (leaveOnBegan) removeFromParent();
    // The result decides whether the touch is claimed. The box is in the parent's space, so it
    // matches the touch location only for a layer placed directly in an untransformed scene.
    return boundingBox().containsPoint(touch->getLocation());
  }
  void ccTouchMoved(Touch*) override { note("moved"); }
  void ccTouchEnded(Touch*) override { note("ended"); }
  // The all-at-once handlers write different words, so the journal also shows which mode delivered
  // the touch.
  void ccTouchesBegan(const std::vector<Touch*>&) override { note("all-began"); }
  void ccTouchesEnded(const std::vector<Touch*>&) override { note("all-ended"); }
  void keyBackClicked() override { note("back"); }
  void keyMenuClicked() override { note("menu"); }

 private:
  void note(const char* what) { journal_->push_back(name_ + "." + what); }
  std::string name_;
  Journal* journal_ = nullptr;
};

class LayerTest : public testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    stage.run(scene);
  }
  Journal journal;  // outlives the stage
  Stage stage;
  // Declared last and so destroyed first: this reference is gone before the stage and the journal.
  RefPtr<Scene> scene;
};

TEST_F(LayerTest, CoversTheScreenAndIgnoresItsAnchorForPositioning) {
  Layer* layer = Layer::create();
  EXPECT_EQ(layer->getContentSize(), Size(1024, 768));
  EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
  // If the anchor counted, a layer at the origin would start at (-512, -384).
  EXPECT_EQ(layer->boundingBox(), Rect(0, 0, 1024, 768));
}

TEST_F(LayerTest, TouchRegistrationFollowsTheSceneAndTheModeAndPriority) {
  auto* low = TouchLayer::create("low", &journal);
  auto* high = TouchLayer::create("high", &journal);
  low->setTouchMode(TouchMode::OneByOne);
  low->setTouchEnabled(true);
  high->setTouchMode(TouchMode::OneByOne);
  // Lower numbers are served first. Both layers cover (50, 50), since low keeps its full-screen
  // size, so priority alone decides the first tap.
  high->setTouchPriority(-5);
  high->setTouchEnabled(true);
  high->setContentSize({100, 100});
  scene->addChild(low);
  scene->addChild(high);

  stage.tap({50, 50});   // inside high: it claims and swallows
  stage.tap({500, 500});  // outside high: low takes it
  // A layer that declines has still been asked, which is why the second tap leaves a high.began
  // without a high.ended.
  EXPECT_EQ(journal, (Journal{"high.began", "high.ended", "high.began", "low.began", "low.ended"}));

  journal.clear();
  // The change applies to a layer already registered: low is now asked first, claims the touch,
  // and high hears nothing.
  high->setTouchPriority(5);
  stage.tap({50, 50});
  EXPECT_EQ(journal, (Journal{"low.began", "low.ended"}));

  journal.clear();
  high->removeFromParent();
  // Switching mode on a running layer must move its registration, not add a second one, or
  // one-by-one entries would appear too.
  low->setTouchMode(TouchMode::AllAtOnce);
  stage.tap({50, 50});
  EXPECT_EQ(journal, (Journal{"low.all-began", "low.all-ended"}));
  EXPECT_FALSE(stage.director().getTouchDispatcher()->isRegistered(high));
}

TEST_F(LayerTest, LayerLeavingDuringItsOwnTouchIsNotCalledAgain) {
  auto* leaver = TouchLayer::create("leaver", &journal);
  leaver->leaveOnBegan = true;
  leaver->setTouchMode(TouchMode::OneByOne);
  leaver->setTouchEnabled(true);
  scene->addChild(leaver);
  stage.press({10, 10});
  // The press was inside the layer and so was claimed, yet neither this move nor the release may
  // reach it after it has left.
  stage.move({20, 20});
  stage.release();
  stage.frame();  // the layer is destroyed once the dispatcher and the pool let it go
  EXPECT_EQ(journal, (Journal{"leaver.began"}));
}

TEST_F(LayerTest, KeysGoToRunningKeypadEnabledLayers) {
  auto* a = TouchLayer::create("a", &journal);
  auto* b = TouchLayer::create("b", &journal);
  a->setKeypadEnabled(true);
  b->setKeypadEnabled(true);
  scene->addChild(a);
  // Without a parent, b would go when the autorelease pool lets it go; this reference keeps it
  // through the input before it is added and after it is removed.
  RefPtr<Layer> keep = b;
  stage.back();
  EXPECT_EQ(journal, (Journal{"a.back"})) << "b is not in the scene";
  scene->addChild(b);
  a->setKeypadEnabled(false);
  stage.menu();
  EXPECT_EQ(journal, (Journal{"a.back", "b.menu"}));
  b->removeFromParent();
  stage.back();
  // Nobody is left to hear the key: a is in the scene but disabled, and b is enabled but outside
  // it.
  EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
}  // namespace engine
