/*
 * Checks the parts of QVUtils that work on scenes: taking a screenshot and saving it to a folder
 * named by the shell, switching scenes, and a few calls through the shell bridge. A capture
 * becomes the last screenshot, which saveLastScreenShot writes out and releaseLastScreenShot
 * drops; the tests load the written file and look at its size and pixels. The last screenshot, the
 * texture cache and the installed shell are shared between tests, so the tests that use them put
 * them back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVLayer.h"
#include "platform/QVUtils.h"
#include "platform/ShellBridge.h"
#include "support/TemporaryFolder.h"
#include "support/render/HeadlessGL.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Answers the temporary folder (action 40) with a folder of the test.
class TemporaryFolderShell : public ShellBridge {
 public:
  explicit TemporaryFolderShell(std::string folder) : folder_(std::move(folder)) {}
  void actionVoid(int, const std::string&) override {}
  std::string actionReturnString(int action, const std::string&) override {
    return action == 40 ? folder_ : "";
  }

 private:
  std::string folder_;
};

class QVUtilsCaptureTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(stage_.isReady());
    // The bridge is given a pointer to a member of the fixture, so TearDown has to uninstall it
    // before the fixture is destroyed.
    ShellBridge::install(&shell_);
    scene_ = engine::Scene::create();
    stage_.run(scene_);
    // One red pixel scaled by 40 and 20 from its bottom left corner makes a solid block over x 10
    // to 50 and y 10 to 30.
    engine::Texture2D* red = engine::TextureCache::instance().addUIImage(
        mibbo::testing::solidImage(1, 1, {255, 0, 0, 255}), "red");
    engine::Sprite* block = engine::Sprite::createWithTexture(red);
    block->setAnchorPoint(Vec2{0, 0});
    block->setPosition(Vec2{10, 10});
    block->setScaleX(40);
    block->setScaleY(20);
    scene_->addChild(block);
  }
  void TearDown() override {
    // TearDown runs while stage_ is still alive, so the screenshot and the cached textures are
    // released before the stage they were drawn on.
    QVUtils::releaseLastScreenShot();
    ShellBridge::install(nullptr);
    engine::Runtime::releaseCaches();
  }
  // A fatal ASSERT needs a function that returns void, so a failed load is reported with EXPECT
  // and the test carries on with the image as it is.
  static engine::Image load(const std::string& path) {
    engine::Image image;
    EXPECT_TRUE(image.initWithFile(path)) << path;
    return image;
  }

  // The order of these members matters: shell_ is built from the path of folder_, so folder_ has
  // to be declared first.
  mibbo::testing::TemporaryFolder folder_;
  TemporaryFolderShell shell_{folder_.path()};
  engine::RenderStage stage_{engine::RenderStage::Drawing::kEveryFrame};  // scissors are set by drawing
  engine::Scene* scene_ = nullptr;
};

TEST_F(QVUtilsCaptureTest, CapturesARectangleAndSavesIt) {
  // An offset that is not zero shows two things: whether the capture takes it into account and
  // whether it puts it back. The block now covers x 13 to 53 and y 14 to 34.
  scene_->setPosition(Vec2{3, 4});
  engine::Texture2D* texture = QVUtils::captureScreen(scene_, Rect(0, 0, 100, 50), false);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(QVUtils::getLastScreenShotTexture(), texture);
  EXPECT_EQ(engine::TextureCache::instance().textureForKey(QVUtils::kScreenShotKey), texture);
  EXPECT_EQ(scene_->getPosition(), (Vec2{3, 4}));  // put back

  std::string png = QVUtils::saveLastScreenShot(false);
  EXPECT_EQ(png, folder_.file("screenshot.png"));
  engine::Image image = load(png);
  ASSERT_EQ(image.width(), 100);
  ASSERT_EQ(image.height(), 50);
  // Image rows count from the top and scene y from the bottom, so y 20 in an image 50 high is row
  // 50 - 1 - 20 = 29.
  EXPECT_EQ(image.pixel(20, 50 - 1 - 20).r, 255);  // inside the block (shifted by 3, 4)
  EXPECT_EQ(image.pixel(90, 50 - 1 - 20).a, 0);    // outside: transparent
  std::string jpg = QVUtils::saveLastScreenShot(true);
  EXPECT_EQ(jpg, folder_.file("screenshot.jpg"));
  EXPECT_EQ(load(jpg).width(), 100);
}

TEST(QVUtilsDeviceCaptureTest, DeviceScalingGivesDevicePixels) {
  engine::RenderStage::Options doubled;
  doubled.frameSize = {2048, 1536};  // two device pixels per design unit
  engine::RenderStage stage(doubled);
  ASSERT_TRUE(stage.isReady());
  mibbo::testing::TemporaryFolder folder;
  TemporaryFolderShell shell(folder.path());
  ShellBridge::install(&shell);
  engine::Scene* scene = engine::Scene::create();
  stage.run(scene);
  engine::Sprite* block = engine::Sprite::createWithTexture(engine::TextureCache::instance().addUIImage(
      mibbo::testing::solidImage(1, 1, {0, 255, 0, 255}), "green"));
  block->setAnchorPoint(Vec2{0, 0});
  block->setPosition(Vec2{60, 0});
  block->setScaleX(40);
  block->setScaleY(50);
  scene->addChild(block);
  // The rectangle is in design units. At two device pixels each, 100 x 50 becomes 200 x 100, and
  // image column c shows design x 50 + c / 2. The block from x 60 to 100 therefore fills columns
  // 20 to 100, with 10 and 110 on either side of it.
  QVUtils::captureScreen(scene, Rect(50, 0, 100, 50), true);
  EXPECT_EQ(scene->getScaleX(), 1);
  engine::Image image;
  ASSERT_TRUE(image.initWithFile(QVUtils::saveLastScreenShot(false)));
  EXPECT_EQ(image.width(), 200);
  EXPECT_EQ(image.height(), 100);
  EXPECT_EQ(image.pixel(10, 50).a, 0);     // design x 55: left of the block
  EXPECT_EQ(image.pixel(30, 50).g, 255);   // design x 65: inside
  EXPECT_EQ(image.pixel(110, 50).a, 0);    // design x 105: right of it
  // There is no fixture here, so the test cleans up itself, while the stage still exists and
  // before the local shell goes out of scope.
  QVUtils::releaseLastScreenShot();
  ShellBridge::install(nullptr);
  engine::Runtime::releaseCaches();
}

TEST_F(QVUtilsCaptureTest, EmptyRectangleMeansTheVisibleArea) {
  // This overload takes no rectangle. The visible area of the default stage is 1024 x 768 design
  // units, and without device scaling each unit gives one pixel.
  QVUtils::captureScreen(scene_, false);
  engine::Image image = load(QVUtils::saveLastScreenShot(false));
  EXPECT_EQ(image.width(), 1024);
  EXPECT_EQ(image.height(), 768);
}

TEST_F(QVUtilsCaptureTest, NothingToSaveWritesNothing) {
  EXPECT_EQ(QVUtils::getLastScreenShotTexture(), nullptr);
  EXPECT_EQ(QVUtils::saveLastScreenShot(false), "");
  EXPECT_FALSE(std::filesystem::exists(folder_.file("screenshot.png")));
}

TEST_F(QVUtilsCaptureTest, FileStandsForTheScreenshot) {
  std::string source = folder_.file("photo.png");
  ASSERT_TRUE(mibbo::testing::solidImage(6, 4, {0, 0, 255, 255}).saveToFile(source));
  ASSERT_NE(QVUtils::captureScreenFromFile(source), nullptr);
  std::string copy = QVUtils::saveLastScreenShot(false);  // byte for byte
  EXPECT_EQ(std::filesystem::file_size(copy), std::filesystem::file_size(source));
  std::string jpg = QVUtils::saveLastScreenShot(true);    // decoded and written as JPEG
  EXPECT_EQ(load(jpg).width(), 6);
  QVUtils::releaseLastScreenShot();
  EXPECT_EQ(QVUtils::getLastScreenShotTexture(), nullptr);
  // A texture left under the file's path would be found again by a later lookup of the same path.
  EXPECT_EQ(engine::TextureCache::instance().textureForKey(source), nullptr);
}

TEST_F(QVUtilsCaptureTest, ClippingKeepsItsRectangleDuringACapture) {
  QVLayer* layer = QVLayer::create();
  layer->setClipArea(Rect(0, 0, 50, 50), false);
  scene_->addChild(layer);
  stage_.frame();
  Rect onScreen = layer->getScissorRect();
  // The layer is moved without drawing a frame, so its screen rectangle still belongs to the old
  // place. If the capture's own drawing replaced that rectangle, the comparison below would fail;
  // the next frame of the stage is what moves it to 100, 100.
  layer->setPosition(Vec2{100, 100});
  QVUtils::captureScreen(scene_, false);
  EXPECT_EQ(layer->getScissorRect(), onScreen);
  EXPECT_FALSE(QVUtils::isCaptureScreen());
  stage_.frame();
  EXPECT_EQ(layer->getScissorRect(), Rect(100, 100, 50, 50));
}

TEST(QVUtilsShowSceneTest, SwitchesAtOnceOrThroughAFade) {
  engine::Stage stage;
  stage.run(engine::Scene::create());
  engine::Scene* direct = engine::Scene::create();
  // A time of 0 makes the new scene the running one by the next frame. With 0.5 a TransitionFade
  // is the running scene first, and the 0.6 seconds advanced below are enough for it to end and
  // hand over.
  QVUtils::showScene(direct, 0);
  stage.frame();
  EXPECT_EQ(stage.director().getRunningScene(), direct);
  engine::Scene* faded = engine::Scene::create();
  QVUtils::showScene(faded, 0.5f);
  stage.frame();
  EXPECT_NE(dynamic_cast<engine::TransitionFade*>(stage.director().getRunningScene()), nullptr);
  stage.advance(0.6);
  EXPECT_EQ(stage.director().getRunningScene(), faded);
}

TEST(QVUtilsShellTest, RatingArgumentAndTemporaryFolderFallback) {
  struct Recorder : ShellBridge {
    void actionVoid(int action, const std::string& text) override { last = {action, text}; }
    std::string actionReturnString(int, const std::string&) override { return ""; }
    std::pair<int, std::string> last;
  } shell;
  ShellBridge::install(&shell);
  QVUtils::checkRatingOnStartup(nullptr, "Rate me", "market://x", false);
  // The null title leaves an empty field before the first comma, and the flag false is written as
  // 0.
  EXPECT_EQ(shell.last, (std::pair<int, std::string>{22, ",Rate me,market://x,0"}));
  EXPECT_EQ(QVUtils::callaction_retstr(18, nullptr), "");
  // This shell answers each string request with empty text, so the folder falls back to the
  // writable path.
  EXPECT_EQ(QVUtils::getTemporaryFolderPath(), engine::FileUtils::getInstance()->getWritablePath());
  ShellBridge::install(nullptr);
}

}  // namespace
