/*
 * Starts the demo scene and halts or revives its frames and sound as the application leaves and
 * regains the foreground.
 */
#include "DemoApplication.h"

#include "DemoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace mibbo::desktop {

bool DemoApplication::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  director->getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::NoBorder);
  director->setAnimationInterval(1.0 / 60);
  // An empty name or "demo" passes silently; another name only adds a warning, and the demo starts
  // all the same.
  if (!getLaunchScene().empty() && getLaunchScene() != "demo") {
    MB_LOGW("mibbo", "no scene named %s without the game: showing the demo", getLaunchScene().c_str());
  }
  director->runWithScene(DemoScene::create());
  return true;
}

void DemoApplication::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  engine::Director::getInstance()->pause();
  engine::AudioEngine::getInstance()->pauseBackgroundMusic();
  engine::AudioEngine::getInstance()->pauseAllEffects();
}

// Undoes the pause with the director's two steps in reverse: it is resumed before its animation
// starts again, then music and effects follow.
void DemoApplication::applicationWillEnterForeground() {
  engine::Director::getInstance()->resume();
  engine::Director::getInstance()->startAnimation();
  engine::AudioEngine::getInstance()->resumeBackgroundMusic();
  engine::AudioEngine::getInstance()->resumeAllEffects();
}

}  // namespace mibbo::desktop
