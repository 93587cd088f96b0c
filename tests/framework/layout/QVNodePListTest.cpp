/*
 * Writes small property-list layouts to a temporary folder, loads them through QVLayerPList and
 * QVSpritePList, and checks the nodes, slots and rectangles that come out. A test builds nested
 * dictionaries with dict and child, layer or write turns them into a plist on disk, and a create
 * call reads that back, so parsing runs on real files. The fixture needs its stage and scene
 * running first, since textures are loaded and one test taps the screen. A slot ties an index, a
 * key and a node together, and most lookups are checked against that relation.
 */
#include "framework/layout/QVNodePList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Plist.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"
#include "framework/layout/QVLayerPList.h"
#include "framework/layout/QVSpritePList.h"
#include "support/render/HeadlessGL.h"

namespace {

using engine::PlistDictionary;
using engine::Vec2;

PlistDictionary dict(std::initializer_list<std::pair<const char*, engine::PlistValue>> entries) {
  PlistDictionary d;
  for (const auto& [key, value] : entries) d.set(key, value);
  return d;
}

class QVNodePListTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs without a working
    // stage.
    ASSERT_TRUE(stage_.isReady());
    // wide_selected.png is the counterpart that the menu item test expects to be found beside
    // wide.png; there is deliberately no file for a disabled state.
    for (const char* name : {"wide.png", "wide_selected.png", "dialog.png"})
      ASSERT_TRUE(mibbo::testing::solidImage(40, 20, {200, 0, 0, 255}).saveToFile(file(name)));
    scene_ = engine::Scene::create();
    stage_.run(scene_);
  }
  // Runs before the fixture's members are destroyed, so stage_ still exists while the caches are
  // emptied.
  void TearDown() override { engine::Runtime::releaseCaches(); }
  std::string file(const std::string& name) const { return folder_.file(name); }
  // The counter gives each layout its own path, so a test can write several without overwriting
  // one. The check is EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  std::string write(const PlistDictionary& root) {
    const std::string path = file("layout" + std::to_string(written_++) + ".plist");
    EXPECT_TRUE(engine::Plist::writeFile(path, engine::PlistValue(root)));
    return path;
  }
  // Falls back to the 40 x 20 wide.png, which gives a child a known size. Use dict instead for an
  // entry that must have no picture.
  PlistDictionary child(std::initializer_list<std::pair<const char*, engine::PlistValue>> entries) {
    PlistDictionary d = dict(entries);
    if (!d.contains("filename")) d.set("filename", file("wide.png"));
    return d;
  }
  // The children replace any "subSprite" entry already in root. A failed load returns null and
  // leaves the scene untouched, so callers check the result before using it.
  QVLayerPList* layer(const PlistDictionary& children, bool lazy = false, PlistDictionary root = {}) {
    root.set("subSprite", children);
    QVLayerPList* l = QVLayerPList::create(write(root), lazy);
    if (l) scene_->addChild(l);
    return l;
  }

  // Declared before stage_ and so destroyed after it: the picture files outlast the stage.
  mibbo::testing::TempFolder folder_;
  engine::RenderStage stage_;
  engine::Scene* scene_ = nullptr;
  int written_ = 0;
};

TEST_F(QVNodePListTest, NewAnchorPointKeepsACentredPositionRight) {
  // Both children name position (100,50). For "moved" that is the centre of a 40 x 20 picture, so
  // moving the anchor to the lower left corner takes off half the size: (100 - 20, 50 - 10) =
  // (80,40). For "plain" the anchor changes without touching the position.
  QVLayerPList* l = layer(dict({{"moved", child({{"position", "{100,50}"}, {"newAnchorPoint", "{0,0}"}})},
                                {"plain", child({{"position", "{100,50}"}, {"anchorPoint", "{0,0}"},
                                                 {"scale", "2"}, {"rotation", "30"}, {"opacity", "90"}})}}));
  ASSERT_NE(l, nullptr);
  QVSprite* moved = l->getSubSpriteByKey("moved");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->getContentSize(), engine::Size(40, 20));
  EXPECT_EQ(moved->getPosition(), (Vec2{80, 40}));
  EXPECT_EQ(moved->getAnchorPoint(), (Vec2{0, 0}));
  EXPECT_EQ(moved->getSavedPosition(), (Vec2{80, 40}));
  QVSprite* plain = l->getSubSpriteByKey("plain");
  EXPECT_EQ(plain->getPosition(), (Vec2{100, 50}));
  EXPECT_EQ(plain->getScale(), 2);
  EXPECT_EQ(plain->getSavedScale(), 2);
  EXPECT_EQ(plain->getRotation(), 30);
  EXPECT_EQ(plain->getOpacity(), 90);
  // Tag and z-order both equal the slot index, here 1 for the second child.
  EXPECT_EQ(plain->getTag(), 1);
  EXPECT_EQ(plain->getZOrder(), 1);
}

