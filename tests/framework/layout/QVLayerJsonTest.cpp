/*
 * Checks how a layout file becomes a tree of nodes: placement, options for each kind, records that
 * find nodes by name, and what happens with input that is unknown, broken or too deep. The tests
 * build the JSON from nested text, load it and look nodes up through the layer. Later ones change
 * a loaded layer by replacing or removing nodes, loading another file or attaching a click. The
 * records and the child tree are separate states that must agree, so many tests count both.
 */
#include "framework/layout/QVLayerJson.h"

#include <gtest/gtest.h>

#include <string>

#include "LayoutFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "framework/QVButton.h"
#include "framework/QVLogMessages.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec2;
using layout_testing::LayoutTest;
using layout_testing::node;
using layout_testing::panel;

// Builds the members of an options object without its braces. more follows after a comma that is
// added here, so it must not start with one of its own.
std::string named(const std::string& name, const std::string& more = "") {
  return R"("name":")" + name + "\"" + (more.empty() ? "" : "," + more);
}

// Adds nothing to LayoutTest but a suite name of its own.
class QVLayerJsonTest : public LayoutTest {};

// A child's x and y are offsets from the anchor point inside its parent. For a 200 x 100 box with
// anchor (1, 0.25) that point is (200, 25), so the offset (10, 20) gives (210, 45). The saved
// position must hold this final value, not the offset in the file.
TEST_F(QVLayerJsonTest, ChildrenCountFromTheParentsAnchorPointAndSaveThatPosition) {
  struct Case {
    const char* anchor;
    Vec2 expected;
  };
  const Case cases[] = {
      {R"("anchorPointX":0.5,"anchorPointY":0.5)", {110, 70}},
      {R"("anchorPointX":0,"anchorPointY":0)", {10, 20}},
      {R"("anchorPointX":1,"anchorPointY":0.25)", {210, 45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor);
    const std::string child = node("ImageView", named("child", R"("x":10,"y":20)"));
    const std::string box = panel(named("box", R"("width":200,"height":100,)" + std::string(c.anchor)), child);
    QVLayerJson* layer = load(panel(R"("name":"root","width":0,"height":0)", box));
    ASSERT_NE(layer, nullptr);
    QVSprite* sprite = layer->getSubSpriteByKey("child");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), layer->getSubNodeByKey("box"));
    EXPECT_EQ(sprite->getPosition(), c.expected);
    EXPECT_EQ(sprite->getSavedPosition(), c.expected);
  }
}

// The root gives no anchor, so the centre is used: 1024 / 2 - 12 = 500 and 768 / 2 + 4 = 388.
TEST_F(QVLayerJsonTest, RootOptionsConfigureTheLayerAndItsSizePlacesTheFirstLevel) {
  const std::string child = node("ImageView", named("a", R"("x":-12,"y":4,"ZOrder":3,"tag":9,)"
                                                         R"("scaleX":2,"scaleY":0.5,"rotation":30,)"
                                                         R"("visible":false,"anchorPointX":0)"));
  QVLayerJson* layer = load(panel(R"("name":"root","width":1024,"height":768)", child));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getContentSize(), engine::Size(1024, 768));
  EXPECT_EQ(layer->getSubNodeCount(), 1);  // the layer itself is not recorded
  engine::Node* a = layer->getSubNodeByKey("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getPosition(), (Vec2{500, 388}));
  EXPECT_EQ(a->getZOrder(), 3);
  EXPECT_EQ(a->getTag(), 9);
  EXPECT_EQ(a->getScaleX(), 2);
  EXPECT_EQ(a->getScaleY(), 0.5f);
  EXPECT_EQ(a->getRotation(), 30);
  EXPECT_FALSE(a->isVisible());
  // Only x was given in the file; y keeps its default of 0.5, so the two halves are read
  // independently.
  EXPECT_EQ(a->getAnchorPoint(), (Vec2{0, 0.5f}));
  // The saved values must match the loaded ones, as they are stored apart from the node's current
  // state.
  auto* base = QVBase::convertToQVBase(a);
  EXPECT_EQ(base->getSavedZOrder(), 3);
  EXPECT_EQ(base->getSavedScaleX(), 2);
  EXPECT_EQ(base->getSavedRotate(), 30);
}

