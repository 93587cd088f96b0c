#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/TextureRegistry.h"
#include "support/render/DrawingTest.h"
#include "support/render/PackedPictures.h"

namespace engine::skeleton {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// "back": a 40x40 square on the root, red above green; "front": a blue 20x20 square 20 units
// along "arm", drawn over it. "wave" turns the arm; it loops in 1 s.
const char* kJson = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 20}],
  "slots": [{"name": "back", "bone": "root", "attachment": "red"},
            {"name": "front", "bone": "arm", "attachment": "blue"}],
  "skins": {"default": {"back": {"red": {"width": 40, "height": 40}},
                        "front": {"blue": {"width": 20, "height": 20}}}},
  "animations": {"wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0},
                                                        {"time": 1, "angle": 90}]}}}}
})";

// One 8x4 page with two 4x4 regions side by side: "red" on the left, "blue" on the right. Nearest
// filtering keeps the colours unmixed when the regions are stretched.
const char* kAtlas = "\nparts.png\nsize: 8, 4\nformat: RGBA8888\nfilter: Nearest,Nearest\n"
                     "repeat: none\nred\n  xy: 0, 0\n  size: 4, 4\nblue\n  xy: 4, 0\n  size: 4, 4\n";

// Gives each test the same two-slot skeleton on disk and helpers to write variants of it and place
// nodes in the scene.
class SkeletonNodeTest : public mibbo::testing::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    Image page(8, 4, {}, false);
    for (int y = 0; y < 4; ++y) {
      // The right half is blue. In the left half the two upper rows are red and the two lower ones
      // green, so a picture drawn upside down shows up in the pixels.
      for (int x = 0; x < 8; ++x) page.setPixel(x, y, x >= 4 ? kBlue : (y < 2 ? kRed : kGreen));
    }
    writePicture("parts.png", page);
    skeletonFile_ = writeText("parts.json", kJson);
    atlasFile_ = writeText("parts.atlas", kAtlas);
  }
  void TearDown() override {
    // The registry is a single shared instance, so textures left in it would be found by the next
    // test under the same names.
    TextureRegistry::instance().clear();
    DrawingTest::TearDown();
  }

  std::string writeText(const std::string& name, const std::string& text) {
    const std::string path = folder_.file(name);
    std::ofstream(path) << text;
    return path;
  }
  // The returned pointer does not own the node: the scene holds it from addChild on, so it must
  // not be used after the node is removed unless something else keeps it.
  SkeletonNode* addNode(Vec2 position) {
    SkeletonNode* node = SkeletonNode::createWithFile(skeletonFile_, atlasFile_);
    node->setPosition(position);
    scene_->addChild(node);
    return node;
  }

  std::string skeletonFile_, atlasFile_;
};

// With the node at (200, 200), the back square covers 180 to 220 on both axes, and the front one x
// 210 to 230, y 190 to 210. x = 235 is outside both.
TEST_F(SkeletonNodeTest, DrawsRegionsBackToFrontInOneBatch) {
  SkeletonNode* node = addNode({200, 200});
  Image shot = frame();
  EXPECT_EQ(at(shot, 185, 210), kRed);  // the picture's top row is up
  EXPECT_EQ(at(shot, 185, 190), kGreen);
  EXPECT_EQ(at(shot, 225, 200), kBlue);  // the front slot over the back one
  EXPECT_EQ(at(shot, 235, 200), kBlack);
  // Both regions lie on the same page and use the same blend function, so their two quads share a
  // draw call.
  EXPECT_EQ(stage_.lastFrameStats().drawCalls, 1);
  EXPECT_EQ(stage_.lastFrameStats().quads, 2);

  node->setOpacity(128);
  node->setColor({255, 255, 0});
  shot = frame();
  // Half opacity over the black background: 255 * 128 / 255 = 128. Yellow leaves the red channel
  // as it was.
  EXPECT_NEAR(at(shot, 185, 210).r, 128, 1);
  EXPECT_EQ(at(shot, 225, 200), kBlack);  // blue tinted by yellow
}

