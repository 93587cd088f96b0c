/*
 * Checks the background preload of what a layout or skeleton needs: which names are collected,
 * that the loaded data is in the caches before the callback runs, and that callbacks come later
 * and in order. The first two tests call the collecting code directly. The others use a fixture
 * that points the resource root at a temporary folder, starts a request and keeps running frames
 * until the callback has come. The resource root and the caches are process-wide, so each test has
 * to put them back.
 */
#include "framework/layout/QVLayerJsonPreload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LayoutFixture.h"
#include "engine/base/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"
#include "framework/skeleton/QVSkeletonDataCache.h"
#include "framework/skeleton/SkeletonFiles.h"

namespace {

using layout_testing::node;
using layout_testing::panel;

// The set folds the repeated a.png into one entry. Relative names stay, with or without a folder,
// while the single letter, the empty name, the rooted path and the drive path leave no entry.
TEST(QVLayerJsonPreloadTest, OnlyResourceNamesCountAsImages) {
  PreloadJsonResourceInfo info;
  for (const char* path : {"a.png", "game/b.png", "a.png", "x", "", "/abs/c.png", "c:/d.png"})
    info.addImage(path);
  // Null needs a call of its own: beside string literals in the braced list above, nullptr would
  // make the element type impossible to deduce.
  info.addImage(nullptr);
  EXPECT_EQ(info.images, (std::set<std::string>{"a.png", "game/b.png"}));
}

// A page name is the line after an empty one. first.png has no empty line before it and is left
// out. A line holding only a carriage return counts as empty, and the one ending second.png is cut
// off. Of two empty lines in a row the second is not taken for a name, nor does the empty line at
// the end add one. Names get the atlas's folder in front.
TEST(QVLayerJsonPreloadTest, AtlasPagesFollowEmptyLines) {
  mibbo::testing::TemporaryFolder folder;
  engine::FileUtils& files = *engine::FileUtils::getInstance();
  const std::string previousRoot = files.getResourceRoot();
  files.setResourceRoot(folder.path());
  folder.write("sk/a.atlas", "first.png\nsize: 2,2\nregion\n  xy: 0, 0\n\r\nsecond.png\r\n"
                             "size: 2,2\n\n\nthird.png\nformat: RGBA8888\n\n");
  PreloadJsonResourceInfo info;
  QVLayerJsonPreload::scanAtlas("sk/a.atlas", info);
  // A file that cannot be found adds nothing and leaves the names already collected alone.
  QVLayerJsonPreload::scanAtlas("sk/missing.atlas", info);
  // Restored before the check, as the root belongs to a singleton that later tests share.
  files.setResourceRoot(previousRoot);
  EXPECT_EQ(info.images, (std::set<std::string>{"sk/second.png", "sk/third.png"}));
}

// Preloads run on the real worker and the texture cache's loader; frames pass while waiting.
class QVLayerJsonPreloadThreadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(stage_.isReady());
    previousRoot_ = files().getResourceRoot();
    files().setResourceRoot(folder_.path());
    scene_ = engine::Scene::create();
    stage_.run(scene_);
  }
  // The order matters: a preload still under way reads below the temporary root, so it has to
  // finish before the root changes and the caches are emptied.
  void TearDown() override {
    waitUntil([] { return !QVLayerJsonPreload::getInstance()->isBusy(); });
    files().setResourceRoot(previousRoot_);
    QVSkeletonDataCache::getInstance().removeUnusedSkeletonData();
    engine::Runtime::releaseCaches();
  }
  static engine::FileUtils& files() { return *engine::FileUtils::getInstance(); }
  // Saves a small picture under the resource root, creating its folder first.
  void picture(const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(folder_.file(name)).parent_path());
    ASSERT_TRUE(mibbo::testing::solidImage(4, 4, {9, 9, 9, 255}).saveToFile(folder_.file(name)));
  }
  // Runs a frame after each millisecond of sleep, since results are handed over on frames and
  // sleeping alone would never see them. It gives up silently after 2000 rounds, so callers must
  // check the outcome themselves.
  void waitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      stage_.frame();
    }
  }
  // Requests the preload; answers the frame on which the callback ran (-1: never).
  std::int64_t preload(const std::function<void(PreloadInfo::Callback)>& request) {
    std::int64_t calledOn = -1;
    int calls = 0;
    request([&](const std::string& path, void* data) {
      calledOn = stage_.frameIndex();
      ++calls;
      paths_.push_back(path);
      userData_ = data;
    });
    EXPECT_EQ(calls, 0);  // never from inside the request
    waitUntil([&] { return calls > 0; });
    // Three more frames give a wrongly repeated callback the chance to show up in the count.
    stage_.frames(3);
    EXPECT_EQ(calls, 1);
    return calledOn;
  }
  // Textures are keyed by full path, so the name has to be joined to the folder before the lookup.
  bool cached(const std::string& name) {
    return engine::TextureCache::instance().textureForKey(folder_.file(name)) != nullptr;
  }

  // Declared before the stage, so it is destroyed after it: members go in reverse order.
  mibbo::testing::TempFolder folder_;
  engine::RenderStage stage_;
  engine::Scene* scene_ = nullptr;
  std::string previousRoot_;
  std::vector<std::string> paths_;
  void* userData_ = nullptr;
};