// A parent is recorded before its children and a whole subtree before the next sibling. The star
// inside group therefore gets index 1 and wins over the later one at index 3, although that one
// sits nearer the root.
TEST_F(QVLayerJsonTest, RecordsArePreOrderAndLookupsGiveTheFirstExactMatch) {
  const std::string inner = panel(named("group"), node("ImageView", named("star", R"("tag":1)")) + "," +
                                                      node("ImageView", named("moon")));
  const std::string root =
      panel(named("root"), inner + "," + node("ImageView", named("star", R"("tag":2)")));
  QVLayerJson* layer = load(root);
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->getSubNodeCount(), 4);
  const char* order[] = {"group", "star", "moon", "star"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(layer->getSubKeyByIndex(i), order[i]);
  EXPECT_EQ(layer->getSubNodeIndexByKey("star"), 1);
  EXPECT_EQ(layer->getSubNodeByKey("star")->getTag(), 1);
  EXPECT_EQ(layer->getSubNodeIndexByKey("Star"), -1);  // case matters
  EXPECT_EQ(layer->getSubNodeIndexByKey("sta"), -1);
  EXPECT_EQ(layer->getSubNodeByKey("nothing"), nullptr);
  // With four records the valid indices are 0 to 3; both sides beyond them answer null instead of
  // reading outside the list.
  EXPECT_EQ(layer->getSubNodeByIndex(4), nullptr);
  EXPECT_EQ(layer->getSubNodeByIndex(-1), nullptr);
  EXPECT_EQ(layer->getSubKeyByIndex(4), nullptr);
  // Looking up by node still tells the two stars apart, as it goes by the node and not by the
  // name. The layer has no record, so it has no key.
  EXPECT_STREQ(layer->getSubKeyByNode(layer->getSubNodeByIndex(3)), "star");
  EXPECT_EQ(layer->getSubKeyByNode(layer), nullptr);
}

