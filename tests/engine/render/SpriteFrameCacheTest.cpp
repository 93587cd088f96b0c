/*
 * Tests how sprite frame lists are read into the shared frame cache, and when frames leave it and
 * can be read back. SetUp writes a list in each of two formats, with their pictures, to a
 * temporary folder that becomes the resource root, so tests load them by bare name. Frames are
 * reference counted: a frame counts as unused once nothing but the cache refers to it, which is
 * why some tests drain the autorelease pool before removing unused ones. TearDown empties the
 * caches so that no test sees another's frames.
 */
#include "engine/render/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "support/render/HeadlessGL.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::Vec2;
using mibbo::testing::solidImage;

// Format 2 gives a frame's place and size in one string, and the size is that of the upright
// picture: plate.png keeps 30 x 20 although it is marked as rotated. The metadata names the
// picture to load, atlas.png.
constexpr const char* kFormat2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>plate.png</key><dict>
      <key>frame</key><string>{{2,4},{30,20}}</string>
      <key>offset</key><string>{1,-2}</string>
      <key>rotated</key><true/>
      <key>sourceColorRect</key><string>{{6,0},{30,20}}</string>
      <key>sourceSize</key><string>{40,24}</string>
    </dict>
    <key>icon.png</key><dict>
      <key>frame</key><string>{{40,0},{8,8}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{8,8}</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>atlas.png</string>
  </dict>
</dict></plist>)";

// Format 3 uses other keys and gives the size twice. The rectangle expected for star.png takes its
// origin 5, 6 from textureRect and its size 10 x 12 from spriteSize; textureRect's own 12 x 10 has
// the sides swapped by the rotation. The metadata names no picture, so without an explicit one
// stars.plist leads to stars.png.
constexpr const char* kFormat3 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>star.png</key><dict>
      <key>aliases</key><array><string>star_alias.png</string></array>
      <key>spriteOffset</key><string>{3,4}</string>
      <key>spriteSize</key><string>{10,12}</string>
      <key>spriteSourceSize</key><string>{16,20}</string>
      <key>textureRect</key><string>{{5,6},{12,10}}</string>
      <key>textureRotated</key><true/>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>3</integer></dict>
</dict></plist>)";

class SpriteFrameCacheTest : public mibbo::testing::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    previousRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
    engine::FileUtils::getInstance()->setResourceRoot(folder_.path().string());
    // The two pictures differ in width, 64 and 32, so a test can tell from a frame's texture which
    // list it came from.
    ASSERT_TRUE(solidImage(64, 32, {1, 2, 3, 255}).saveToFile(folder_.file("atlas.png")));
    ASSERT_TRUE(solidImage(32, 32, {1, 2, 3, 255}).saveToFile(folder_.file("stars.png")));
    // The unnamed stream closes at the end of the statement, so the list is fully on disk before a
    // test reads it.
    std::ofstream(folder_.file("atlas.plist")) << kFormat2;
    std::ofstream(folder_.file("stars.plist")) << kFormat3;
  }
  void TearDown() override {
    // The caches give up their references first, then the drain releases what the pool still
    // holds, and the root changes last.
    engine::Runtime::releaseCaches();
    engine::AutoreleasePool::current().drain();
    engine::FileUtils::getInstance()->setResourceRoot(previousRoot_);
  }
  SpriteFrameCache& cache() { return SpriteFrameCache::instance(); }
  mibbo::testing::TempFolder folder_;
  std::string previousRoot_;
};

