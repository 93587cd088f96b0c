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

// The hall's heart counter lives through a whole session while screens come and go with their own
// labels (names, ages, times, dates of many widths and sizes), so the page never starts over: the
// places they free must serve the next ones, and the page must not fill.
TEST_F(LabelPageTest, ScreensComingAndGoingAroundALabelThatStaysNeverFillThePage) {
  LabelTTF* counter = addLabel("0", 100, 700);
  const struct {
    float size;
    int longest;  // characters: texts up to some 200 pixels wide
  } styles[] = {{22, 14}, {28, 11}, {32, 10}, {34, 9}, {46, 7}, {96, 2}};
  for (int screen = 0; screen < 400; ++screen) {
    std::vector<LabelTTF*> labels;
    for (int i = 0; i < 5; ++i) {
      const auto& style = styles[(screen + i) % 6];
      std::string text(static_cast<std::size_t>(1 + (screen * 7 + i * 3) % style.longest),
                       "aeinorst"[(screen + i) % 8]);
      labels.push_back(LabelTTF::create(text, "Arial", style.size));
      scene_->addChild(labels.back());
      ASSERT_EQ(labels.back()->getTexture(), counter->getTexture()) << "screen " << screen << ", label " << i;
    }
    counter->setString(std::to_string(screen));
    for (LabelTTF* label : labels) label->removeFromParent();
    AutoreleasePool::current().drain();
  }
  EXPECT_EQ(LabelPage::instance().placesInUse(), 1);
}

// A crowd of small texts that filled the page, once gone, leaves its rows to texts of another
// height while one label stays.
TEST_F(LabelPageTest, RowsFreedByACrowdServeTextsOfAnotherHeight) {
  LabelTTF* counter = addLabel("0", 100, 700);
  std::vector<LabelTTF*> crowd;
  while (crowd.size() < 1000 && (crowd.empty() || crowd.back()->getTexture() == counter->getTexture())) {
    crowd.push_back(LabelTTF::create("tiny", "Arial", 16));
    scene_->addChild(crowd.back());
  }
  ASSERT_NE(crowd.back()->getTexture(), counter->getTexture()) << "the crowd never filled the page";
  for (LabelTTF* label : crowd) label->removeFromParent();
  AutoreleasePool::current().drain();
  for (int day = 1; day <= 3; ++day) {
    LabelTTF* date = LabelTTF::create(std::to_string(day), "Arial", 96);
    scene_->addChild(date);
    EXPECT_EQ(date->getTexture(), counter->getTexture()) << day;
  }
}

}  // namespace