TEST_F(SkeletonNodeTest, SlotBlendModesGivePremultipliedBlendFunctions) {
  struct Case { const char* blend; BlendFunc expected; };
  const Case cases[] = {{"normal", BlendFunc::premultiplied()},
                        {"additive", {BlendFactor::One, BlendFactor::One}},
                        {"multiply", {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha}},
                        {"screen", {BlendFactor::One, BlendFactor::OneMinusSrcColor}}};
  for (const Case& c : cases) {
    std::string json = kJson;
    json.replace(json.find(R"("attachment": "blue")"), 20,
                 std::string(R"("attachment": "blue", "blend": ")") + c.blend + "\"");
    SkeletonNode* node = SkeletonNode::createWithFile(writeText("blend.json", json), atlasFile_);
    const auto& quads = node->buildQuads();
    ASSERT_EQ(quads.size(), 2u) << c.blend;
    EXPECT_EQ(quads[0].state.blend, BlendFunc::premultiplied()) << c.blend;
    EXPECT_EQ(quads[1].state.blend, c.expected) << c.blend;
  }
}

TEST_F(SkeletonNodeTest, AnimatesThroughTheSchedulerAndReportsTheTrack) {
  SkeletonNode* node = addNode({200, 200});
  std::vector<int> completedTracks;
  node->setCompleteListener([&](const StateNotice& n) { completedTracks.push_back(n.trackIndex); });
  ASSERT_NE(node->setAnimation(1, "wave", true), nullptr);
  stage_.advance(0.5);
  // 45 degrees: the arm's square is centred at (200, 200) + 20 * (cos 45, sin 45) after the
  // first frame already advanced 1/60 s.
  const float angle = node->findBone("arm")->worldRotation();
  // The arm turns 90 degrees per second, or 1.5 degrees per frame, so the tolerance allows for
  // being one frame off.
  EXPECT_NEAR(angle, 45, 1.6);
  stage_.advance(2.0);
  // After 2.5 s in all, the 1 s loop has completed twice. Both notices carry track 1, the one the
  // animation was set on.
  EXPECT_EQ(completedTracks, (std::vector<int>{1, 1}));
  // A time scale of 0 stops the pose while the stage's own time goes on.
  node->setTimeScale(0);
  const float frozen = node->findBone("arm")->worldRotation();
  stage_.advance(0.5);
  EXPECT_FLOAT_EQ(node->findBone("arm")->worldRotation(), frozen);
}

