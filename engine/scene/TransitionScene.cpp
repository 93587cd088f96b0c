#include "engine/scene/TransitionScene.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

bool TransitionScene::initWithDuration(float seconds, Scene* incoming) {
  if (!incoming || !Scene::init()) return false;
  Director* director = Director::getInstance();
  MB_ASSERT(incoming != director->getRunningScene(), "Transition", TransitionToRunningScene);
  if (incoming == director->getRunningScene()) return false;
  in_ = incoming;
  out_ = director->getRunningScene();
  if (!out_) out_ = Scene::create();
  duration_ = seconds;
  return true;
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  Director* director = Director::getInstance();
  director->getTouchDispatcher()->setDispatchEvents(false);
  cleanupOutgoing_ = director->isSendCleanupToScene();
  out_->onExitTransitionDidStart();
  in_->onEnter();
}

void TransitionScene::onExit() {
  Scene::onExit();
  Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
  out_->onExit();
  if (finished_) {
    in_->onEnterTransitionDidFinish();
  } else {
    in_->onExitTransitionDidStart();
    in_->onExit();
  }
}

void TransitionScene::cleanup() {
  Scene::cleanup();
  if (cleanupOutgoing_) out_->cleanup();
  if (!finished_) in_->cleanup();
}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  Scene* first = inSceneOnTop_ ? out_.get() : in_.get();
  Scene* second = inSceneOnTop_ ? in_.get() : out_.get();
  first->visit(renderer, nodeToWorld);
  second->visit(renderer, nodeToWorld);
}

void TransitionScene::finish() {
  if (finished_) return;
  finished_ = true;
  in_->setVisible(true);
  out_->setVisible(true);  // for when it comes back from the stack
  Director::getInstance()->replaceScene(in_);
}

void TransitionScene::hideOutShowIn() {
  in_->setVisible(true);
  out_->setVisible(false);
}

}  // namespace engine
