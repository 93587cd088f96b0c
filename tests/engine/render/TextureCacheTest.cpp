#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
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
  // Nothing here calls processAsyncResults, so the stage's frame has to deliver the result. A null
  // result would not end the loop, which gives up after 600 rounds.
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
    // Completions of earlier paths may arrive here while later ones are still being requested, so
    // only the total after the loop is checked.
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
  // Lives outside the target, so it can still be read after the target is gone.
  bool destroyed = false;
  auto* target = new Target(&destroyed);
  bool aliveAtCompletion = false;
  cache().addImageAsync(writePng("t.png", 2, 2),
                        [&](Texture2D*) { aliveAtCompletion = !destroyed; }, target);
  // Drops the creator's reference. Only the one taken with the request keeps the target alive now,
  // and it must be released after the completion has run, not before.
  target->release();  // the caller lets go at once
  EXPECT_FALSE(destroyed);
  runFramesUntilIdle();
  EXPECT_TRUE(aliveAtCompletion);
  EXPECT_TRUE(destroyed);
}

// The colour a render texture shows at its centre when the texture is drawn over all of it.
engine::Color4B drawnColour(Texture2D* texture) {
  engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(4, 4);
  engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
  sprite->setAnchorPoint({0, 0});
  sprite->setScale(4.0f / static_cast<float>(texture->pixelsWide()));
  target->beginWithClear(0, 0, 0, 0);
  target->drawNode(sprite);
  target->end();
  return target->newImage().pixel(2, 2);
}

// While deferring, addImage answers at once with a texture of the picture's size and decodes on
// the worker; whether the pixels come from the worker or are finished at once for a render
// texture, the texture ends up showing the picture, and a picture that does not decode leaves it
// transparent (logged). A file without a readable header is not deferred: null, as always.
TEST_F(TextureCacheThreadTest, DeferredPicturesGetTheirPixelsFromTheWorkerOrAtOnceForARenderTexture) {
  struct Case {
    const char* name;
    bool waitForWorker;
  };
  for (Case c : {Case{"worker", true}, Case{"at once", false}}) {
    SCOPED_TRACE(c.name);
    cache().removeAllTextures();
    std::string path = writePng(std::string(c.name) + ".png", 6, 3);
    cache().setDeferredDecoding(true);
    engine::RefPtr<Texture2D> texture = cache().addImage(path);
    cache().setDeferredDecoding(false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 6);
    EXPECT_EQ(texture->pixelsHigh(), 3);
    EXPECT_EQ(cache().textureForKey(path), texture.get());
    EXPECT_EQ(cache().pendingAsyncLoads(), 1u);
    if (c.waitForWorker) runFramesUntilIdle();
    EXPECT_EQ(drawnColour(texture.get()), (engine::Color4B{0, 0, 255, 255}));
    runFramesUntilIdle();
    EXPECT_EQ(cache().pendingAsyncLoads(), 0u);
    EXPECT_EQ(drawnColour(texture.get()), (engine::Color4B{0, 0, 255, 255}));  // a late result changes nothing
  }
}

// Drawing a pending picture (into a render texture, as a tool copies its marks while its scene is
// built) decodes that picture alone at once: the other pending ones stay with the worker, and
// making or clearing a render texture decodes nothing.
TEST_F(TextureCacheThreadTest, DrawingAPendingPictureDecodesThatPictureOnly) {
  const engine::Color4B red{255, 0, 0, 255};
  std::string drawn = folder_.file("drawn.png"), other = folder_.file("other.png");
  ASSERT_TRUE(solidImage(4, 4, red).saveToFile(drawn));
  ASSERT_TRUE(solidImage(4, 4, {0, 255, 0, 255}).saveToFile(other));
  cache().setDeferredDecoding(true);
  engine::RefPtr<Texture2D> texture = cache().addImage(drawn);
  cache().addImage(other);
  cache().setDeferredDecoding(false);
  ASSERT_NE(texture, nullptr);
  engine::RenderTexture::create(4, 4)->clear(0, 0, 0, 0);
  EXPECT_EQ(cache().pendingDeferredLoads(), 2u);
  EXPECT_EQ(drawnColour(texture.get()), red);
  EXPECT_EQ(cache().pendingDeferredLoads(), 1u);
  runFramesUntilIdle();
  EXPECT_EQ(cache().pendingDeferredLoads(), 0u);
  EXPECT_EQ(drawnColour(texture.get()), red);
}