// A character that leaves the scene when its animation completes: the node outlives the update
// that called the listener (run under AddressSanitizer, a dangling node would be caught).
TEST_F(SkeletonNodeTest, ListenerMayRemoveTheNodeDuringItsUpdate) {
  SkeletonNode* node = addNode({200, 200});
  int completes = 0;
  node->setCompleteListener([&](const StateNotice&) {
    ++completes;
    node->removeFromParent();
  });
  // Without looping, the 1 s animation completes once within the 1.5 s. Removing the node gives up
  // the scene's reference in the middle of that update.
  node->setAnimation(0, "wave", false);
  stage_.advance(1.5);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(SkeletonNodeTest, BoundingBoxIsInTheParentsSpace) {
  SkeletonNode* node = addNode({200, 200});
  node->setScale(2);
  const Rect box = node->boundingBox();  // node space: x -20..30, y -20..20
  // The squares together span x -20 to 30. Scaled by 2 and moved by 200, that gives 160 to 260; y
  // -20 to 20 gives 160 to 240.
  EXPECT_NEAR(box.minX(), 160, 1e-3);
  EXPECT_NEAR(box.maxX(), 260, 1e-3);
  EXPECT_NEAR(box.minY(), 160, 1e-3);
  EXPECT_NEAR(box.maxY(), 240, 1e-3);
}

// What the game does to dress a slot: a one-page atlas written in code for a texture found in the
// registry, a region attachment on it that takes the slot's setup placement.
TEST_F(SkeletonNodeTest, RegionFromAnAtlasWrittenInCodeDrawsItsTexture) {
  SkeletonNode* node = addNode({200, 200});
  RefPtr<Texture2D> green = Texture2D::createWithImage(mibbo::testing::solidImage(6, 6, kGreen));
  TextureRegistry::instance().add("_slotTextureKey_", green);
  char size[64];
  // "%f" prints 6.000000, so the atlas reader has to accept sizes written with decimals.
  std::snprintf(size, sizeof size, "%f, %f", 6.0, 6.0);
  const std::string text = std::string("\n_slotTextureKey_\nformat: RGBA8888\n") +
                           "filter: Nearest,Nearest\nrepeat: none\nqvattachment\n  rotate: false\n"
                           "  xy: 0, 0\n  size: " + size + "\n  orig: " + size +
                           "\n  offset: 0, 0\n  index: -1\n";
  RefPtr<Atlas> atlas = Atlas::createFromText(text, "");
  ASSERT_TRUE(atlas);
  // The page name is the registry key, and that is how the atlas finds a texture with no picture
  // file behind it.
  ASSERT_EQ(atlas->pages()[0]->texture, green);
  // The page has its texture by now, so the drawing below must work without the registry entry.
  TextureRegistry::instance().remove("_slotTextureKey_");
  std::unique_ptr<RegionAttachment> attachment =
      AtlasAttachmentLoader(*atlas).newRegionAttachment("", "qvattachment", "qvattachment");
  Slot& slot = *node->findSlot("front");
  // The setup attachment of "front" is the 20x20 blue region. Copying its placement makes the 6x6
  // texture fill the same square.
  const auto& setup = static_cast<const RegionAttachment&>(*node->skeleton().setupAttachment(slot));
  attachment->copyPlacement(setup);
  // The slot takes a plain pointer and ownership stays with the unique_ptr, so the attachment must
  // outlive its use by the slot.
  slot.setAttachment(attachment.get());

  const auto& quads = node->buildQuads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].state.texture, green->name());
  // In node space the square is centred at x = 20 with a half size of 10, so it starts at x = 10
  // and its top is y = 10. The region covers the whole page, so u reaches 1.
  EXPECT_FLOAT_EQ(quads[1].quad.bl.x, 10);
  EXPECT_FLOAT_EQ(quads[1].quad.tr.y, 10);
  EXPECT_FLOAT_EQ(quads[1].quad.tr.u, 1);
  Image shot = frame();
  EXPECT_EQ(at(shot, 225, 205), kGreen);
  EXPECT_EQ(at(shot, 185, 210), kRed);
  slot.setAttachment(nullptr);  // before the attachment goes
}

// Data read on a worker thread has its atlas read without pages; the node made on it loads them.
// A page packed into a shared picture moves its regions there, and the attachments made before
// follow: each part samples its own rectangle of the shared picture, not the whole of it.
TEST_F(SkeletonNodeTest, DataReadWithoutPagesSamplesItsPageInsideTheSharedPicture) {
  FileUtils& files = *FileUtils::getInstance();
  const std::string previousRoot = files.getResourceRoot();
  mibbo::testing::writePackedPictures(folder_);  // "pics/blue.png" lies at (17, 1), 12 x 12 of 32 x 16
  std::filesystem::create_directories(folder_.file("pics"));
  writeText("pics/parts.atlas", "\nblue.png\nsize: 12, 12\nformat: RGBA8888\nfilter: Linear,Linear\n"
                                "repeat: none\nred\n  xy: 0, 0\n  size: 6, 12\nblue\n  xy: 6, 0\n"
                                "  size: 6, 12\n");
  files.setResourceRoot(folder_.path().string());
  RefPtr<SkeletonData> data = SkeletonJson::readFiles(skeletonFile_, "pics/parts.atlas", 1, nullptr);
  ASSERT_TRUE(data);
  SkeletonNode* node = SkeletonNode::createWithData(data);
  scene_->addChild(node);
  const auto& quads = node->buildQuads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[0].quad.bl.u, 17.0f / 32);
  EXPECT_FLOAT_EQ(quads[0].quad.tr.u, 23.0f / 32);
  EXPECT_FLOAT_EQ(quads[1].quad.bl.u, 23.0f / 32);
  EXPECT_FLOAT_EQ(quads[1].quad.tr.u, 29.0f / 32);
  files.setResourceRoot(previousRoot);
}

