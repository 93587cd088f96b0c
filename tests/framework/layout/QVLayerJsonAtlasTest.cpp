/*
 * Checks that a layout which lists sprite atlases takes its pictures from atlas frames, and that
 * it falls back to plain texture files when the lists do not pair up. The test writes an atlas,
 * its picture and a layout into a temporary folder, loads the layout and compares node sizes with
 * the frame sizes. It then loads the same tree with uneven lists.
 */
#include <gtest/gtest.h>

#include <string>

#include "LayoutFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVButton.h"
#include "framework/layout/QVLayerJson.h"
#include "support/render/HeadlessGL.h"

namespace {

using layout_testing::node;
using layout_testing::panel;

// Two frames side by side: star covers x from 0 to 12 and moon x from 12 to 18. The picture saved
// with it must therefore be at least 18 x 10.
constexpr const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>star.png</key><dict><key>frame</key><string>{{0,0},{12,10}}</string>
      <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{12,10}</string></dict>
    <key>moon.png</key><dict><key>frame</key><string>{{12,0},{6,8}}</string>
      <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{6,8}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>1</integer></dict>
</dict></plist>)";

// Atlases listed by a layout are read from the layout's folder, and its pictures are frame names.
TEST(QVLayerJsonAtlasTest, ListedAtlasesTurnImagePathsIntoFrameNames) {
  engine::RenderStage stage;
  ASSERT_TRUE(stage.isReady());
  mibbo::testing::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "ui");
  layout_testing::writeText(folder.file("ui/parts.plist"), kAtlas);
  ASSERT_TRUE(mibbo::testing::solidImage(18, 10, {1, 2, 3, 255}).saveToFile(folder.file("ui/parts.png")));
  const std::string tree = panel(R"("name":"root")",
                                 node("ImageView", R"("name":"star","fileNameData":{"path":"star.png"})") + "," +
                                     node("Button", R"("name":"moon","normalData":{"path":"moon.png"})"));
  layout_testing::writeText(folder.file("ui/screen.json"),
                            R"({"textures":["parts.plist"],"texturesPng":["parts.png"],"widgetTree":)" + tree + "}");
  QVLayerJson* layer = QVLayerJson::create(folder.file("ui/screen.json"));
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->isUseSpriteFrames());
  EXPECT_NE(engine::SpriteFrameCache::instance().spriteFrameByName("star.png"), nullptr);
  // No star.png or moon.png exists as a file of its own, so a size of 12 x 10, or 6 x 8 for the
  // button, can only come from the atlas frame.
  EXPECT_EQ(layer->getSubSpriteByKey("star")->getContentSize(), engine::Size(12, 10));
  EXPECT_TRUE(layer->getSubSpriteByKey("star")->isFromSpriteFrame());
  EXPECT_EQ(layer->getSubButtonByKey("moon")->getContentSize(), engine::Size(6, 8));

  // Lists of different lengths: plain texture files.
  layout_testing::writeText(folder.file("ui/uneven.json"),
                            R"({"textures":["parts.plist"],"texturesPng":[],"widgetTree":)" + tree + "}");
  // One plist against no picture leaves the plist without a partner, so atlas use is off for the
  // whole layout.
  EXPECT_FALSE(QVLayerJson::create(folder.file("ui/uneven.json"))->isUseSpriteFrames());
  // The caches are shared by the process and outlive the test, so frames from the deleted folder
  // would otherwise remain for later tests.
  engine::Runtime::releaseCaches();
}

}  // namespace
