/*
 * Checks how skeleton views in a layout get their data, animation and touch area. The fixture
 * writes a hero skeleton to its own folder, and view() builds nodes that point to it by full path.
 * Without cached data, the first view loads the file and later views of the same file borrow it;
 * data already in the skeleton cache is used by all of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "LayoutFixture.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "framework/skeleton/QVSkeletonDataCache.h"
#include "framework/skeleton/SkeletonFiles.h"

namespace {

using layout_testing::LayoutTest;
using layout_testing::node;
using layout_testing::panel;

class QVLayerJsonSkeletonTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    skeleton_testing::writeHero(files_, "hero");
  }
  void TearDown() override { QVSkeletonDataCache::getInstance().removeUnusedSkeletonData(); }

  // A skeleton view of the hero; extra members go into its customProperty text.
  std::string view(const std::string& name, const std::string& custom, const std::string& more = "") {
    // The custom text lands inside a quoted string, so it needs escaped quotes and its own leading
    // comma. The text in "more" becomes ordinary options of the node and needs neither.
    std::string property = R"({\"JsonFile\":\")" + files_.file("hero/hero.json") +
                           R"(\",\"AtlasFile\":\")" + files_.file("hero/hero.atlas") + "\\\"" +
                           custom + "}";
    return node("ZFSpineView", R"("name":")" + name + R"(","customProperty":")" + property + "\"" +
                                   (more.empty() ? "" : "," + more));
  }

  // Separate from the base class's folder_, which receives the layout files.
  mibbo::testing::TempFolder files_;
};

TEST_F(QVLayerJsonSkeletonTest, ViewsOfOneFileShareOneLoadedSkeleton) {
  const std::string views = view("first", "") + "," + view("second", R"(,\"Animation\":\"idle\",\"AniLoop\":true)");
  QVLayerJson* layer = load(panel(R"("name":"root")", views));
  ASSERT_NE(layer, nullptr);
  QVSkeletonAnimation* first = layer->getSubSkeletonByKey("first");
  QVSkeletonAnimation* second = layer->getSubSkeletonByKey("second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Ownership lies with the view that loaded the file; the second refers to the same object, as
  // the address comparison shows.
  EXPECT_TRUE(first->isOwnsSkeletonData());
  EXPECT_FALSE(second->isOwnsSkeletonData());
  EXPECT_EQ(&first->skeletonData(), &second->skeletonData());
  EXPECT_FALSE(first->clickEffect);
  EXPECT_EQ(layer->getSubSpriteByKey("first"), nullptr);
  stage_.frame();
  EXPECT_EQ(second->getPlayingAnimationName(0), "idle");
  EXPECT_TRUE(second->isAnimationLoop(0));
  // Without an Animation entry nothing plays, and the name is empty.
  EXPECT_EQ(first->getPlayingAnimationName(0), "");
}

TEST_F(QVLayerJsonSkeletonTest, CachedDataIsUsedAndNeverReloaded) {
  // Filled before the layout loads and with the same paths the views use, so both views must end
  // up with this very pointer.
  QVSkeletonData* cached = QVSkeletonDataCache::getInstance().addSkeletonData(
      files_.file("hero/hero.json"), files_.file("hero/hero.atlas"));
  ASSERT_NE(cached, nullptr);
  QVLayerJson* layer = load(panel(R"("name":"root")", view("a", "") + "," + view("b", "")));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getSubSkeletonByKey("a")->getSharedData(), cached);
  EXPECT_EQ(layer->getSubSkeletonByKey("b")->getSharedData(), cached);
}

TEST_F(QVLayerJsonSkeletonTest, SizedViewGetsATouchRectangleAroundItsAnchor) {
  const std::string sized = view("hero", "", R"("ignoreSize":false,"width":100,"height":200,)"
                                             R"("anchorPointX":0.5,"anchorPointY":0,"x":300,"y":300)");
  QVLayerJson* layer = load(panel(R"("name":"root","anchorPointX":0,"anchorPointY":0)", sized));
  QVSkeletonAnimation* hero = layer->getSubSkeletonByKey("hero");
  ASSERT_NE(hero, nullptr);
  // The rectangle starts at minus anchor times size: -0.5 * 100 = -50 and 0 * 200 = 0. The layout
  // must set ignoreSize to false for this case.
  EXPECT_EQ(hero->getCustomizeTouchRect(), engine::Rect(-50, 0, 100, 200));
  EXPECT_EQ(hero->getSavedPosition(), (engine::Vec2{300, 300}));
}

}  // namespace
