/*
 * Sends a texture purge request from another thread and checks that the cache stays whole until
 * the engine runs a frame, after which the texture nobody holds is gone and the referenced one
 * remains.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/RenderStage.h"
#include "platform/QVUtils.h"
#include "platform/ShellAction.h"
#include "platform/ShellCallback.h"
#include "support/platform/RecordingShell.h"
#include "support/render/HeadlessGL.h"

namespace {

TEST(ShellCallbackTest, IdFifteenPurgesUnusedTexturesOnTheEngineThread) {
  engine::RenderStage stage;
  ASSERT_TRUE(stage.isReady());
  mibbo::testing::RecordingShell shell;
  QVUtils::callaction_void(ShellAction::kSplashDone, "");  // the engine thread listens from here
  engine::TextureCache& cache = engine::TextureCache::instance();
  cache.addUIImage(mibbo::testing::solidImage(1, 1, {255, 0, 0, 255}), "unused");
  engine::RefPtr<engine::Texture2D> held =
      cache.addUIImage(mibbo::testing::solidImage(1, 1, {0, 0, 255, 255}), "held");
  // The pool still holds the new textures. Draining it leaves "unused" to the cache alone and
  // "held" to the cache and the handle, which is what lets the purge tell them apart.
  engine::AutoreleasePool::current().drain();
  const std::size_t before = cache.textureCount();

  std::thread([] { ShellCallback::receive(ShellAction::kPurgeTexturesId, "", 3); }).join();
  EXPECT_EQ(cache.textureCount(), before) << "GL objects are only touched on the engine thread";
  stage.frame();
  EXPECT_EQ(cache.textureForKey("unused"), nullptr);
  EXPECT_EQ(cache.textureForKey("held"), held.get());
  held.reset();
  engine::Runtime::releaseCaches();
}

}  // namespace
