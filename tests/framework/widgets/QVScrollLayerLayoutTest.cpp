/*
 * Builds layout JSON as text, loads it through the LayoutTest fixture and checks that scroll views
 * turn into scroll layers with their pictures as items. The view helper writes one list with three
 * pictures, and each test varies its kind or direction.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/layout/QVLayerJson.h"
#include "framework/widgets/QVHScrollLayer.h"
#include "framework/widgets/QVVScrollLayer.h"
#include "framework/layout/LayoutFixture.h"

namespace {

using layout_testing::LayoutTest;
using layout_testing::node;
using layout_testing::panel;

// Gives the inside of a JSON object without braces: the name, then a comma and the further fields
// if there are some.
std::string named(const std::string& name, const std::string& more = "") {
  return R"("name":")" + name + "\"" + (more.empty() ? "" : "," + more);
}

// Three pictures 100 wide side by side (centres at 50, 150, 250) in a view 100 x 80.
std::string view(const std::string& kind, const std::string& direction) {
  // Ends in an open "x": so that each picture can append its own centre, which also forms its key:
  // pic50, pic150, pic250.
  const std::string size = R"("ignoreSize":false,"width":100,"height":80,"y":40,"x":)";
  std::string pictures;
  for (const char* x : {"50", "150", "250"}) {
    if (!pictures.empty()) pictures += ",";
    pictures += node("ImageView", named(std::string("pic") + x, size + x));
  }
  // The direction comes last and is appended as a bare number; "1" gives a vertical layer and "2"
  // a horizontal one.
  return node(kind, named("list", R"("width":100,"height":80,"anchorPointX":0,"anchorPointY":0,)"
                                  R"("direction":)" + direction),
              pictures);
}

class QVScrollLayerLayoutTest : public LayoutTest {};

TEST_F(QVScrollLayerLayoutTest, ScrollViewsOfALayoutBecomeScrollLayersOverTheirChildren) {
  struct Case {
    const char* kind;
    bool pageMode;
  };
  // Of the three kinds, PageView alone turns page mode on.
  for (const Case& c : {Case{"PageView", true}, Case{"ScrollView", false}, Case{"ListView", false}}) {
    SCOPED_TRACE(c.kind);
    QVLayerJson* layer = load(panel(named("root"), view(c.kind, "2")));
    ASSERT_NE(layer, nullptr);
    auto* list = layer->getSubNodeByKeyAs<QVHScrollLayer>("list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->isPageMode(), c.pageMode);
    ASSERT_EQ(list->getItemCount(), 3);
    EXPECT_FLOAT_EQ(list->getItem(0)->itemWidth, 100);
    EXPECT_FLOAT_EQ(list->getItem(2)->itemWidth, 100);
    EXPECT_FLOAT_EQ(list->getContentWidth(), 300);
    EXPECT_EQ(list->getPageCount(), 3);
    EXPECT_EQ(list->getItem(1)->getContentNode()->getTag(), 1);
    // The content is 300 wide in a view of 100, so the list can move left by 300 - 100 = 200 from
    // its start.
    EXPECT_FLOAT_EQ(list->getMinPosition(), list->getPositionX() - 200);
    // Takes the layer out so that the next case starts without it.
    layer->removeFromParent();
  }
}

// The named lookup finds the scroll layer of either direction and nothing of another class.
TEST_F(QVScrollLayerLayoutTest, TheScrollLayerOfAKeyIsFoundByItsOwnLookup) {
  for (const char* direction : {"1", "2"}) {
    QVLayerJson* layer = load(panel(named("root"), view("ListView", direction)));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getSubScrollLayerByKey("list"), layer->getSubNodeByKey("list")) << direction;
    EXPECT_NE(layer->getSubScrollLayerByKey("list"), nullptr) << direction;
    // The key exists, but its node is of another class, so the result is null just as for an
    // absent key.
    EXPECT_EQ(layer->getSubScrollLayerByKey("pic50"), nullptr) << "a picture is no scroll layer";
    EXPECT_EQ(layer->getSubScrollLayerByKey("absent"), nullptr);
    layer->removeFromParent();
  }
}

TEST_F(QVScrollLayerLayoutTest, VerticalListViewIsAVerticalScrollLayer) {
  QVLayerJson* layer = load(panel(named("root"), view("ListView", "1")));
  ASSERT_NE(layer, nullptr);
  auto* list = layer->getSubNodeByKeyAs<QVVScrollLayer>("list");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getItemCount(), 3);
  // Movement is limited to the vertical axis; the pictures' sideways places do not matter here.
  EXPECT_FALSE(list->moveX);
  EXPECT_TRUE(list->moveY);
}

}  // namespace
