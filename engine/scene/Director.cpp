#include "engine/scene/Director.h"

#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/FrameRenderer.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/ShownTextures.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scene/View.h"

namespace engine {
namespace {
Director* instance = nullptr;
}  // namespace

Director* Director::getInstance() {
  if (!instance) instance = new Director();
  return instance;
}

Director* Director::existingInstance() { return instance; }

void Director::destroyInstance() {
  if (!instance) return;
  instance->shutDown();
  delete instance;
  instance = nullptr;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()),
      view_(std::make_unique<View>(*touchDispatcher_)) {
  ActionManager* actions = actionManager_.get();
  scheduler_->scheduleUpdate(actions, Scheduler::kPrioritySystem,
                             [actions](float dt) { actions->update(dt); });
}

Director::~Director() = default;

// Scenes go first, while every service is still there for the nodes' exit handlers and
// destructors; then whatever is still scheduled or running is dropped.
void Director::shutDown() {
  purge();
  AutoreleasePool::current().drain();
  actionManager_->removeAllActions();
  touchDispatcher_->removeAllDelegates();
  AutoreleasePool::current().drain();
  scheduler_->unscheduleAll();
}

// ---- scenes ----

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  MB_ASSERT(!running_ && stack_.empty(), "Director", SceneAlreadyRunning);
  if (running_ || !stack_.empty()) return;
  pushScene(scene);
  startAnimation();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (stack_.empty()) {
    runWithScene(scene);
    return;
  }
  stack_.back() = scene;
  next_ = scene;
  cleanupOutgoing_ = true;
}

void Director::pushScene(Scene* scene) {
  if (!scene) return;
  stack_.push_back(scene);
  next_ = scene;
  cleanupOutgoing_ = false;
}

void Director::popScene() {
  if (stack_.empty()) return;
  stack_.pop_back();
  if (stack_.empty()) {
    end();
    return;
  }
  next_ = stack_.back();
  cleanupOutgoing_ = true;
}

// The running scene leaves through the next frame; the covered ones in between have exited
// already and are cleaned up now.
void Director::popToRootScene() {
  if (stack_.size() <= 1) return;
  cleanUpCoveredScenes(1, running_.get());
  stack_.resize(1);
  next_ = stack_.back();
  cleanupOutgoing_ = true;
}

// Scenes of the stack from index `first` on, except `leaving` (cleaned up as it leaves).
void Director::cleanUpCoveredScenes(std::size_t first, const Scene* leaving) {
  for (std::size_t i = first; i < stack_.size(); ++i) {
    if (stack_[i] != leaving && !stack_[i]->isRunning()) stack_[i]->cleanup();
  }
}

void Director::end() { purgePending_ = true; }

// A transition takes over from the running scene without making it exit (it does that itself);
// the scene a finished transition hands over to has entered already. The cached pictures that only
// the scene that left showed go with it.
void Director::setNextScene() {
  RefPtr<Scene> incoming = std::move(next_);
  next_.reset();
  if (incoming == running_) return;
  std::vector<const Texture2D*> shown = running_ ? texturesShownBy(*running_) : std::vector<const Texture2D*>{};
  auto* transition = dynamic_cast<TransitionScene*>(running_.get());
  bool handedOver = transition && transition->isFinished() && transition->getInScene() == incoming.get();
  if (dynamic_cast<TransitionScene*>(incoming.get())) {
    running_.reset();
  } else {
    exitRunningScene(cleanupOutgoing_);
  }
  running_ = incoming;
  if (!handedOver) {
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
  }
  // After the entry: what the arriving scene shows from its start stays.
  if (afterSceneChange_) afterSceneChange_();
  if (TextureCache* cache = TextureCache::existingInstance()) cache->removeUnusedTextures(shown);
}

void Director::exitRunningScene(bool cleanup) {
  if (!running_) return;
  RefPtr<Scene> outgoing = std::move(running_);
  running_.reset();
  outgoing->onExitTransitionDidStart();
  outgoing->onExit();
  if (cleanup) outgoing->cleanup();
}

void Director::purge() {
  purgePending_ = false;
  next_.reset();
  RefPtr<Scene> leaving = running_;
  exitRunningScene(true);
  cleanUpCoveredScenes(0, leaving.get());
  stack_.clear();
  touchDispatcher_->cancelAllTouches();
  stopAnimation();
  ended_ = true;
}

// ---- frames ----

void Director::mainLoop() {
  if (purgePending_) {
    purge();
    AutoreleasePool::current().drain();
    return;
  }
  if (!animating_) return;
  computeDeltaTime();
  if (!paused_) {
    deliverTextureLoads();
    scheduler_->update(deltaTime_);
  }
  if (next_) setNextScene();
  drawScene();
  ++totalFrames_;
  AutoreleasePool::current().drain();
}

void Director::computeDeltaTime() {
  std::int64_t now = Clock::nowMicroseconds();
  std::int64_t elapsed = now - lastFrameMicroseconds_;
  lastFrameMicroseconds_ = now;
  deltaTime_ = elapsed > 0 ? static_cast<float>(static_cast<double>(elapsed) / 1e6) : 0.0f;
}

void Director::restartDeltaTime() { lastFrameMicroseconds_ = Clock::nowMicroseconds(); }

// Pictures the texture cache's worker finished reach their completions before the frame's updates,
// a few a frame.
void Director::deliverTextureLoads() {
  if (TextureCache* textures = TextureCache::existingInstance())
    textures->processAsyncResults(TextureCache::kUploadsPerFrame);
}

void Director::drawScene() {
  if (!frameRenderer_) return;
  frameRenderer_->beginFrame();
  if (running_) running_->visit(frameRenderer_->renderer(), AffineTransform::identity());
  frameRenderer_->endFrame();
}

void Director::pause() { paused_ = true; }

void Director::resume() {
  if (!paused_) return;
  paused_ = false;
  restartDeltaTime();
}

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
  animating_ = true;
  ended_ = false;
  restartDeltaTime();
}

void Director::setAnimationInterval(double seconds) {
  if (seconds > 0) animationInterval_ = seconds;
}

// ---- screen and keys ----

Size Director::getWinSize() const { return view_->getDesignResolutionSize(); }

Size Director::getVisibleSize() const { return view_->getVisibleSize(); }

Vec2 Director::getVisibleOrigin() const { return view_->getVisibleOrigin(); }

void Director::keyBackClicked() { keypadDispatcher_->dispatchBack(); }

void Director::keyMenuClicked() { keypadDispatcher_->dispatchMenu(); }

}  // namespace engine