// A node of another class gives null, just like an absent name, so callers cannot tell the two
// apart. A button also answers as a sprite, but a plain image does not answer as a button.
TEST_F(QVLayerJsonTest, TypedLookupsAnswerOnlyForTheirClass) {
  const std::string children =
      node("ImageView", named("image")) + "," + node("Button", named("button")) + "," +
      panel(named("panel")) + "," + node("Label", named("label", R"("text":"hi","fontName":"Arial")"));
  QVLayerJson* layer = load(panel(named("root"), children));
  ASSERT_NE(layer, nullptr);
  struct Case {
    const char* key;
    bool sprite, button, layer, label;
  };
  const Case cases[] = {
      {"image", true, false, false, false},
      {"button", true, true, false, false},
      {"panel", false, false, true, false},
      {"label", false, false, false, true},
      {"absent", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(layer->getSubSpriteByKey(c.key) != nullptr, c.sprite);
    EXPECT_EQ(layer->getSubButtonByKey(c.key) != nullptr, c.button);
    EXPECT_EQ(layer->getSubLayerByKey(c.key) != nullptr, c.layer);
    EXPECT_EQ(layer->getSubLabelByKey(c.key) != nullptr, c.label);
    // Null for each key, including the label: the two kinds of label are not interchangeable.
    EXPECT_EQ(layer->getSubLabelBMFontByKey(c.key), nullptr);
  }
  EXPECT_EQ(layer->getSubLabelByKey("label")->getString(), "hi");
}

// The touch defaults depend on the kind of node and on which pictures it names, so each child here
// differs in one such respect.
TEST_F(QVLayerJsonTest, KindOptionsSetTouchBehaviour) {
  const std::string children =
      node("Button", named("plain", R"("normalData":{"path":"b.png"})")) + "," +
      node("Button", named("swapping", R"("normalData":{"path":"b.png"},"pressedData":{"path":"b_pressed.png"},)"
                                       R"("disabledData":{"path":"b_off.png"},"text":"Go","fontSize":31,)"
                                       R"("textColorR":10,"textColorG":20,"textColorB":30)")) + "," +
      node("ImageView", named("image", R"("colorR":1,"colorG":2,"colorB":3,"opacity":40,"flipX":true)")) +
      "," + panel(named("clipped", R"("width":50,"height":40,"clipAble":true)")) + "," +
      node("ImageView", named("sized", R"("ignoreSize":false,"width":33,"height":44)"));
  QVLayerJson* layer = load(panel(named("root"), children));
  ASSERT_NE(layer, nullptr);

  QVButton* plain = layer->getSubButtonByKey("plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->clickAble);
  EXPECT_TRUE(plain->clickEffect);  // no pressed picture: the default tint stays
  EXPECT_TRUE(plain->swallowTouches);
  EXPECT_EQ(plain->getNormalFileName(), "b.png");
  ASSERT_NE(plain->getTitleControl(), nullptr);  // made by the title size and colour
  EXPECT_FALSE(plain->getTitleControl()->isVisible());

  QVButton* swapping = layer->getSubButtonByKey("swapping");
  // A pressed picture already shows the touch, so the tint effect is switched off.
  EXPECT_FALSE(swapping->clickEffect);
  EXPECT_TRUE(swapping->getTitleControl()->isVisible());
  EXPECT_EQ(swapping->getTitleControl()->getString(), "Go");
  EXPECT_EQ(swapping->getTitleControl()->getFontSize(), 31);
  EXPECT_EQ(swapping->getTitleControl()->getColor(), (engine::Color3B{10, 20, 30}));

  // Image views lose both touch effects, unlike the plain button above.
  QVSprite* image = layer->getSubSpriteByKey("image");
  EXPECT_FALSE(image->clickEffect);
  EXPECT_FALSE(image->moveEffect);
  EXPECT_EQ(image->getColor2(), (engine::Color3B{1, 2, 3}));
  EXPECT_EQ(image->getStoredOpacity(), 40);
  EXPECT_TRUE(image->isFlipX());

  QVLayer* clipped = layer->getSubLayerByKey("clipped");
  EXPECT_TRUE(clipped->isClipAreaEnabled());
  EXPECT_TRUE(clipped->swallowTouches);
  EXPECT_EQ(clipped->getContentSize(), engine::Size(50, 40));
  // With ignoreSize false the size in the file, 33 x 44, is used for the node.
  EXPECT_EQ(layer->getSubNodeByKey("sized")->getContentSize(), engine::Size(33, 44));
}

// The shift is worked out from the first item and applied to the others too, which keeps their
// spacing. In the first case 120 + 10 - 100 = 30, so the items go from 120 and 40 to 90 and 10.
TEST_F(QVLayerJsonTest, VerticalListMovesItsItemsDownUntilTheFirstTopMeetsItsTopEdge) {
  struct Case {
    const char* direction;
    float firstY;  // the first item is 20 high, anchored at its centre
    float shift;
  };
  const Case cases[] = {
      {"1", 120, 30},  // top at 130 in a list 100 high: 30 above
      {"1", 80, 0},    // top at 90: inside, nothing moves
      {"2", 120, 0},   // horizontal lists are left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstY);
    // Ends after the y key on purpose: the number is appended for each item, so y has to stay the
    // last member.
    const std::string item = R"("ignoreSize":false,"width":10,"height":20,"x":0,"y":)";
    const std::string items = node("ImageView", named("first", item + std::to_string(c.firstY))) +
                              "," + node("ImageView", named("second", item + "40"));
    const std::string list = node("ListView", named("list", R"("width":60,"height":100,)"
                                                            R"("anchorPointX":0,"anchorPointY":0,)"
                                                            R"("direction":)" + std::string(c.direction)),
                                  items);
    QVLayerJson* layer = load(panel(named("root"), list));
    ASSERT_NE(layer, nullptr);
    auto* first = layer->getSubSpriteByKey("first");
    auto* second = layer->getSubSpriteByKey("second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getPositionY(), c.firstY - c.shift);
    EXPECT_EQ(second->getPositionY(), 40 - c.shift);
    // The saved position has to move as well, or restoring it would put the item back where it was
    // before the shift.
    EXPECT_EQ(second->getSavedPosition().y, 40 - c.shift);
  }
}

// Three ways to be left out: a kind the loader does not know, a skeleton view whose property names
// no atlas, and one without the property. Their children go with them, even though knob and hat
// are valid image views.
TEST_F(QVLayerJsonTest, UnknownKindsAndSkeletonViewsWithoutFilesAreLeftOutWithTheirSubtrees) {
  const std::string lost = node("Slider", named("slider"), node("ImageView", named("knob")));
  const std::string noAtlas =
      node("ZFSpineView", named("spine", R"("customProperty":"{\"JsonFile\":\"a.json\"}")"),
           node("ImageView", named("hat")));
  const std::string noProperty = node("ZFSpineView", named("bare"));
  const std::string kept = node("ImageView", named("kept"));
  mibbo::testing::LogCapture log;
  QVLayerJson* layer = load(panel(named("root"), lost + "," + noAtlas + "," + noProperty + "," + kept));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getSubNodeCount(), 1);
  EXPECT_NE(layer->getSubNodeByKey("kept"), nullptr);
  for (const char* key : {"slider", "knob", "spine", "hat", "bare"}) EXPECT_EQ(layer->getSubNodeIndexByKey(key), -1);
  // Together with the record count this shows that nothing was attached to the tree without being
  // recorded.
  EXPECT_EQ(layer->getChildrenCount(), 1u);
  EXPECT_TRUE(log.has(toLogId(QVLogId::LayoutSkeletonWithoutFiles)));
}

// The caller gets a usable layer, never null, and nothing half built: the file cut in the middle
// leaves no nodes either.
TEST_F(QVLayerJsonTest, BrokenFilesGiveAnEmptyLayer) {
  const std::string good = layout_testing::layoutText(panel(named("root"), node("ImageView", named("a"))));
  const std::string cases[] = {"", "garbage", good.substr(0, good.size() / 2), "[1,2,3]",
                               R"({"widgetTree":5})", R"({"widgetTree":{"children":7}})",
                               std::string("{\"widgetTree\":\0}", 15)};
  mibbo::testing::LogCapture log;
  int i = 0;
  for (const std::string& text : cases) {
    // Names the failing case by its index, so it has to come before i is increased below.
    SCOPED_TRACE(i);
    QVLayerJson* layer = loadText(text, "broken" + std::to_string(i++) + ".json");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getSubNodeCount(), 0);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getSubNodeIndexByKey("a"), -1);
    EXPECT_FALSE(layer->isAnimationPlaying("any"));
  }
  QVLayerJson* missing = QVLayerJson::create(folder_.file("absent.json"));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getSubNodeCount(), 0);
  // The name is kept even though the file could not be read.
  EXPECT_EQ(missing->getJsonFileName(), folder_.file("absent.json"));
}