TEST_F(SpriteFrameCacheTest, ReadsFramesOfFormatsTwoAndThree) {
  ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
  ASSERT_TRUE(cache().addSpriteFramesWithFile("stars.plist"));  // picture named after the list

  struct Case {
    const char* name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size original;
    int textureWidth;
  };
  // The alias is expected to match star.png in each value, since it is a second name for the same
  // frame data.
  const Case cases[] = {
      {"plate.png", {2, 4, 30, 20}, true, {1, -2}, {40, 24}, 64},
      {"icon.png", {40, 0, 8, 8}, false, {0, 0}, {8, 8}, 64},
      {"star.png", {5, 6, 10, 12}, true, {3, 4}, {16, 20}, 32},
      {"star_alias.png", {5, 6, 10, 12}, true, {3, 4}, {16, 20}, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SpriteFrame* frame = cache().spriteFrameByName(c.name);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), c.rect);
    EXPECT_EQ(frame->isRotated(), c.rotated);
    EXPECT_EQ(frame->getOffset(), c.offset);
    EXPECT_EQ(frame->getOriginalSize(), c.original);
    EXPECT_EQ(frame->getTexture()->pixelsWide(), c.textureWidth);
  }
  // The atlas picture is cached under its full path, reachable by its resource name too.
  EXPECT_EQ(engine::TextureCache::instance().textureForKey("atlas.png"),
            cache().spriteFrameByName("icon.png")->getTexture());
}

TEST_F(SpriteFrameCacheTest, RemovingAFileRemovesItsFramesOnly) {
  ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
  // Here the picture is named explicitly instead of being derived from the list's name.
  ASSERT_TRUE(cache().addSpriteFramesWithFile("stars.plist", "stars.png"));
  cache().removeSpriteFramesFromFile("atlas.plist");
  EXPECT_EQ(cache().spriteFrameByName("plate.png"), nullptr);
  EXPECT_NE(cache().spriteFrameByName("star.png"), nullptr);
  cache().removeSpriteFramesFromFile("stars.plist");
  // Aliases go with the list that brought them, not just the frames' main names.
  EXPECT_EQ(cache().spriteFrameByName("star_alias.png"), nullptr);
  // Removing a list must also forget that it was read; otherwise this call could succeed without
  // bringing plate.png back.
  ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));  // read again once removed
  EXPECT_NE(cache().spriteFrameByName("plate.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, MissingListOrPictureFails) {
  EXPECT_FALSE(cache().addSpriteFramesWithFile("absent.plist"));
  // The list itself is good and names an existing atlas.png, but the picture passed as an argument
  // takes precedence, so the load fails.
  EXPECT_FALSE(cache().addSpriteFramesWithFile("atlas.plist", "absent.png"));
  // Neither failed load may leave frames behind.
  EXPECT_EQ(cache().frameCount(), 0u);
  // The tags are never closed, so this is not well-formed XML.
  std::ofstream(folder_.file("broken.plist")) << "<plist><dict><key>frames</key>";
  EXPECT_FALSE(cache().addSpriteFramesWithFile("broken.plist"));
}

TEST_F(SpriteFrameCacheTest, UnusedFramesGoHeldOnesStay) {
  ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
  // New frames may still have a reference waiting in the pool, which would make them look used;
  // draining leaves the cache's own.
  engine::AutoreleasePool::current().drain();
  // The RefPtr adds a second reference to icon.png. plate.png has the cache's alone, so one of the
  // two frames remains.
  engine::RefPtr<engine::SpriteFrame> held = cache().spriteFrameByName("icon.png");
  cache().removeUnusedSpriteFrames();
  EXPECT_EQ(cache().frameCount(), 1u);
  EXPECT_EQ(cache().spriteFrameByName("icon.png"), held.get());
}

// A list whose frames were dropped is read again in full, not taken as already read.
TEST_F(SpriteFrameCacheTest, AListReadAgainAfterItsFramesWentBringsThemBack) {
  ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
  // The count is compared after the second read, and the check that it exceeds 1 ensures that a
  // partial read would show.
  const size_t all = cache().frameCount();
  ASSERT_GT(all, 1u);
  engine::AutoreleasePool::current().drain();
  cache().removeUnusedSpriteFrames();
  ASSERT_EQ(cache().frameCount(), 0u);
  ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
  EXPECT_EQ(cache().frameCount(), all);
  // This time plate.png stays cached, so the list has to be read again even when just some of its
  // frames are gone.
  cache().removeSpriteFrameByName("icon.png");
  ASSERT_TRUE(cache().addSpriteFramesWithFile("atlas.plist"));
  EXPECT_NE(cache().spriteFrameByName("icon.png"), nullptr);
}

}  // namespace