// Loading still gives a node when files are broken. An unreadable skeleton leaves no bones. A
// missing atlas or picture keeps both bones but draws nothing, and a missing region costs just its
// own quad.
TEST_F(SkeletonNodeTest, BrokenFilesGiveANodeThatShowsWhatItCan) {
  const std::string noPicture = writeText("nopicture.atlas", "\nabsent.png\nsize: 8, 4\nred\n"
                                          "  xy: 0, 0\n  size: 4, 4\n");
  const std::string noBlue = writeText("noblue.atlas", "\nparts.png\nsize: 8, 4\nred\n"
                                       "  xy: 0, 0\n  size: 4, 4\n");
  struct Case { const char* name; std::string skeleton, atlas; int bones; int quads; };
  const Case cases[] = {
      {"skeleton not JSON", writeText("bad.json", "{\"bones\": [{"), atlasFile_, 0, 0},
      {"no skeleton file", folder_.file("absent.json"), atlasFile_, 0, 0},
      {"no atlas file", skeletonFile_, folder_.file("absent.atlas"), 2, 0},
      {"page picture missing", skeletonFile_, noPicture, 2, 0},
      {"region missing", skeletonFile_, noBlue, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkeletonNode* node = SkeletonNode::createWithFile(c.skeleton, c.atlas);
    ASSERT_NE(node, nullptr);
    scene_->addChild(node);
    EXPECT_EQ(node->skeleton().bones().size(), static_cast<std::size_t>(c.bones));
    EXPECT_EQ(node->buildQuads().size(), static_cast<std::size_t>(c.quads));
    EXPECT_EQ(node->setAnimation(0, "missing", true), nullptr);
    // Drawing a frame checks that even a node without bones or quads gets through the scene's
    // update and draw.
    frame();
    node->removeFromParent();
  }
}

// A skeleton of the generated resource tree, found by its resource names as the game names it.
TEST_F(SkeletonNodeTest, GeneratedSkeletonLoadsByResourceNameAndDraws) {
  FileUtils& files = *FileUtils::getInstance();
  // The root is kept as a copy, since it is replaced on the next line and put back once the files
  // are loaded.
  const std::string root = files.getResourceRoot();
  files.setResourceRoot(MIBBO_TEST_RESOURCES);
  SkeletonNode* heart = SkeletonNode::createWithFile("game/skeleton/heart/heart.json",
                                                     "game/skeleton/heart/heart.atlas");
  files.setResourceRoot(root);
  // A failed load would still return a node, so emptiness is what reveals it.
  ASSERT_FALSE(heart->skeleton().bones().empty());
  ASSERT_FALSE(heart->buildQuads().empty());
  heart->setPosition({512, 384});
  scene_->addChild(heart);
  const Rect box = heart->boundingBox();
  Image shot = frame();
  int drawn = 0;
  for (float x = box.minX(); x < box.maxX(); x += 2) {
    for (float y = box.minY(); y < box.maxY(); y += 2) drawn += at(shot, x, y) != kBlack;
  }
  // Sampling every second unit on both axes takes about a quarter of the area in samples. A
  // 100x100 box gives 2500, of which more than 250 must be drawn.
  EXPECT_GT(drawn, box.size.width * box.size.height / 4 / 10);  // a tenth of the box at least
  EXPECT_EQ(at(shot, box.minX() - 4, box.midY()), kBlack);
}

}  // namespace
}  // namespace engine::skeleton