TEST_F(QVLayerJsonTest, DeepNestingStopsAtTheDepthLimit) {
  // The reader accepts this nesting; the loader keeps kMaxNodeDepth levels below the root.
  const int levels = 3000;
  std::string text;
  // Each round opens one panel inside the last one's children list; the second loop then closes as
  // many.
  for (int i = 0; i < levels; ++i) text += R"({"classname":"Panel","options":{"classname":"Panel","name":"p"},"children":[)";
  for (int i = 0; i < levels; ++i) text += "]}";
  mibbo::testing::LogCapture log;
  QVLayerJson* layer = loadText(R"({"widgetTree":)" + text + "}");
  ASSERT_NE(layer, nullptr);
  // The root is not recorded, so the count equals the levels kept below it. What lies deeper is
  // dropped with a log entry, and the layer still loads.
  EXPECT_EQ(layer->getSubNodeCount(), QVLayerJson::kMaxNodeDepth);
  EXPECT_TRUE(log.has(toLogId(QVLogId::LayoutTooDeep)));
  // A frame has to get through a tree as deep as the limit allows.
  stage_.frame();
}

// The root is 100 x 100 with a centred anchor, so the offset (5, 6) lies at (55, 56). With the
// last argument true the new node takes over position, scale and rotation; z-order and tag are
// expected along with them.
TEST_F(QVLayerJsonTest, ReplaceSubNodeTakesTheOldPlaceAndRecord) {
  const std::string old = node("ImageView", named("seat", R"("x":5,"y":6,"ZOrder":4,"tag":77,)"
                                                          R"("scaleX":2,"rotation":45)"));
  QVLayerJson* layer = load(panel(named("root", R"("width":100,"height":100)"), old));
  ASSERT_NE(layer, nullptr);
  engine::Node* before = layer->getSubNodeByKey("seat");
  QVSprite* replacement = QVSprite::create();
  EXPECT_TRUE(layer->replaceSubNode("seat", replacement, true));
  EXPECT_EQ(layer->getSubNodeByKey("seat"), replacement);
  EXPECT_EQ(replacement->getParent(), layer);
  EXPECT_EQ(replacement->getPosition(), (Vec2{55, 56}));
  EXPECT_EQ(replacement->getZOrder(), 4);
  EXPECT_EQ(replacement->getTag(), 77);
  EXPECT_EQ(replacement->getScaleX(), 2);
  EXPECT_EQ(replacement->getRotation(), 45);
  EXPECT_EQ(layer->getChildrenCount(), 1u);
  // The test holds no reference to the old node, which may be gone after the swap, so its pointer
  // serves only as an address to look for.
  EXPECT_EQ(layer->getSubKeyByNode(before), nullptr);

  QVSprite* untransformed = QVSprite::create();
  EXPECT_TRUE(layer->replaceSubNode("seat", untransformed, false));
  // With false the node keeps its own transform, here the origin, but still receives the tag of
  // the node it replaces.
  EXPECT_EQ(untransformed->getPosition(), (Vec2{0, 0}));
  EXPECT_EQ(untransformed->getTag(), 77);

  EXPECT_TRUE(layer->replaceSubNode("seat", untransformed, true));  // already there: nothing
  EXPECT_EQ(layer->getChildrenCount(), 1u);

  layer->removeSubNode("seat", true);
  EXPECT_EQ(layer->getSubNodeCount(), 0);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  // The record has gone, so a second removal finds no name and must do nothing.
  layer->removeSubNode("seat", true);
}