TEST_F(QVNodePListTest, OnlyAFalseVisibilityHides) {
  // The value may be a string or a real boolean. An empty string counts as visible, like "true".
  QVLayerPList* l = layer(dict({{"shown", child({{"visible", "true"}})}, {"hidden", child({{"visible", "false"}})},
                                {"blank", child({{"visible", ""}})}, {"boolean", child({{"visible", false}})}}));
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->getSubNodeByKey("shown")->isVisible());
  EXPECT_FALSE(l->getSubNodeByKey("hidden")->isVisible());
  EXPECT_TRUE(l->getSubNodeByKey("blank")->isVisible());
  EXPECT_FALSE(l->getSubNodeByKey("boolean")->isVisible());
}

TEST_F(QVNodePListTest, IndexesPlaceKeysAndADuplicateLeavesASlotEmpty) {
  // Three children make three slots, but "b" and "c" both ask for slot 1. "c" ends up there, "b"
  // loses its index, and slot 2 stays without key or node.
  QVLayerPList* l = layer(dict({{"b", child({{"index", "1"}})}, {"a", child({{"index", "0"}})},
                                {"c", child({{"index", "1"}})}}));
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->getSubNodeCount(), 3);
  EXPECT_STREQ(l->getSubKeyByIndex(0), "a");
  EXPECT_STREQ(l->getSubKeyByIndex(1), "c");
  EXPECT_STREQ(l->getSubKeyByIndex(2), "");
  EXPECT_EQ(l->getSubNodeIndexByKey("b"), -1);
  EXPECT_EQ(l->getSubNodeIndexByKey("c"), 1);
  EXPECT_STREQ(l->getSubKeyByNode(l->getSubNodeByKey("a")), "a");
  // Past the last slot the key is null, whereas the unfilled slot 2 gives an empty string.
  EXPECT_EQ(l->getSubKeyByIndex(3), nullptr);
  EXPECT_EQ(l->getSubNodeByIndex(2), nullptr);
}

TEST_F(QVNodePListTest, AnIndexOutOfRangeFailsTheLoad) {
  // With two children the valid indexes are 0 and 1, so "2" is the first one too high; "x" is not
  // a number at all.
  for (const char* index : {"2", "-1", "x"}) {
    SCOPED_TRACE(index);
    PlistDictionary root;
    root.set("subSprite", dict({{"a", child({})}, {"b", child({{"index", index}})}}));
    EXPECT_EQ(QVLayerPList::create(write(root), false), nullptr);
    EXPECT_EQ(QVSpritePList::create(write(root), false), nullptr);
  }
  // Rectangles obey the same range rule: one entry allows index 0 alone.
  PlistDictionary rects;
  rects.set("rects", dict({{"r", dict({{"index", "5"}})}}));
  EXPECT_EQ(QVLayerPList::create(write(rects), false), nullptr);
}

TEST_F(QVNodePListTest, MissingFilesAndSectionsGiveNothing) {
  // An absent file still yields an empty layer, unlike a bad index, which yields null.
  QVLayerPList* missing = QVLayerPList::create(file("absent.plist"), false);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getSubNodeCount(), 0);
  EXPECT_EQ(missing->getRectsCount(), 0);
  QVLayerPList* bare = QVLayerPList::create(write(dict({{"position", "{3,4}"}})), false);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->getPosition(), (Vec2{3, 4}));
  EXPECT_EQ(bare->getChildrenCount(), 0u);
  EXPECT_EQ(bare->getSubNodeByKey("a"), nullptr);
  EXPECT_EQ(bare->getRectIndexByKey("a"), -1);
}

TEST_F(QVNodePListTest, RectanglesAreNamedAndIndexed) {
  PlistDictionary root;
  // The entries are given in reverse, so the indexes and not the order of writing must decide the
  // places.
  root.set("rects", dict({{"second", dict({{"index", "1"}, {"position", "{5,6}"}, {"size", "{7,8}"}})},
                          {"first", dict({{"index", "0"}, {"position", "{1,2}"}, {"size", "{3,4}"}})}}));
  QVLayerPList* l = QVLayerPList::create(write(root), false);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->getRectsCount(), 2);
  EXPECT_EQ(l->getRectByKey("first"), engine::Rect(1, 2, 3, 4));
  EXPECT_EQ(l->getRectByIndex(1), engine::Rect(5, 6, 7, 8));
  EXPECT_STREQ(l->getRectKeyByIndex(1), "second");
  // An unknown key gives an empty rectangle, so a caller cannot tell it from a stored empty one.
  EXPECT_EQ(l->getRectByKey("none"), engine::Rect());
}

