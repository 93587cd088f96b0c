#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/testing/Stage.h"
#include "support/LogCapture.h"
#include "support/render/HeadlessGL.h"

namespace {

using engine::Texture2D;
using engine::TextureCache;
using mibbo::testing::GLTest;
using mibbo::testing::solidImage;
using mibbo::testing::TempFolder;

class TextureCacheTest : public GLTest {
 protected:
  void TearDown() override {
    engine::Runtime::releaseCaches();
    engine::AutoreleasePool::current().drain();
  }
  std::string writePng(const std::string& name, int width, int height) {
    std::string path = folder_.file(name);
    EXPECT_TRUE(solidImage(width, height, {0, 0, 255, 255}).saveToFile(path));
    return path;
  }
  // Steps "frames" until the cache has no loads in flight, or gives up after five seconds.
  void runFramesUntilIdle() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (cache().pendingAsyncLoads() > 0 && std::chrono::steady_clock::now() < deadline) {
      cache().processAsyncResults();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  TextureCache& cache() { return TextureCache::instance(); }
  TempFolder folder_;
};

using TextureCacheThreadTest = TextureCacheTest;

TEST_F(TextureCacheThreadTest, AsyncLoadCompletesOnTheMainThreadAndIsCached) {
  std::string path = writePng("a.png", 5, 3);
  std::vector<Texture2D*> received;
  std::vector<std::thread::id> threads;
  auto record = [&](Texture2D* texture) {
    received.push_back(texture);
    threads.push_back(std::this_thread::get_id());
  };
  cache().addImageAsync(path, record);
  cache().addImageAsync(path, record);  // joins the load in flight
  EXPECT_TRUE(received.empty());        // never called from inside the request
  runFramesUntilIdle();

  ASSERT_EQ(received.size(), 2u);
  ASSERT_NE(received[0], nullptr);
  EXPECT_EQ(received[0], received[1]);
  EXPECT_EQ(received[0]->pixelsWide(), 5);
  EXPECT_EQ(received[0]->pixelsHigh(), 3);
  for (std::thread::id id : threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(cache().textureForKey(path), received[0]);

  cache().addImageAsync(path, record);  // cached: answered at once
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[2], received[0]);
}

TEST_F(TextureCacheThreadTest, DirectorFramesDeliverTheCompletion) {
  engine::Stage stage;
  std::string path = writePng("framed.png", 4, 4);
  Texture2D* received = nullptr;
  std::int64_t completedAtFrame = -1;
  cache().addImageAsync(path, [&](Texture2D* texture) {
    received = texture;
    completedAtFrame = stage.frameIndex();
  });
  for (int i = 0; i < 600 && !received; ++i) {
    stage.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the worker needs real time
  }
  ASSERT_NE(received, nullptr);
  EXPECT_GT(completedAtFrame, 0);  // inside a frame, on this thread
  EXPECT_EQ(cache().pendingAsyncLoads(), 0u);
}

// Frames pump every load in flight, also one asked for before the director was made.
TEST_F(TextureCacheThreadTest, LoadAskedBeforeTheDirectorIsDeliveredByItsFrames) {
  ASSERT_EQ(engine::Director::existingInstance(), nullptr);
  std::string path = writePng("early.png", 4, 4);
  Texture2D* received = nullptr;
  cache().addImageAsync(path, [&](Texture2D* texture) { received = texture; });
  engine::Stage stage;
  for (int i = 0; i < 600 && !received; ++i) {
    stage.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_NE(received, nullptr);
}

TEST_F(TextureCacheThreadTest, PausedDirectorHoldsCompletionsUntilItResumes) {
  engine::Stage stage;
  std::string path = writePng("paused.png", 4, 4);
  Texture2D* received = nullptr;
  stage.director().pause();
  cache().addImageAsync(path, [&](Texture2D* texture) { received = texture; });
  for (int i = 0; i < 50; ++i) {
    stage.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(received, nullptr);
  stage.director().resume();
  for (int i = 0; i < 600 && !received; ++i) {
    stage.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_NE(received, nullptr);
}

TEST_F(TextureCacheThreadTest, AsyncLoadOfABrokenPictureAnswersNull) {
  std::string path = folder_.file("broken.png");
  std::ofstream(path) << "not a picture";
  mibbo::testing::LogCapture log;
  bool called = false;
  Texture2D* received = reinterpret_cast<Texture2D*>(1);
  cache().addImageAsync(path, [&](Texture2D* texture) {
    called = true;
    received = texture;
  });
  runFramesUntilIdle();
  EXPECT_TRUE(called);
  EXPECT_EQ(received, nullptr);
  EXPECT_EQ(cache().textureForKey(path), nullptr);
  EXPECT_TRUE(log.has(engine::LogId::TextureMissing, "broken.png"));
}

TEST_F(TextureCacheThreadTest, ManyRequestsFromTheMainThreadAllComplete) {
  std::vector<std::string> paths;
  for (int i = 0; i < 12; ++i) paths.push_back(writePng("p" + std::to_string(i) + ".png", 4, 4));
  int completed = 0;
  for (const std::string& path : paths) {
    cache().addImageAsync(path, [&](Texture2D* texture) { completed += texture != nullptr; });
    cache().processAsyncResults();  // frames go on while the worker decodes
  }
  runFramesUntilIdle();
  EXPECT_EQ(completed, 12);
  EXPECT_EQ(cache().textureCount(), 12u);
}

TEST_F(TextureCacheThreadTest, RetainedTargetLivesUntilItsCompletion) {
  struct Target : engine::Ref {
    explicit Target(bool* destroyed) : destroyed_(destroyed) {}
    ~Target() override { *destroyed_ = true; }
    bool* destroyed_;
  };
  bool destroyed = false;
  auto* target = new Target(&destroyed);
  bool aliveAtCompletion = false;
  cache().addImageAsync(writePng("t.png", 2, 2),
                        [&](Texture2D*) { aliveAtCompletion = !destroyed; }, target);
  target->release();  // the caller lets go at once
  EXPECT_FALSE(destroyed);
  runFramesUntilIdle();
  EXPECT_TRUE(aliveAtCompletion);
  EXPECT_TRUE(destroyed);
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsTheOnesInUse) {
  engine::RefPtr<Texture2D> held = cache().addImage(writePng("held.png", 2, 2));
  cache().addImage(writePng("loose.png", 2, 2));
  cache().addUIImage(solidImage(1, 1, {1, 2, 3, 4}), "_K_QV_SC");
  engine::AutoreleasePool::current().drain();

  cache().removeUnusedTextures();
  EXPECT_EQ(cache().textureCount(), 1u);
  EXPECT_EQ(cache().textureForKey(folder_.file("held.png")), held.get());
  EXPECT_EQ(cache().textureForKey(folder_.file("loose.png")), nullptr);
  EXPECT_EQ(cache().textureForKey("_K_QV_SC"), nullptr);
}

TEST_F(TextureCacheTest, KeysAndRemoval) {
  std::string path = writePng("k.png", 3, 2);
  Texture2D* loaded = cache().addImage(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(cache().addImage(path), loaded);  // loaded once
  Texture2D* named = cache().addUIImage(solidImage(1, 1, {0, 0, 0, 255}), "shot");
  EXPECT_EQ(cache().textureForKey("shot"), named);
  cache().removeTextureForKey("shot");
  EXPECT_EQ(cache().textureForKey("shot"), nullptr);
  cache().removeTexture(loaded);
  EXPECT_EQ(cache().textureForKey(path), nullptr);
  EXPECT_EQ(cache().addImage(folder_.file("missing.png")), nullptr);
  cache().addUIImage(solidImage(1, 1, {0, 0, 0, 255}), "x");
  cache().removeAllTextures();
  EXPECT_EQ(cache().textureCount(), 0u);
}

}  // namespace