// A node that finds no place is refused, so that no caller keeps a pointer nobody retains.
TEST_F(QVLayerJsonTest, ReplaceSubNodeRefusesWhenThereIsNoPlace) {
  QVLayerJson* layer = load(panel(named("root"), node("ImageView", named("seat"))));
  ASSERT_NE(layer, nullptr);
  mibbo::testing::LogCapture log;
  EXPECT_FALSE(layer->replaceSubNode("absent", QVSprite::create(), true));
  EXPECT_TRUE(log.has(toLogId(QVLogId::LayoutNoNodeToReplace), "absent"));
  // The reference keeps the node alive while it is out of the tree, so the lookups below still
  // deal with a living node.
  engine::RefPtr<engine::Node> seat = layer->getSubNodeByKey("seat");
  seat->removeFromParentAndCleanup(true);  // still recorded, out of the tree
  QVSprite* orphan = QVSprite::create();
  // The record exists, but its node has no parent to put the new one under. A refusal must change
  // nothing: the orphan gets no parent, and the record still does not point to it.
  EXPECT_FALSE(layer->replaceSubNode("seat", orphan, true));
  EXPECT_EQ(orphan->getParent(), nullptr);
  EXPECT_NE(layer->getSubNodeByKey("seat"), orphan);
  // Null is refused as well, so replacing cannot be used to remove a node.
  EXPECT_FALSE(layer->replaceSubNode("seat", nullptr, true));
  stage_.frame();
}

// The same layer object is filled twice. The old children, records and animations must all go, or
// the counts would be 3 and not 2 and "spin" would still point at a node that was removed.
TEST_F(QVLayerJsonTest, LoadingAgainRebuildsFromScratch) {
  const std::string first = layout_testing::layoutText(
      panel(named("root"), node("ImageView", named("a"))),
      R"({"name":"spin","actionnodelist":[{"name":"a","actionframelist":[{"frameid":10}]}]})");
  QVLayerJson* layer = loadText(first, "first.json");
  ASSERT_NE(layer, nullptr);
  EXPECT_GT(layer->getAnimationDuration("spin"), 0);
  const std::string second = folder_.write("second.json", layout_testing::layoutText(
      panel(named("root"), node("ImageView", named("b")) + "," + node("ImageView", named("c")))));
  ASSERT_TRUE(layer->initFromJsonFile(second));
  EXPECT_EQ(layer->getJsonFileName(), second);
  EXPECT_EQ(layer->getSubNodeCount(), 2);
  EXPECT_EQ(layer->getChildrenCount(), 2u);
  EXPECT_EQ(layer->getSubNodeIndexByKey("a"), -1);
  EXPECT_EQ(layer->getAnimation("spin"), nullptr);
  // Playing the forgotten animation must do nothing, and the frame after it would run a leftover
  // action.
  layer->playAnimation("spin", true);
  stage_.frame();
}

// Counts its calls. The layer gets a plain pointer to it, so the target has to live for as long as
// clicks can arrive.
struct ClickTarget {
  void onClick(engine::Node*, void*) { ++clicks; }
  int clicks = 0;
};

TEST_F(QVLayerJsonTest, SubNodeClickIsConfiguredAndFires) {
  const std::string box = panel(named("box", R"("x":100,"y":100,"width":80,"height":80,"anchorPointX":0,"anchorPointY":0)"));
  QVLayerJson* layer = load(panel(named("root", R"("width":0,"height":0,"anchorPointX":0,"anchorPointY":0)"), box));
  ASSERT_NE(layer, nullptr);
  ClickTarget target;
  layer->removeFromParent();
  // The last two arguments arrive as touchPriority and swallowTouches, which are checked below.
  // The call for the absent name must be ignored.
  layer->setSubNodeOnClick("box", &target, &ClickTarget::onClick, 1, -5, false);
  layer->setSubNodeOnClick("absent", &target, &ClickTarget::onClick, 1, -5, false);
  auto* box_ = layer->getSubLayerByKey("box");
  EXPECT_TRUE(box_->clickEffect);
  EXPECT_FALSE(box_->swallowTouches);
  EXPECT_EQ(box_->touchPriority, -5);
  scene_->addChild(layer);
  // The root's anchor is its origin, so the box covers 100 to 180 on both axes and (140, 140) is
  // its middle. The layer has to be back in the scene by now for the tap to reach it.
  stage_.tap({140, 140});
  EXPECT_EQ(target.clicks, 1);
}

}  // namespace
