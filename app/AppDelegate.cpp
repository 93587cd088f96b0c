/*
 * Carries the application from launch to the background and back. Launch prepares the view, runs
 * the first scene, then starts the session and registers the shared sounds. Going to the
 * background stops the animation, notes the moment in backgroundMoment_ and, when the treatment
 * room is running, pushes a pause scene over a still image of it. Coming back starts the animation
 * again and measures the absence from that moment to decide whether the session resumes. The pause
 * scene comes from a replaceable factory shared by the whole process.
 */
#include "app/AppDelegate.h"

#include <cstdlib>
#include <string>

#include "app/Common.h"
#include "app/GameLogMessages.h"
#include "app/GameManager.h"
#include "app/LevelUpConfig.h"
#include "app/PData.h"
#include "app/PausableRoom.h"
#include "app/ProgressChange.h"
#include "app/ProgressReset.h"
#include "app/SceneRegistry.h"
#include "app/SessionTimer.h"
#include "app/SoundConfig.h"
#include "app/Splash.h"
#include "app/StandInScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "framework/QVBase.h"
#include "kit/ConfirmDialog.h"
#include "platform/QVUtils.h"

float TO_SCALE_HEIGHT = 1.0f;

void placeAsScreenRoot(engine::Node* root) {
  engine::Size window = engine::Director::getInstance()->getWinSize();
  root->setScale(TO_SCALE_HEIGHT);
  root->setAnchorPoint({0.5f, 0.5f});
  // The centring below works only when the position refers to the anchor point, so the anchor must
  // count.
  root->ignoreAnchorPointForPosition(false);
  root->setPosition({window.width / 2, window.height / 2});
}

MIBBO_REGISTER_APPLICATION(AppDelegate);

namespace {

constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;
constexpr float kStartOverFadeSeconds = 0.5f;

AppDelegate::PauseSceneFactory& pauseSceneFactory() {
  static AppDelegate::PauseSceneFactory factory;
  return factory;
}

// Until the pause screen exists: the still image of the room and a tap to go back.
engine::Scene* standInPauseScene(engine::RenderTexture* still) {
  return StandInScene::scene("Paused - tap to go back to the patient",
                             still ? still->getTexture() : nullptr, true);
}

}  // namespace

AppDelegate::AppDelegate() : sessionTimer_(SessionTimer::create()) {
  // Set in the constructor, ahead of the launch step that registers the first effects.
  engine::AudioEngine::setMixerFormat(SoundConfig::kFileFormat);
  engine::Runtime::registerRelease(kRuntimeOwner, releaseGameSingletons);
}

AppDelegate::~AppDelegate() {
  engine::Runtime::release(kRuntimeOwner);
  sessionTimer_.reset();
}

// The sound itself ends with the engine's services, after these.
void AppDelegate::releaseGameSingletons() {
  LevelUpConfig::destory();
  GameManager::destroy();
  SoundConfig::destory();
}

void AppDelegate::setPauseSceneFactory(PauseSceneFactory factory) {
  pauseSceneFactory() = std::move(factory);
}

bool AppDelegate::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();  // the shell attached its view
  director->getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                               engine::ResolutionPolicy::NoBorder);
  // Read after the design size is set, because the visible height is measured under it. A visible
  // height of 576 gives 576 / 768 = 0.75.
  TO_SCALE_HEIGHT = director->getVisibleSize().height / kDesignHeight;
  QVBase::setMinimumTouchSize(kFingertip);
  director->setAnimationInterval(1.0 / 60);
  // Every change, also a cross-fade that passes no curtain, lets go of what the left scene held.
  director->setAfterSceneChange([] { Common::removeUnusedResources(); });
  // Comes before firstScene(), which may already read and change the saved progress through
  // applyLaunchOptions().
  ProgressChange::finishInterrupted();
  director->runWithScene(firstScene());
  sessionTimer_->sessionStart();
  // Nothing is cleared first, so effects registered while the first scene was being built stay
  // loaded.
  Common::loadEffect(false);
  installDialogSounds();
  return true;
}

// The kit knows no catalogue: its confirm dialog plays voice lines through the game's.
void AppDelegate::installDialogSounds() {
  zf::ConfirmDialog::setSoundPlayer([](const std::string& soundId) {
    int id = SoundConfig::sharedSoundConfig()->playEffect(soundId);
    // The dialog takes an unsigned id, so a negative one becomes 0; a plain cast would turn -1
    // into a huge number.
    return id < 0 ? 0u : static_cast<unsigned>(id);
  });
}