TEST_F(QVNodePListTest, LazyChildrenLoadOnlyWhenVisibleAndAsked) {
  PlistDictionary root;
  root.set("filename", file("dialog.png"));
  // "empty" has no filename, which covers a child with nothing to load.
  root.set("subSprite", dict({{"shown", child({})}, {"hidden", child({{"visible", "false"}})},
                              {"empty", dict({})}}));
  const std::string path = write(root);
  QVSpritePList* sprite = QVSpritePList::create(path, true);
  ASSERT_NE(sprite, nullptr);
  scene_->addChild(sprite);
  EXPECT_FALSE(sprite->isSpriteLoaded());
  for (const char* key : {"shown", "hidden", "empty"}) EXPECT_FALSE(sprite->getSubSpriteByKey(key)->isSpriteLoaded()) << key;
  // The file name is kept from the start, so the texture can be loaded later.
  EXPECT_EQ(sprite->getSubSpriteByKey("shown")->getSpriteFileName(), file("wide.png"));
  // Loads the sprite itself and its visible child, and passes over the hidden one. The content
  // size becomes known with the texture.
  sprite->loadVisibleSpriteTexture(false);
  EXPECT_TRUE(sprite->isSpriteLoaded());
  EXPECT_EQ(sprite->getContentSize(), engine::Size(40, 20));
  EXPECT_TRUE(sprite->getSubSpriteByKey("shown")->isSpriteLoaded());
  EXPECT_EQ(sprite->getSubSpriteByKey("shown")->getContentSize(), engine::Size(40, 20));
  EXPECT_FALSE(sprite->getSubSpriteByKey("hidden")->isSpriteLoaded());

  // Without lazy loading the hidden child gets its texture as well.
  QVSpritePList* eager = QVSpritePList::create(path, false);
  EXPECT_TRUE(eager->isSpriteLoaded());
  EXPECT_TRUE(eager->getSubSpriteByKey("hidden")->isSpriteLoaded());
}

TEST_F(QVNodePListTest, SpriteBecomesAMenuItemInItsPlace) {
  QVLayerPList* l = layer(dict({{"ok", child({{"position", "{200,100}"}, {"scale", "1.5"}})}, {"other", child({})}}));
  ASSERT_NE(l, nullptr);
  int clicks = 0;
  // The item takes over the slot, tag, position and scale of the sprite but hangs under the
  // layer's menu.
  l->convertSpriteToMenuItem("ok", true, false, [&](engine::MenuItem*) { ++clicks; }, -130);
  auto* item = dynamic_cast<engine::MenuItemImage*>(l->getSubNodeByKey("ok"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getParent(), l->getMenu());
  EXPECT_EQ(item->getTag(), 0);
  EXPECT_EQ(item->getPosition(), (Vec2{200, 100}));
  EXPECT_EQ(item->getScale(), 1.5f);
  EXPECT_NE(item->getSelectedImage(), nullptr);  // wide_selected.png
  EXPECT_EQ(item->getDisabledImage(), nullptr);
  // The slot is filled, yet the sprite lookup gives null because a menu item is no QVSprite.
  EXPECT_EQ(l->getSubSpriteByKey("ok"), nullptr);
  EXPECT_EQ(l->getMenu()->getTouchPriority(), -130);
  EXPECT_EQ(l->getChildrenCount(), 2u);  // "other" and the menu

  // A second conversion joins the existing menu instead of making another, and an empty callback
  // is accepted.
  l->convertSpriteToMenuItem("other", false, false, {}, 0);
  EXPECT_EQ(l->getMenu()->getChildrenCount(), 2u);
  stage_.tap({200, 100});
  EXPECT_EQ(clicks, 1);
}

TEST_F(QVNodePListTest, SubNodesAreSetByIndexOrKey) {
  QVLayerPList* l = layer(dict({{"a", child({})}}));
  QVSprite* replacement = QVSprite::create();
  // The old node leaves the layer when its slot is given another, so the child count stays 1.
  l->setSubNode("a", replacement);
  EXPECT_EQ(l->getSubNodeByKey("a"), replacement);
  EXPECT_EQ(l->getChildrenCount(), 1u);
  QVSprite* added = QVSprite::create();
  // An unknown key appends a slot, and the node takes its index as tag and z-order.
  l->setSubNode("b", added);
  EXPECT_EQ(l->getSubNodeIndexByKey("b"), 1);
  EXPECT_EQ(added->getTag(), 1);
  EXPECT_EQ(added->getZOrder(), 1);
  // Null takes the node out but keeps the slot and its key, so later indexes do not shift.
  l->setSubNode(0, nullptr);
  EXPECT_EQ(l->getSubNodeByIndex(0), nullptr);
  EXPECT_STREQ(l->getSubKeyByIndex(0), "a");
  l->setSubNode(9, added);  // no such slot
  EXPECT_EQ(l->getChildrenCount(), 1u);
}

}  // namespace