// The main thread may take the last pending picture off the worker's queue and decode it itself,
// and may process the worker's results a few at a time: either way every load completes once
// (no completion is left waiting) and every picture arrives.
TEST_F(TextureCacheThreadTest, PicturesTakenOffTheWorkerAndResultsProcessedOneAtATimeAllArrive) {
  constexpr int kCount = 12;
  std::vector<std::string> files;
  for (int i = 0; i < kCount; ++i) files.push_back(writePng(std::to_string(i) + ".png", 512, 512));
  std::vector<engine::RefPtr<Texture2D>> textures;
  cache().setDeferredDecoding(true);
  for (const std::string& file : files) textures.emplace_back(cache().addImage(file));
  cache().setDeferredDecoding(false);
  ASSERT_TRUE(cache().finishLastDeferredLoad());  // the worker is still on the first ones
  EXPECT_EQ(cache().pendingDeferredLoads(), static_cast<std::size_t>(kCount - 1));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (cache().pendingAsyncLoads() > 0 && std::chrono::steady_clock::now() < deadline) {
    const std::size_t before = cache().pendingDeferredLoads();
    cache().processAsyncResults(1);
    EXPECT_LE(before - cache().pendingDeferredLoads(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(cache().pendingAsyncLoads(), 0u);
  EXPECT_EQ(cache().pendingDeferredLoads(), 0u);
  for (const auto& texture : textures) EXPECT_EQ(drawnColour(texture.get()), (engine::Color4B{0, 0, 255, 255}));
}

// Finishing at once takes what the worker decoded and withdraws what it has not started: at most
// the picture in its hands is left to come, and none is decoded a second time after that.
TEST_F(TextureCacheThreadTest, FinishingDeferredPicturesAtOnceLeavesTheWorkerNothingToRedo) {
  constexpr int kPictures = 12;
  std::vector<engine::RefPtr<Texture2D>> textures;
  cache().setDeferredDecoding(true);
  for (int i = 0; i < kPictures; ++i)
    textures.emplace_back(cache().addImage(writePng("d" + std::to_string(i) + ".png", 300, 200)));
  cache().setDeferredDecoding(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the worker has decoded a few
  cache().finishDeferredLoads();
  EXPECT_EQ(cache().pendingDeferredLoads(), 0u);
  EXPECT_LE(cache().pendingAsyncLoads(), 1u);
  for (const auto& texture : textures) EXPECT_EQ(drawnColour(texture.get()), (engine::Color4B{0, 0, 255, 255}));
  runFramesUntilIdle();
  EXPECT_EQ(cache().pendingAsyncLoads(), 0u);
}

// A completion asked for a deferred picture is still called when the picture is finished at once.
TEST_F(TextureCacheThreadTest, FinishingAtOnceKeepsTheCompletionOfAnAsynchronousLoad) {
  std::string path = writePng("asked.png", 40, 30);
  Texture2D* received = nullptr;
  cache().addImageAsync(path, [&](Texture2D* texture) { received = texture; });
  cache().setDeferredDecoding(true);
  engine::RefPtr<Texture2D> deferred = cache().addImage(path);
  cache().setDeferredDecoding(false);
  cache().finishDeferredLoads();
  runFramesUntilIdle();
  ASSERT_NE(deferred, nullptr);
  EXPECT_EQ(received, deferred.get());
  EXPECT_EQ(drawnColour(deferred.get()), (engine::Color4B{0, 0, 255, 255}));
}

TEST_F(TextureCacheThreadTest, DeferredPictureThatDoesNotDecodeStaysTransparent) {
  std::string whole = writePng("whole.png", 8, 8);
  std::string cut = folder_.file("cut.png");
  {
    std::ifstream in(whole, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 40);  // the header and no pixels
  }
  std::string noHeader = folder_.file("noheader.png");
  std::ofstream(noHeader) << "not a picture";
  mibbo::testing::LogCapture log;
  cache().setDeferredDecoding(true);
  engine::RefPtr<Texture2D> texture = cache().addImage(cut);
  Texture2D* none = cache().addImage(noHeader);
  cache().setDeferredDecoding(false);
  EXPECT_EQ(none, nullptr);
  ASSERT_NE(texture, nullptr);
  runFramesUntilIdle();
  EXPECT_EQ(drawnColour(texture.get()), (engine::Color4B{0, 0, 0, 0}));
  EXPECT_TRUE(log.has(engine::LogId::TextureMissing, "cut.png"));
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsTheOnesInUse) {
  engine::RefPtr<Texture2D> held = cache().addImage(writePng("held.png", 2, 2));
  cache().addImage(writePng("loose.png", 2, 2));
  cache().addUIImage(solidImage(1, 1, {1, 2, 3, 4}), "_K_QV_SC");
  // Empties the pool first, so that only the texture in held still has a user outside the cache;
  // one of the three then remains.
  engine::AutoreleasePool::current().drain();

  cache().removeUnusedTextures();
  EXPECT_EQ(cache().textureCount(), 1u);
  EXPECT_EQ(cache().textureForKey(folder_.file("held.png")), held.get());
  EXPECT_EQ(cache().textureForKey(folder_.file("loose.png")), nullptr);
  EXPECT_EQ(cache().textureForKey("_K_QV_SC"), nullptr);
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesAmongSomeLeavesTheOthers) {
  engine::RefPtr<Texture2D> held = cache().addImage(writePng("held.png", 2, 2));
  Texture2D* loose = cache().addImage(writePng("loose.png", 2, 2));
  Texture2D* other = cache().addImage(writePng("other.png", 2, 2));
  engine::AutoreleasePool::current().drain();

  cache().removeUnusedTextures({held.get(), loose});
  EXPECT_EQ(cache().textureForKey(folder_.file("held.png")), held.get());
  EXPECT_EQ(cache().textureForKey(folder_.file("loose.png")), nullptr);
  EXPECT_EQ(cache().textureForKey(folder_.file("other.png")), other);  // unused, but not among them
}

// A scene that shows a picture from the moment it enters (as a curtain that opens).
class EnteringScene : public engine::Scene {
 public:
  bool init(const std::string& picture) {
    picture_ = picture;
    return Scene::init();
  }
  void onEnter() override {
    Scene::onEnter();
    addChild(engine::Sprite::create(picture_));
  }

 private:
  std::string picture_;
};

// A scene that leaves, at once or through a cross-fade, takes along the cached pictures only it
// showed; what the next scene shows (also from its entry on) or anything else holds, and what it
// never showed, stay cached, as the same textures.
TEST_F(TextureCacheTest, SceneThatLeftTakesAlongThePicturesOnlyItShowed) {
  for (bool fading : {false, true}) {
    SCOPED_TRACE(fading);
    engine::Stage stage;
    std::string left = writePng("left.png", 2, 2), both = writePng("both.png", 2, 2);
    std::string kept = writePng("kept.png", 2, 2), spare = writePng("spare.png", 2, 2);
    std::string entry = writePng("entry.png", 2, 2);
    engine::Scene* leaving = engine::Scene::create();
    for (const std::string& path : {left, both, kept, entry}) leaving->addChild(engine::Sprite::create(path));
    engine::RefPtr<Texture2D> held = cache().textureForKey(kept);
    cache().textureForKey(entry)->setFilter(Texture2D::Filter::Nearest);  // marks this very texture
    cache().addImage(spare);
    stage.run(leaving);
    engine::Scene* arriving = engine::createAutoreleased<EnteringScene>(entry);
    arriving->addChild(engine::Sprite::create(both));
    stage.director().replaceScene(fading ? engine::TransitionFade::create(0.5f, arriving) : arriving);
    stage.frame();
    EXPECT_EQ(cache().textureForKey(left) != nullptr, fading) << "a cross-fade still shows it";
    stage.advance(0.6);
    EXPECT_EQ(stage.director().getRunningScene(), arriving);
    EXPECT_EQ(cache().textureForKey(left), nullptr);
    for (const std::string& path : {both, kept, spare}) EXPECT_NE(cache().textureForKey(path), nullptr) << path;
    ASSERT_NE(cache().textureForKey(entry), nullptr);
    EXPECT_EQ(cache().textureForKey(entry)->filter(), Texture2D::Filter::Nearest) << "not loaded again";
    cache().removeAllTextures();
  }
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
  // Both earlier entries are gone by now, so this gives removeAllTextures something to remove.
  cache().addUIImage(solidImage(1, 1, {0, 0, 0, 255}), "x");
  cache().removeAllTextures();
  EXPECT_EQ(cache().textureCount(), 0u);
}

}  // namespace