// The splash, or the scene the host names (--scene), opened at once on the saved state as it is.
engine::Scene* AppDelegate::firstScene() {
  const std::string& name = getLaunchScene();
  if (name.empty()) return Splash::scene();
  // The options go into the game state before the scene is created, so its construction already
  // sees the story and mode.
  applyLaunchOptions();
  engine::Scene* scene = SceneRegistry::isKnown(name) ? SceneRegistry::createScene(name) : nullptr;
  if (scene) return scene;
  std::string known;
  for (const std::string& each : SceneRegistry::knownNames()) known += " " + each;
  MB_LOGW(QVUtils::kLogTag, "no scene named %s; known:%s", name.c_str(), known.c_str());
  return Splash::scene();
}

// When the reset is refused, the running scene and the game state stay as they are.
bool AppDelegate::startOver() {
  if (!ProgressReset::toFirstRun()) return false;
  // Dropped before the splash is built, so whatever asks for the game state from here on gets a
  // new instance with story 1 and cure mode.
  GameManager::destroy();
  QVUtils::showScene(Splash::scene(), kStartOverFadeSeconds);
  return true;
}

void AppDelegate::applyLaunchOptions() {
  GameManager* game = GameManager::sharedGameManager();
  // A missing or non-numeric option gives 0 from atoi and is skipped like a negative one.
  if (int story = std::atoi(getLaunchOption("story").c_str()); story > 0) {
    game->setStoryId(story);
    // A patient already among today's with this story is left untouched; only otherwise is one
    // brought in. A failure is logged, but the story id set above stays.
    if (!PData::getPatientByStoryId(story) && !PData::bringPatientOfStory(story))
      MB_LOGW(QVUtils::kLogTag, "launch: story %d has no patient to bring", story);
  }
  std::string mode = getLaunchOption("mode");
  if (mode == "cure") game->setGameMode(kGameModeCure);
  if (mode == "challenge") game->setGameMode(kGameModeChallenge);
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director* director = engine::Director::getInstance();
  director->stopAnimation();
  director->pause();
  // Taken before the pause scene is pushed, because pushPauseScene() hands this moment to the
  // room.
  backgroundMoment_ = QVUtils::millisecond();
  QVUtils::pauseMusic();
  engine::Scene* running = director->getRunningScene();
  // A pause scene already on its way (a second trip before a frame ran) is enough.
  engine::Scene* next = director->getNextScene();
  if (next && next->getTag() == kPauseTag) return;
  if (running && running->getTag() == kTreatTag) pushPauseScene(running);
}

void AppDelegate::pushPauseScene(engine::Scene* room) {
  if (auto* layer = dynamic_cast<PausableRoom*>(room->getChildByTag(kTreatTag)))
    layer->setPauseMoment(backgroundMoment_);
  engine::Size window = engine::Director::getInstance()->getWinSize();
  engine::RefPtr<engine::RenderTexture> still = engine::RenderTexture::create(
      static_cast<int>(window.width), static_cast<int>(window.height));
  if (still) {
    still->begin();
    still->drawNode(room);
    still->end();
  }
  PauseSceneFactory& factory = pauseSceneFactory();
  engine::Scene* pause = factory ? factory(still.get()) : standInPauseScene(still.get());
  // Drops this function's reference, so a pause scene that shows the picture must hold its own.
  still.reset();
  // A factory may answer null; the room then stays on top with no pause scene.
  if (!pause) return;
  // The tag is how applicationDidEnterBackground() recognises a pause scene already on its way.
  pause->setTag(kPauseTag);
  engine::Director::getInstance()->pushScene(pause);
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director* director = engine::Director::getInstance();
  director->resume();
  director->startAnimation();
  engine::Scene* running = director->getRunningScene();
  // In the treatment room the pause scene takes over and resumes the music itself.
  if (!running || running->getTag() != kTreatTag) QVUtils::resumeMusic();
  std::int64_t away = QVUtils::millisecond() - backgroundMoment_;
  // An absence of 30000 ms or more resumes the session; 29999 ms only writes the log line.
  if (away >= kResumeAfterMilliseconds) {
    sessionTimer_->sessionResume();
  } else {
    GAME_LOG(Debug, QVUtils::kLogTag, ResumeTooSoon, static_cast<int>(kResumeAfterMilliseconds));
  }
}