// Collects from nested panels too, and a.png is named by two nodes. digits.fnt is never written,
// yet digits.png must be cached, so the picture's name is derived from the font's. The layout lies
// in game/json while its pictures lie in ui, so the paths count from the resource root and not
// from the layout's folder.
TEST_F(QVLayerJsonPreloadThreadTest, LayoutPicturesAreInTheTextureCacheWhenTheCallbackRuns) {
  for (const char* name : {"ui/a.png", "ui/b.png", "ui/b_p.png", "ui/digits.png"}) picture(name);
  const std::string tree = panel(
      R"("name":"root")",
      node("ImageView", R"("name":"a","fileNameData":{"path":"ui/a.png"})") + "," +
          node("ImageView", R"("name":"again","fileNameData":{"path":"ui/a.png"})") + "," +
          node("Button", R"("name":"b","normalData":{"path":"ui/b.png"},"pressedData":{"path":"ui/b_p.png"})") +
          "," + panel(R"("name":"deep")", node("LabelBMFont", R"("name":"n","fileNameData":{"path":"ui/digits.fnt"})")));
  layout_testing::writeText(folder_.file("game/json/screen.json"), layout_testing::layoutText(tree));
  int token = 0;
  const std::int64_t requestedOn = stage_.frameIndex();
  const std::int64_t calledOn = preload([&](PreloadInfo::Callback callback) {
    QVLayerJsonPreload::getInstance()->asyncPreload("game/json/screen.json", &token, callback);
  });
  EXPECT_GT(calledOn, requestedOn);
  EXPECT_EQ(paths_, (std::vector<std::string>{"game/json/screen.json"}));
  // The user pointer comes back unchanged; the preload has no need to know what it points to.
  EXPECT_EQ(userData_, &token);
  for (const char* name : {"ui/a.png", "ui/b.png", "ui/b_p.png", "ui/digits.png"}) EXPECT_TRUE(cached(name)) << name;
}

// A layout without pictures and a missing file both end in the callback, so a caller waiting for
// it is not left hanging. It still comes on a later frame, just as after real work.
TEST_F(QVLayerJsonPreloadThreadTest, NothingToLoadStillCallsBackOnALaterFrame) {
  layout_testing::writeText(folder_.file("empty.json"), layout_testing::layoutText(panel(R"("name":"r")")));
  for (const char* path : {"empty.json", "missing.json"}) {
    SCOPED_TRACE(path);
    // The fixture adds each path to this list, so the first round's entry must go before the
    // second is compared.
    paths_.clear();
    const std::int64_t requestedOn = stage_.frameIndex();
    const std::int64_t calledOn = preload([&](PreloadInfo::Callback callback) {
      QVLayerJsonPreload::getInstance()->asyncPreload(path, nullptr, callback);
    });
    EXPECT_GT(calledOn, requestedOn);
    EXPECT_EQ(paths_, (std::vector<std::string>{path}));
  }
}

TEST_F(QVLayerJsonPreloadThreadTest, SkeletonDataIsCachedWithItsPagesBeforeTheCallback) {
  skeleton_testing::writeHero(folder_, "hero");
  skeleton_testing::writeHero(folder_, "pet");
  QVSkeletonDataCache& cache = QVSkeletonDataCache::getInstance();
  preload([&](PreloadInfo::Callback callback) {
    QVLayerJsonPreload::getInstance()->asyncPreloadSpine("hero/hero.json", "hero/hero.atlas", nullptr,
                                                         [&cache, callback](const std::string& p, void* d) {
                                                           // Checked inside the callback, because afterwards
                                                           // the data could have arrived late without being
                                                           // noticed. The callback is captured by copy, as this
                                                           // lambda outlives the request that made it.
                                                           EXPECT_NE(cache.getSkeletonData(p), nullptr);
                                                           callback(p, d);
                                                         });
  });
  EXPECT_TRUE(cached("hero/hero2.png"));  // the first page is named on the first line: not scanned

  int token = 0;
  std::string atlasSeen;
  preload([&](PreloadInfo::Callback callback) {
    // The cache's own entry point reports the atlas name as well. The adapter keeps that aside and
    // passes on the two arguments the helper expects.
    cache.addSkeletonDataAsync("pet/pet.json", "pet/pet.atlas", &token,
                               [&atlasSeen, callback](const std::string& json, const std::string& atlas,
                                                      void* data) {
                                 atlasSeen = atlas;
                                 callback(json, data);
                               });
  });
  EXPECT_EQ(atlasSeen, "pet/pet.atlas");
  EXPECT_EQ(userData_, &token);
  EXPECT_NE(cache.getSkeletonData("pet/pet.json"), nullptr);
}

TEST_F(QVLayerJsonPreloadThreadTest, LayoutSkeletonsAreLoadedInTheSecondPhase) {
  skeleton_testing::writeHero(folder_, "hero");
  // customProperty is JSON held inside a JSON string, so its quotes carry backslashes that must
  // survive into the file. The raw literal keeps them.
  const std::string property = R"({\"JsonFile\":\"hero/hero.json\",\"AtlasFile\":\"hero/hero.atlas\"})";
  const std::string tree = panel(R"("name":"root")", node("ZFSpineView", R"("name":"h","customProperty":")" + property + "\""));
  layout_testing::writeText(folder_.file("hall.json"), layout_testing::layoutText(tree));
  std::vector<std::int64_t> order;
  // The skeleton's files are named only inside hall.json, so they become known once that has been
  // read. Three equal requests are queued without waiting; each captures its own i by value, so
  // the list shows the order in which they finished.
  for (int i = 0; i < 3; ++i) {
    QVLayerJsonPreload::getInstance()->asyncPreload("hall.json", nullptr, [&order, i](const std::string&, void*) {
      order.push_back(i);
    });
  }
  waitUntil([&] { return order.size() == 3; });
  EXPECT_EQ(order, (std::vector<std::int64_t>{0, 1, 2}));  // one batch at a time, in queue order
  EXPECT_NE(QVSkeletonDataCache::getInstance().getSkeletonData("hero/hero.json"), nullptr);
}

}  // namespace
