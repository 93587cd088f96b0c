/*
 * Checks the scene-graph node: coordinate conversion, child order, entering and leaving a scene,
 * scheduling and draw order. The transform and child tests use loose nodes, while tests that need
 * time, a running scene or drawing start a stage. Small node subclasses record their callbacks in
 * strings, journals or counters that are compared with the expected sequence. A new node belongs
 * to the autorelease pool until something retains it, so nodes that must survive without a parent
 * are held in a RefPtr.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/testing/RenderStage.h"
#include "engine/testing/Stage.h"
#include "support/RecordedAssertions.h"

namespace engine {
namespace {

// Rotation goes through sine and cosine, which do not give exact zeros, so each axis is compared
// with a tolerance.
void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

// nodePoint and parentPoint are one point seen from two spaces, so each case checks the transform
// in one direction and its inverse in the other.
struct TransformCase {
  const char* name;
  Vec2 position, anchor;
  Size size;
  float scaleX, scaleY, rotation;
  bool ignoreAnchor;
  Vec2 nodePoint, parentPoint;
};

TEST(NodeTransformTest, NodeToParentPlacesAnchorScalesAndRotatesClockwise) {
  // A point is taken relative to the anchor, scaled, turned and then moved to the position. In the
  // last case (0, 0) is (-10, 0) from the anchor, scales to (-20, 0), turns a quarter
  // anticlockwise to (0, -20) and lands on (50, 30).
  std::vector<TransformCase> cases = {
      {"anchor in the middle", {100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, false, {0, 0}, {80, 40}},
      {"the anchor lands on the position", {100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, false,
       {20, 10}, {100, 50}},
      {"positive rotation is clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {10, 0}, {0, -10}},
      {"scale turns around the anchor", {0, 0}, {0.5f, 0.5f}, {10, 10}, 2, 3, 0, false, {0, 0},
       {-10, -15}},
      {"ignored anchor: the origin lands on the position", {7, 8}, {0.5f, 0.5f}, {10, 10}, 1, 1, 0,
       true, {0, 0}, {7, 8}},
      {"ignored anchor still turns around it", {0, 0}, {0.5f, 0.5f}, {10, 10}, 1, 1, 180, true,
       {0, 0}, {10, 10}},
      {"scale, rotation and anchor together", {50, 50}, {1, 0}, {10, 4}, 2, 1, -90, false,
       {0, 0}, {50, -20 + 50 + 0}},
  };
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> node = Node::create();
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    // An ignored anchor is still the pivot, but its offset is added back at the end. In the 180
    // degree case (0, 0) is (-5, -5) from the pivot, turns to (5, 5), and with (5, 5) added
    // becomes (10, 10).
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);
    expectNear(node->nodeToParentTransform().apply(c.nodePoint), c.parentPoint);
    expectNear(node->parentToNodeTransform().apply(c.parentPoint), c.nodePoint);
  }
}

TEST(NodeTransformTest, NestedNodesConvertToWorldAndBack) {
  RefPtr<Node> parent = Node::create();
  parent->setPosition(100, 100);
  parent->setScale(2);
  parent->setRotation(90);
  Node* child = Node::create();
  child->setPosition(10, 0);
  child->setContentSize({4, 4});
  child->setAnchorPoint({0.5f, 0.5f});
  parent->addChild(child);

  // The child's anchor sits at (10, 0) in the parent: scaled to (20, 0), turned clockwise to
  // (0, -20), moved to (100, 80).
  expectNear(child->convertToWorldSpaceAR({0, 0}), {100, 80});
  // Without AR, points count from the bottom left corner, so the middle of the 4 by 4 child is (2,
  // 2) here and (0, 0) in the AR calls.
  expectNear(child->convertToWorldSpace({2, 2}), {100, 80});
  expectNear(child->convertToNodeSpaceAR({100, 80}), {0, 0});
  Vec2 world{123, 45};
  expectNear(child->convertToWorldSpace(child->convertToNodeSpace(world)), world);
  // Joined with its inverse, a transform is the identity, so the point must come back unchanged
  // through both nodes' scale and rotation.
  auto roundTrip = child->nodeToWorldTransform().concat(child->worldToNodeTransform());
  expectNear(roundTrip.apply({3, 7}), {3, 7});

  RefPtr<Touch> touch = Touch::create(0, {100, 80});
  expectNear(child->convertTouchToNodeSpace(touch), {2, 2});
  expectNear(child->convertTouchToNodeSpaceAR(touch), {0, 0});
}

TEST(NodeTransformTest, BoundingBoxIsTheTransformedContentInTheParent) {
  RefPtr<Node> node = Node::create();
  node->setContentSize({40, 20});
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(100, 100);
  EXPECT_EQ(node->boundingBox(), Rect(80, 90, 40, 20));
  // A quarter turn about the centre (100, 100) swaps the sides: the box now runs from x 90 to 110
  // and y 80 to 120.
  node->setRotation(90);
  Rect box = node->boundingBox();
  EXPECT_NEAR(box.minX(), 90, 1e-3);
  EXPECT_NEAR(box.minY(), 80, 1e-3);
  EXPECT_NEAR(box.size.width, 20, 1e-3);
  EXPECT_NEAR(box.size.height, 40, 1e-3);
}

TEST(NodeChildrenTest, ZOrderThenOrderOfArrival) {
  RefPtr<Node> parent = Node::create();
  std::vector<Node*> made;
  // Tags are the order of creation, so tags 0 to 4 get z 1, -1, 0, 1, 0. Sorted by z with ties in
  // order of arrival, that is 1, then 2 and 4, then 0 and 3.
  for (int z : {1, -1, 0, 1, 0}) {
    Node* child = Node::create();
    parent->addChild(child, z, static_cast<int>(made.size()));
    made.push_back(child);
  }
  auto tags = [&] {
    std::string order;
    for (Node* child : parent->getChildren()) order += std::to_string(child->getTag());
    return order;
  };
  EXPECT_EQ(tags(), "12403");
  parent->reorderChild(made[2], 0);  // a new arrival: after the other z = 0 child
  EXPECT_EQ(tags(), "14203");
  // Changing z on the child itself must also reorder the parent's list: tag 1 moves from first to
  // last.
  made[1]->setZOrder(5);
  EXPECT_EQ(tags(), "42031");
  EXPECT_EQ(parent->getChildByTag(3), made[3]);
  parent->removeChildByTag(3);
  EXPECT_EQ(parent->getChildByTag(3), nullptr);
  EXPECT_EQ(tags(), "4201");
}

TEST(NodeChildrenTest, AChildHasOneParent) {
  mibbo::testing::RecordedAssertions assertions;  // a second parent is a programmer's error
  RefPtr<Node> a = Node::create(), b = Node::create();
  Node* child = Node::create();
  a->addChild(child);
  // The refused calls must leave the tree as it was: the child stays with a, b remains empty, and
  // a does not enter its own list.
  b->addChild(child);
  EXPECT_EQ(child->getParent(), a.get());
  EXPECT_EQ(b->getChildrenCount(), 0u);
  a->addChild(a);  // a node is not its own child
  EXPECT_EQ(a->getChildrenCount(), 1u);
}

// Records the life cycle of a node and can remove a sibling from its exit handler.
class Journaled : public Node {
 public:
  static Journaled* create(std::string name, std::vector<std::string>* journal) {
    auto* node = createAutoreleased<Journaled>();
    node->name_ = std::move(name);
    node->journal_ = journal;
    return node;
  }
  // Not retained, so the sibling must still be alive when this node exits.
  Node* removeOnExit = nullptr;
  // The note comes before the base call, which passes the event on to the children, so a parent's
  // entry precedes those of its subtree.
  void onEnter() override { note("enter"); Node::onEnter(); }
  void onExit() override {
    note("exit");
    // This can run while the parent is passing the exit on to its children, so the child list
    // changes under that walk.
    if (removeOnExit) removeOnExit->removeFromParent();
    Node::onExit();
  }
  void cleanup() override { note("cleanup"); Node::cleanup(); }

 private:
  void note(const char* what) { journal_->push_back(name_ + "." + what); }
  std::string name_;
  std::vector<std::string>* journal_ = nullptr;
};

TEST(NodeLifeCycleTest, EnterAndExitReachTheSubtreeParentsFirst) {
  std::vector<std::string> journal;  // outlives the stage
  Stage stage;
  RefPtr<Scene> scene = Scene::create();
  stage.run(scene);
  auto* parent = Journaled::create("parent", &journal);
  parent->addChild(Journaled::create("child", &journal));
  scene->addChild(parent);
  EXPECT_TRUE(parent->isRunning());
  parent->removeFromParent();
  // The whole subtree exits before cleanup starts, so no node is cleaned up while a descendant is
  // still running.
  EXPECT_EQ(journal, (std::vector<std::string>{"parent.enter", "child.enter", "parent.exit",
                                               "child.exit", "parent.cleanup", "child.cleanup"}));
}

TEST(NodeLifeCycleTest, AnExitHandlerMayRemoveASibling) {
  std::vector<std::string> journal;  // outlives the stage
  Stage stage;
  RefPtr<Scene> scene = Scene::create();
  stage.run(scene);
  RefPtr<Node> holder = Node::create();
  auto* first = Journaled::create("first", &journal);
  auto* second = Journaled::create("second", &journal);
  first->removeOnExit = second;
  holder->addChild(first);
  holder->addChild(second);
  scene->addChild(holder);
  journal.clear();
  holder->removeFromParent();
  // Only first is left. The sibling removed in the middle of the walk must not be skipped and left
  // running.
  EXPECT_EQ(holder->getChildrenCount(), 1u);
  EXPECT_FALSE(second->isRunning());
}

TEST(NodeLifeCycleTest, ANodeMayRemoveItselfFromItsOwnExitHandler) {
  Stage stage;
  RefPtr<Scene> scene = Scene::create();
  stage.run(scene);
  struct SelfRemover : Node {
    int exits = 0;
    void onExit() override {
      ++exits;
      // This runs inside the outer removeFromParent() call. If the nested call sent another exit,
      // the two would call each other without end, so the node must exit once and be detached
      // once.
      removeFromParent();
      Node::onExit();
    }
  };
  // The reference keeps the node alive after it has left the scene, for the checks at the end.
  RefPtr<SelfRemover> node = createAutoreleased<SelfRemover>();
  scene->addChild(node);
  node->removeFromParent();
  EXPECT_EQ(node->exits, 1);
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(NodeLifeCycleTest, RemovalWithoutCleanupKeepsActionsAndCallbacksForLater) {
  Stage stage;
  RefPtr<Scene> scene = Scene::create();
  stage.run(scene);
  RefPtr<Node> node = Node::create();
  scene->addChild(node);
  int ticks = 0;
  node->schedule("tick", [&](float) { ++ticks; });
  node->runAction(MoveBy::create(1, {60, 0}));
  // The stage steps 60 times a second, so half a second gives 30 ticks and moves the node 30 of
  // its 60 units.
  stage.advance(0.5);
  // Passing false keeps the callback and the half-finished move attached to the node, and the
  // second that follows must advance neither.
  node->removeFromParentAndCleanup(false);
  stage.advance(1);
  EXPECT_EQ(ticks, 30) << "paused while off the scene";
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
  scene->addChild(node);
  // Both resume where they stopped: 30 more ticks, and the move ends exactly on 60.
  stage.advance(0.5);
  EXPECT_EQ(ticks, 60);
  EXPECT_EQ(node->getPositionX(), 60);

  // Cleanup drops the callback for good, so adding the node again does not restart the ticks.
  node->removeFromParent();  // with cleanup
  scene->addChild(node);
  stage.advance(0.5);
  EXPECT_EQ(ticks, 60);
  EXPECT_FALSE(node->isScheduled("tick"));
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST(NodeLifeCycleTest, UserObjectIsRetained) {
  Stage stage;
  RefPtr<Node> node = Node::create();
  Node* object = Node::create();
  node->setUserObject(object);
  // One reference is the pool's, which has not let go yet, and the other is the node's.
  EXPECT_EQ(object->referenceCount(), 2u);
  node->setUserObject(nullptr);
  EXPECT_EQ(object->referenceCount(), 1u);
}

TEST(NodeSchedulingTest, UpdateAndKeyedCallbacksRunWhileTheNodeRuns) {
  Stage stage;
  RefPtr<Scene> scene = Scene::create();
  stage.run(scene);
  struct Counter : Node {
    int updates = 0;
    void update(float) override { ++updates; }
  };
  RefPtr<Counter> node = createAutoreleased<Counter>();
  int once = 0;
  // Scheduling before the node is in a scene is allowed: the request is kept, and updates begin
  // when the node enters.
  node->scheduleUpdate();
  node->scheduleOnce("once", [&](float) { ++once; }, 0.5f);
  stage.advance(1);
  EXPECT_EQ(node->updates, 0) << "not running yet";
  scene->addChild(node);
  stage.advance(1);
  EXPECT_EQ(node->updates, 60);
  EXPECT_EQ(once, 1);
  node->pauseSchedulerAndActions();
  stage.advance(1);
  EXPECT_EQ(node->updates, 60);
  node->resumeSchedulerAndActions();
  // Unscheduling after the resume, with no time passing between them, shows that the count now
  // stands still because of this call and not because of the pause.
  node->unscheduleUpdate();
  stage.advance(1);
  EXPECT_EQ(node->updates, 60);
}

// Draw order: children with negative z behind the parent, the rest in front; invisible subtrees
// are skipped; draw receives the node's world transform.
class DrawProbe : public Node {
 public:
  static DrawProbe* create(char name, std::string* order) {
    auto* node = createAutoreleased<DrawProbe>();
    node->name_ = name;
    node->order_ = order;
    return node;
  }
  // Each draw appends one letter, so the string gives both the order and the number of draws.
  void draw(Renderer&, const AffineTransform& nodeToWorld) override {
    *order_ += name_;
    world = nodeToWorld;
  }
  AffineTransform world;

 private:
  char name_ = '?';
  std::string* order_ = nullptr;
};

TEST(NodeVisitTest, DrawsBackChildrenThenTheNodeThenTheRest) {
  RenderStage stage(RenderStage::Drawing::kEveryFrame);
  if (!stage.isReady()) GTEST_SKIP() << "no GL context";
  std::string order;
  RefPtr<Scene> scene = Scene::create();
  auto* root = DrawProbe::create('r', &order);
  root->setPosition(10, 20);
  root->addChild(DrawProbe::create('a', &order), 1);
  root->addChild(DrawProbe::create('b', &order), -1);
  auto* hidden = DrawProbe::create('h', &order);
  // The child is visible itself, so a missing 'x' shows that hiding a node hides its subtree.
  hidden->addChild(DrawProbe::create('x', &order));
  hidden->setVisible(false);
  root->addChild(hidden, 0);
  auto* front = DrawProbe::create('c', &order);
  front->setPosition(5, 5);
  root->addChild(front, 0);
  scene->addChild(root);
  stage.run(scene);
  // 'b' has z -1 and comes before the root; 'c' with z 0 precedes 'a' with z 1 although it was
  // added later. A second drawn frame would repeat the letters.
  EXPECT_EQ(order, "brca");
  // The node's (5, 5) is added to the root's (10, 20).
  expectNear(front->world.apply({0, 0}), {15, 25});
}

}  // namespace
}  // namespace engine
