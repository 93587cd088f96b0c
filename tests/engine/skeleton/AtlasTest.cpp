#include "engine/skeleton/Atlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "SkeletonFixtures.h"
#include "engine/skeleton/RegionAttachment.h"

namespace engine::skeleton {
namespace {

TEST(AtlasTest, ReadsPagesAndRegions) {
  const char* text = R"(
first.png
size: 64,32
format: RGBA4444
filter: Nearest,Linear
repeat: xy
flat
  rotate: false
  xy: 16, 8
  size: 32, 16
  orig: 40, 20
  offset: 2, 3
  index: 5

second.png
format: RGBA8888
filter: Linear,Linear
repeat: none
whole
  xy: 0, 0
  size: 10, 10
)";
  std::vector<std::string> loaded;
  RefPtr<Atlas> atlas = Atlas::createFromText(text, "game/skeleton/heart", [&](AtlasPage& page) {
    loaded.push_back(page.path);
    return true;
  });
  ASSERT_TRUE(atlas);
  EXPECT_EQ(loaded, (std::vector<std::string>{"game/skeleton/heart/first.png",
                                              "game/skeleton/heart/second.png"}));
  ASSERT_EQ(atlas->pages().size(), 2u);
  const AtlasPage& first = *atlas->pages()[0];
  EXPECT_EQ(first.width, 64);
  EXPECT_EQ(first.format, "RGBA4444");
  EXPECT_EQ(first.minFilter, "Nearest");
  EXPECT_EQ(first.magFilter, "Linear");
  EXPECT_TRUE(first.repeatX && first.repeatY);

  const AtlasRegion& flat = *atlas->findRegion("flat");
  EXPECT_EQ(flat.page, &first);
  EXPECT_EQ(flat.originalWidth, 40);
  EXPECT_FLOAT_EQ(flat.offsetY, 3);
  EXPECT_EQ(flat.index, 5);
  EXPECT_FLOAT_EQ(flat.u, 0.25f);
  EXPECT_FLOAT_EQ(flat.v, 0.25f);
  EXPECT_FLOAT_EQ(flat.u2, 0.75f);
  EXPECT_FLOAT_EQ(flat.v2, 0.75f);
  // No size line: the whole texture until the page loader tells the size.
  const AtlasRegion& whole = *atlas->findRegion("whole");
  EXPECT_EQ(whole.page, atlas->pages()[1].get());
  EXPECT_FLOAT_EQ(whole.u2, 1);
  EXPECT_EQ(whole.originalWidth, 10);  // orig defaults to the size
  EXPECT_EQ(atlas->findRegion("missing"), nullptr);
  AutoreleasePool::current().drain();
}

// A page packed into a larger picture keeps its regions' places: the loader says where the page
// lies, whether it runs as the atlas is read or later (pages of data read on a worker thread).
TEST(AtlasTest, PagePackedIntoALargerTextureShiftsItsRegions) {
  const char* text = "\npage.png\nsize: 64,32\nflat\n  xy: 16, 8\n  size: 32, 16\n";
  auto packed = [](AtlasPage& page) {
    page.originX = 64;
    page.originY = 32;
    page.width = 256;
    page.height = 128;
    return true;
  };
  RefPtr<Atlas> atOnce = Atlas::read(text, "", packed);
  RefPtr<Atlas> later = Atlas::read(text, "", nullptr);
  ASSERT_TRUE(atOnce && later);
  EXPECT_FLOAT_EQ(later->findRegion("flat")->u, 0.25f);  // its own 64 x 32 page until loaded
  later->loadMissingPages(packed);
  for (const Atlas* atlas : {atOnce.get(), later.get()}) {
    const AtlasRegion& flat = *atlas->findRegion("flat");
    EXPECT_FLOAT_EQ(flat.u, 80.0f / 256);
    EXPECT_FLOAT_EQ(flat.v, 40.0f / 128);
    EXPECT_FLOAT_EQ(flat.u2, 112.0f / 256);
    EXPECT_FLOAT_EQ(flat.v2, 56.0f / 128);
  }
}

// The corners bottom-left, top-left, top-right, bottom-right sample the picture's corners; a
// rotated region is stored turned a quarter turn counter-clockwise.
TEST(AtlasTest, RotatedRegionTurnsItsTextureCoordinates) {
  RefPtr<Atlas> atlas = Atlas::createFromText(testing::kAtlasText, "", nullptr);
  ASSERT_TRUE(atlas);
  RegionAttachment plain("head"), turned("arm");
  plain.setRegion(atlas->findRegion("head"));
  turned.setRegion(atlas->findRegion("arm"));
  const std::array<float, 8> plainUvs = {0, 0.5f, 0, 0, 0.5f, 0, 0.5f, 0.5f};
  EXPECT_EQ(plain.textureCoordinates(), plainUvs);
  // "arm" is 16x32 upright, so 32x16 in the page from (32, 0).
  const std::array<float, 8> turnedUvs = {1, 0.25f, 0.5f, 0.25f, 0.5f, 0, 1, 0};
  EXPECT_EQ(turned.textureCoordinates(), turnedUvs);
  AutoreleasePool::current().drain();
}

// Whitespace stripped around the picture keeps the quad where the full picture would be.
TEST(AtlasTest, StrippedRegionKeepsItsPlaceInTheAttachment) {
  RefPtr<Atlas> atlas = Atlas::createFromText("p.png\nsize: 64,64\nr\n  xy: 0, 0\n  size: 20, 10\n"
                                              "  orig: 40, 20\n  offset: 10, 5\n", "", nullptr);
  RegionAttachment attachment("r");
  attachment.setRegion(atlas->findRegion("r"));
  attachment.width = 80, attachment.height = 40;  // twice the original
  attachment.updateOffset();
  const std::array<float, 8> corners = {-20, -10, -20, 10, 20, 10, 20, -10};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(attachment.offset()[i], corners[i], 1e-4) << i;
  AutoreleasePool::current().drain();
}

TEST(AtlasTest, BadInputGivesWhatCanBeRead) {
  EXPECT_EQ(Atlas::createFromText("", "", nullptr), nullptr);
  EXPECT_EQ(Atlas::createFromFile("/nonexistent/x.atlas", nullptr), nullptr);
  // A failing page loader leaves the page without texture but keeps the regions.
  RefPtr<Atlas> atlas = Atlas::createFromText("p.png\nsize: nonsense\nr\n  xy: 1e30, -4\n", "",
                                              [](AtlasPage&) { return false; });
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->pages()[0]->texture, nullptr);
  EXPECT_EQ(atlas->pages()[0]->width, 0);
  ASSERT_NE(atlas->findRegion("r"), nullptr);
  EXPECT_EQ(atlas->findRegion("r")->x, 1000000);  // clamped
  AutoreleasePool::current().drain();
}

}  // namespace
}  // namespace engine::skeleton
