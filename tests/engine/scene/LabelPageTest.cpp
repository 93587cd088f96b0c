#include "engine/scene/LabelPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"

namespace {

using namespace engine;

class LabelPageTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(stage_.isReady());
    if (TTFRasterizer::fontPathFor("Arial").empty()) GTEST_SKIP() << "fonts-liberation2 is not installed";
    scene_ = Scene::create();
    stage_.run(scene_);
  }
  void TearDown() override {
    scene_->removeAllChildren();
    AutoreleasePool::current().drain();
    Runtime::releaseCaches();
  }
  LabelTTF* addLabel(const std::string& text, float x, float y, float scale = 1) {
    LabelTTF* label = LabelTTF::create(text, "Arial", 30);
    label->setPosition(x, y);
    label->setScale(scale);
    scene_->addChild(label);
    return label;
  }
  Image frame() {
    stage_.frame();
    return stage_.capture();
  }
  static int largestDifference(const Image& a, const Image& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.byteCount(); ++i) largest = std::max(largest, std::abs(a.data()[i] - b.data()[i]));
    return largest;
  }

  RenderStage stage_;
  Scene* scene_ = nullptr;
};

// Labels side by side on the page are one draw call, and each looks as its text did from a texture
// of its own, scaled up or down: dashes and underscores reach their picture's edges, where linear
// filtering must sample their own edge pixels, not the neighbour's.
TEST_F(LabelPageTest, LabelsShareOneDrawCallAndLookAsOnTexturesOfTheirOwn) {
  const std::vector<std::string> texts{"Mibbo", "———", "___", "8"};
  for (float scale : {1.0f, 0.73f, 2.6f}) {
    SCOPED_TRACE(scale);
    scene_->removeAllChildren();
    for (std::size_t i = 0; i < texts.size(); ++i) addLabel(texts[i], 200, 150 + 200 * i, scale);
    const Image shared = frame();
    EXPECT_EQ(stage_.lastFrameStats().drawCalls, 1);
    scene_->removeAllChildren();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      std::optional<TextBitmap> bitmap = TTFRasterizer::render(texts[i], {"Arial", 30, {}, TextHAlignment::Center, TextVAlignment::Top});
      ASSERT_TRUE(bitmap);
      Sprite* own = Sprite::createWithTexture(
          Texture2D::createWithImage(Image(bitmap->width, bitmap->height, std::move(bitmap->rgba), true)));
      own->setPosition(200, 150 + 200 * i);
      own->setScale(scale);
      scene_->addChild(own);
    }
    EXPECT_LE(largestDifference(frame(), shared), 1);
  }
}

// A running timer writes its label every frame: its place is taken again, the page never fills
// (nor starts over while the timer is its only label), and once the last label is gone the page
// lets its texture go.
TEST_F(LabelPageTest, ChangingTextsReuseTheirPlacesAndTheEmptyPageFreesItsTexture) {
  const std::size_t before = Texture2D::bytesInUse();
  LabelTTF* timer = addLabel("00:00.0", 300, 300);
  RefPtr<Texture2D> page = timer->getTexture();
  auto run = [timer](int tenths) {
    for (int tenth = 0; tenth < tenths; ++tenth)
      timer->setString(std::to_string(tenth / 600) + ":" + std::to_string(tenth / 10 % 60) + "." + std::to_string(tenth % 10));
  };
  run(100);
  EXPECT_EQ(timer->getTexture(), page.get()) << "a lone label keeps the page";
  page = nullptr;
  LabelTTF* name = addLabel("Vinnie", 300, 400);
  run(3000);
  EXPECT_EQ(LabelPage::instance().placesInUse(), 2);
  EXPECT_EQ(timer->getTexture(), name->getTexture()) << "the timer is still on the page";
  frame();
  EXPECT_EQ(stage_.lastFrameStats().drawCalls, 1);
  scene_->removeAllChildren();
  AutoreleasePool::current().drain();
  EXPECT_EQ(LabelPage::instance().placesInUse(), 0);
  EXPECT_EQ(Texture2D::bytesInUse(), before);
}

// Texts too large for the page, and texts that find it full, keep textures of their own and
// still show the whole text.
TEST_F(LabelPageTest, TextsWithoutRoomKeepTexturesOfTheirOwn) {
  LabelTTF* first = addLabel("Vinnie", 100, 100);
  LabelTTF* large = LabelTTF::create("A long line that is wider than a shared place", "Arial", 40);
  scene_->addChild(large);
  EXPECT_NE(large->getTexture(), first->getTexture());
  EXPECT_EQ(large->getContentSize().width, large->getTexture()->pixelsWide());
  std::vector<LabelTTF*> labels;
  while (labels.size() < 2000 && (labels.empty() || labels.back()->getTexture() == first->getTexture()))
    labels.push_back(addLabel("label " + std::to_string(labels.size()), 500, 400));
  LabelTTF* outside = labels.back();
  ASSERT_NE(outside->getTexture(), first->getTexture()) << "the page never filled";
  EXPECT_EQ(outside->getContentSize().width, outside->getTexture()->pixelsWide());
  EXPECT_GT(labels.size(), 50u) << "the page holds many small texts";
}

}  // namespace
