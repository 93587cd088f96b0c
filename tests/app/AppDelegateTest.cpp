/*
 * Runs the application delegate on a test stage, with a fresh settings store and a shell that
 * records what it is sent, and checks start-up, scene changes and trips to the background. Most
 * tests call launch(), which builds the delegate and settles the stage, then advance the stage and
 * look at the running scene, the store or the recorded actions. Tests that set launch options
 * build the delegate themselves, since options have to be set before launching. Shared hooks such
 * as the shell, the scene registry and the splash's factory are put back in TearDown(). A derived
 * fixture adds a tagged treatment room on a drawing stage for the pause-scene test.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <type_traits>

#include "app/GameLogMessages.h"
#include "app/GameManager.h"
#include "app/PausableRoom.h"
#include "app/SceneRegistry.h"
#include "app/SessionTimer.h"
#include "app/SettingKeys.h"
#include "app/Splash.h"
#include "app/StandInScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/RenderStage.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonDataCache.h"
#include "platform/QVUtils.h"
#include "platform/ShellBridge.h"
#include "scenes/PauseScene/PauseScene.h"
#include "support/FreshSettings.h"
#include "support/LogCapture.h"

namespace {

constexpr int kTitleTag = 4242;

// Keeps the void actions in call order, so a test can count them by number or read the text of a
// given one. Requests for a string are answered with an empty one and are not recorded.
struct RecordingShell : ShellBridge {
  void actionVoid(int action, const std::string& text) override { sent.emplace_back(action, text); }
  std::string actionReturnString(int, const std::string&) override { return ""; }
  int count(int action) const {
    int n = 0;
    for (const auto& [a, text] : sent) n += a == action;
    return n;
  }
  std::vector<std::pair<int, std::string>> sent;
};

// A tenth of a second of silence, the smallest music the mixer plays.
void writeSilentWav(const std::string& path) {
  // 800 samples at 8000 a second last 0.1 s; at 16 bits each they take 1600 bytes.
  const std::uint32_t rate = 8000, samples = 800, dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  // Numbers go out in the machine's own byte order, which is the little-endian order WAV asks for
  // only on a little-endian host.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus 1600 of data give
  // 1636.
  out.write("RIFF", 4); u32(36 + dataBytes); out.write("WAVEfmt ", 8);
  // A 16-byte format block: PCM, one channel, 8000 samples and 16000 bytes a second, 2 bytes a
  // frame, 16 bits a sample.
  u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  out.write("data", 4); u32(dataBytes);
  for (std::uint32_t i = 0; i < samples; ++i) u16(0);
}

// Members are destroyed in reverse order after TearDown(), so the stage is still there while
// TearDown() takes the delegate apart.
class AppDelegateTest : public testing::Test {
 protected:
  void SetUp() override {
    ShellBridge::install(&shell_);
    engine::FileUtils::getInstance()->setResourceRoot(MIBBO_TEST_RESOURCES);
    // settings_ is built with the fixture, before SetUp() runs, so the switches are forgotten when
    // the fresh store is already in place.
    QVUtils::forgetSavedSwitches();
  }
  void TearDown() override {
    // The slow-title test installs a factory that captures its locals by reference. They are gone
    // once the test body returns, so the factory must not stay behind.
    Splash::setNextSceneFactory(nullptr);
    // Without the flag, a test that never marked the title would overwrite the real registration
    // with an empty factory.
    if (titleMarked_) SceneRegistry::registerScene("title", savedTitle_);
    // The shell is a member of this fixture, so the bridge must drop its pointer before the
    // fixture is destroyed.
    ShellBridge::install(nullptr);
    QVUtils::stopBackgroundMusic();
    QVUtils::clearEffect();
    app_.reset();
    engine::Runtime::end(engine::Runtime::kSound);
    // Drained last, once the delegate is gone and sound has ended, so that objects awaiting
    // release don't carry over into the next test.
    engine::AutoreleasePool::current().drain();
  }
  // Looked up through the current stage on each call, because newStage() replaces the director;
  // don't keep the reference across that call.
  engine::Director& director() { return stage_->director(); }
  // The scene registered under "title" becomes an empty one with kTitleTag, for this test.
  void markTitleScene() {
    titleMarked_ = true;
    savedTitle_ = SceneRegistry::registerScene("title", [] {
      engine::Scene* scene = engine::Scene::create();
      scene->setTag(kTitleTag);
      return scene;
    });
  }
  // A failed assertion leaves only this helper, not the test that called it. Settling lets the
  // first scene become the running one, which tests read straight afterwards.
  void launch() {
    app_ = std::make_unique<AppDelegate>();
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    stage_->settle();
  }
  // The scheduler finds a callback by its target and name together, so both must match what the
  // delegate schedules.
  bool resumeTimerArmed() {
    return director().getScheduler()->isScheduled(app_->getSessionTimer(), "onSessionResumeTimer");
  }

  // A new stage; the previous one goes first, since a stage takes its director down with it.
  template <class S = engine::Stage, class... Options>
  void newStage(Options... options) {
    // Either owner may hold the current stage, so both are emptied. Leaving it to the assignment
    // below would build the new stage before the old one is destroyed.
    ownedStage_.reset();
    ownedRenderStage_.reset();
    if constexpr (std::is_same_v<S, engine::RenderStage>) {
      ownedRenderStage_ = std::make_unique<S>(options...);
      stage_ = ownedRenderStage_.get();
    } else {
      ownedStage_ = std::make_unique<S>(options...);
      stage_ = ownedStage_.get();
    }
  }

  mibbo::testing::FreshSettings settings_;
  RecordingShell shell_;
  // The plain stage that tests get unless they ask for another. At most one of the two owners
  // holds a stage at a time.
  std::unique_ptr<engine::Stage> ownedStage_ = std::make_unique<engine::Stage>();
  std::unique_ptr<engine::RenderStage> ownedRenderStage_;
  // Points at the stage in use without owning it. It is declared after ownedStage_ because its
  // initial value is read from there.
  engine::Stage* stage_ = ownedStage_.get();
  std::unique_ptr<AppDelegate> app_;
  SceneRegistry::Factory savedTitle_;
  bool titleMarked_ = false;
};

TEST_F(AppDelegateTest, LaunchScalesToTheVisibleHeightAndShowsTheSplash) {
  engine::Stage::Options wide;
  wide.frameSize = {1280, 600};  // covers 1024 wide: 480 design units stay visible
  newStage(wide);
  launch();
  // The width sets the scale: 1280 / 1024 = 1.25, and 600 / 1.25 leaves 480 of the 768 design
  // units, a factor of 0.625.
  EXPECT_FLOAT_EQ(TO_SCALE_HEIGHT, 480.0f / 768);
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
  engine::Scene* running = director().getRunningScene();
  ASSERT_NE(running, nullptr);
  ASSERT_EQ(running->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<Splash*>(running->getChildren()[0]), nullptr);
  for (const char* key : {"button", "camera", "close"}) EXPECT_TRUE(QVUtils::isEffectRegistered(key));
}

// A change that passes no curtain (the splash, the title's cross-fade) also lets go of the skeleton
// data no node holds, and so of their pictures.
TEST_F(AppDelegateTest, EverySceneChangeLetsGoOfTheSkeletonDataNoNodeHolds) {
  launch();
  QVSkeletonDataCache& skeletons = QVSkeletonDataCache::getInstance();
  // The returned data is given to no node, so the cache alone keeps it.
  ASSERT_NE(skeletons.addSkeletonData("game/skeleton/ex/ex.json", "game/skeleton/ex/ex.atlas"), nullptr);
  director().replaceScene(engine::Scene::create());
  // The replacement takes effect as the stage runs a frame.
  stage_->frame();
  EXPECT_EQ(skeletons.getSkeletonData("game/skeleton/ex/ex.json"), nullptr);
}

TEST_F(AppDelegateTest, SplashHandsOverAfterThreeSeconds) {
  markTitleScene();
  launch();
  engine::Scene* splash = director().getRunningScene();
  // The two steps bracket the three seconds: 2.95 s is just short of them, and 0.1 s more makes
  // 3.05 s.
  stage_->advance(2.95);
  EXPECT_EQ(director().getRunningScene(), splash);
  // Action 14 belongs to the hand-over: none before it and exactly one after it.
  EXPECT_EQ(shell_.count(14), 0);
  stage_->advance(0.1);
  engine::Scene* title = director().getRunningScene();
  ASSERT_NE(title, splash);
  EXPECT_EQ(title->getTag(), kTitleTag);
  EXPECT_EQ(shell_.count(14), 1);
}

TEST_F(AppDelegateTest, LaunchSceneOptionOpensTheNamedSceneAtOnceWithStoryAndMode) {
  markTitleScene();
  // launch() can't be used here, because the scene and its options must be set between building
  // the delegate and launching it.
  app_ = std::make_unique<AppDelegate>();
  app_->setLaunchScene("title");
  app_->setLaunchOption("story", "7");
  app_->setLaunchOption("mode", "challenge");
  ASSERT_TRUE(app_->applicationDidFinishLaunching());
  stage_->settle();
  // No time was advanced, so the title got here without the splash's three seconds.
  EXPECT_EQ(director().getRunningScene()->getTag(), kTitleTag);
  EXPECT_EQ(GameManager::sharedGameManager()->getStoryId(), 7);
  EXPECT_EQ(GameManager::sharedGameManager()->getGameMode(), kGameModeChallenge);
}

TEST_F(AppDelegateTest, UnknownLaunchSceneFallsBackToTheSplash) {
  app_ = std::make_unique<AppDelegate>();
  app_->setLaunchScene("nowhere");
  // An unknown name doesn't make launching fail; the splash runs as if no scene had been named.
  ASSERT_TRUE(app_->applicationDidFinishLaunching());
  stage_->settle();
  EXPECT_NE(dynamic_cast<Splash*>(director().getRunningScene()->getChildren()[0]), nullptr);
}

TEST_F(AppDelegateTest, SlowTitleSceneSwitchesAsSoonAsTheSplashHasEntered) {
  engine::Scene* title = nullptr;
  Splash::setNextSceneFactory([&] {
    // Building the title takes longer than the three seconds the splash stays, so no waiting time
    // is left when it is done.
    engine::Clock::advanceMicroseconds(3'500'000);  // building took 3.5 s
    title = engine::Scene::create();
    return title;
  });
  launch();
  // advance() is never called: the 3.5 s spent in the factory have to be enough for the switch.
  stage_->settle();
  EXPECT_EQ(director().getRunningScene(), title);
}

TEST_F(AppDelegateTest, FirstRunDefaultsAreWrittenOnceTwoSecondsAfterLaunch) {
  launch();
  // 1.9 s and then 0.1 s more land exactly on the two seconds, with nothing written before.
  stage_->advance(1.9);
  EXPECT_TRUE(SettingKeys::kFirstRunAfterInstall.read());
  EXPECT_FALSE(settings_.folder().exists("PatientsInfor.plist"));
  EXPECT_EQ(shell_.count(22), 0);
  stage_->advance(0.1);
  EXPECT_FALSE(SettingKeys::kFirstRunAfterInstall.read());
  EXPECT_TRUE(settings_.folder().exists("PatientsInfor.plist"));  // the roster from its template
  engine::UserDefault& store = *engine::UserDefault::getInstance();
  EXPECT_EQ(store.getIntegerForKey("year", 0), 2020);
  EXPECT_EQ(store.getIntegerForKey("month", 0), 1);
  EXPECT_EQ(store.getIntegerForKey("day", 0), 1);
  EXPECT_EQ(store.getStringForKey("weather", ""), "clear");
  EXPECT_EQ(store.getStringForKey("codeNum", ""), "zaffo-0101-0001");
  // The fallback is true, so reading false shows that the key was really written.
  EXPECT_FALSE(store.getBoolForKey("isGetAward", true));
  ASSERT_EQ(shell_.count(22), 1);
  // The rating request is expected as the first action of all; the hand-over's action 14 comes
  // only after three seconds.
  EXPECT_EQ(shell_.sent[0].second,
            ",If you like this game please rate it to keep free updates coming. Thanks!,"
            "market://details?id=com.zaffo.mibbohospital,0");

  // The next launch writes nothing, even over values the game changed since.
  app_.reset();
  // The settings store outlives both the delegate and its stage, so the first-run flag is still
  // cleared for the second launch.
  newStage();
  store.setIntegerForKey("year", 2021);
  store.setStringForKey("codeNum", "zaffo-0102-0003");
  launch();
  stage_->advance(2.5);
  EXPECT_EQ(store.getIntegerForKey("year", 0), 2021);
  EXPECT_EQ(store.getStringForKey("codeNum", ""), "zaffo-0102-0003");
  EXPECT_EQ(shell_.count(22), 2);  // the rating check runs on every launch
}

TEST_F(AppDelegateTest, ResumeCallbackIsArmedAfterThirtySecondsAway) {
  launch();
  // Gets past the first-run work and the rating check at two seconds, so that neither is mistaken
  // for the resume callback.
  stage_->advance(3);
  app_->applicationDidEnterBackground();
  stage_->advance(30);  // the director stands still, the clock goes on
  app_->applicationWillEnterForeground();
  EXPECT_TRUE(resumeTimerArmed());
  // The launch has already asked once, so only the difference counts.
  int ratings = shell_.count(22);
  stage_->advance(2);
  EXPECT_EQ(shell_.count(22), ratings + 1);
  // The callback runs once, two seconds after the return, and is then no longer scheduled.
  EXPECT_FALSE(resumeTimerArmed());
}

TEST_F(AppDelegateTest, ResumeCallbackIsNotArmedAfter29999Milliseconds) {
  // The message checked below is logged at a low priority, so the threshold is lowered while the
  // delegate runs and put back afterwards.
  engine::Log::setMinimumPriority(engine::LogPriority::Debug);
  mibbo::testing::LogCapture log;
  launch();
  stage_->advance(3);
  app_->applicationDidEnterBackground();
  // 29,999,000 microseconds are 29,999 ms, one short of the 30,000 that arm the callback.
  engine::Clock::advanceMicroseconds(29'999'000);
  app_->applicationWillEnterForeground();
  engine::Log::setMinimumPriority(engine::LogPriority::Info);
  EXPECT_FALSE(resumeTimerArmed());
  EXPECT_TRUE(log.has(toLogId(GameLogId::ResumeTooSoon), "30000"));
}

TEST_F(AppDelegateTest, BackgroundOutsideTheTreatmentRoomPushesNothingAndResumesMusic) {
  mibbo::testing::TemporaryFolder folder;
  std::string music = folder.file("music.wav");
  writeSilentWav(music);
  launch();
  stage_->advance(3.1);  // the title stand-in
  QVUtils::playBackgroundMusic(music);
  engine::AudioEngine& audio = *engine::AudioEngine::getInstance();
  app_->applicationDidEnterBackground();
  EXPECT_TRUE(director().isPaused());
  EXPECT_FALSE(director().isAnimating());
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  app_->applicationWillEnterForeground();
  stage_->frame();
  // A pushed pause scene would make this 2, as it does in the treatment room.
  EXPECT_EQ(director().sceneCount(), 1u);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_FALSE(director().isPaused());
}

// A room layer reduced to remembering the pause moment it is given, so that a test can compare it
// with the delegate's own.
class PausableLayer : public engine::Layer, public PausableRoom {
 public:
  static PausableLayer* create() { return engine::createAutoreleased<PausableLayer>(); }
  void setPauseMoment(std::int64_t ms) override { pauseMoment = ms; }
  std::int64_t pauseMoment = 0;
};

// The still image of the room needs drawing: these run on the GL stage.
class AppDelegateTreatmentTest : public AppDelegateTest {
 protected:
  void SetUp() override {
    // Comes first, because launch() runs on whatever stage is current.
    newStage<engine::RenderStage>();
    AppDelegateTest::SetUp();
    launch();
    // Past the splash's three seconds, so its hand-over can't replace the room later on.
    stage_->advance(3.1);
    room_ = engine::Scene::create();
    // The scene and its layer both carry the tag of the treatment room.
    room_->setTag(AppDelegate::kTreatTag);
    layer_ = PausableLayer::create();
    layer_->setTag(AppDelegate::kTreatTag);
    room_->addChild(layer_);
    stage_->run(room_);
  }
  // Neither pointer owns anything: the room stays on the director's stack under the pause scene
  // and keeps its layer.
  engine::Scene* room_ = nullptr;
  PausableLayer* layer_ = nullptr;
};

TEST_F(AppDelegateTreatmentTest, TreatmentRoomIsFrozenBehindExactlyOnePauseScene) {
  mibbo::testing::TemporaryFolder folder;
  std::string music = folder.file("music.wav");
  writeSilentWav(music);
  QVUtils::playBackgroundMusic(music);
  app_->applicationDidEnterBackground();
  // The room is told the moment of leaving already on the way out, before any return.
  EXPECT_EQ(layer_->pauseMoment, app_->getBackgroundMoment());
  app_->applicationWillEnterForeground();
  app_->applicationDidEnterBackground();  // away again before a frame ran
  app_->applicationWillEnterForeground();
  stage_->frame();
  engine::Scene* pause = director().getRunningScene();
  EXPECT_EQ(pause->getTag(), AppDelegate::kPauseTag);
  // The room and one pause scene; the second trip away must not add another.
  EXPECT_EQ(director().sceneCount(), 2u);
  engine::Sprite* still = nullptr;  // the still image of the room, window-sized
  for (engine::Node* child : pause->getChildren())
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && !still) still = sprite;
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->getContentSize(), engine::Size(1024, 768));
  EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());

  PauseScene* layer = nullptr;
  for (engine::Node* child : pause->getChildren())
    if (auto* found = dynamic_cast<PauseScene*>(child)) layer = found;
  ASSERT_NE(layer, nullptr);
  // The button is found by its layout key and tapped in world coordinates, at the middle of its
  // rectangle, so the test doesn't depend on where the layout puts it.
  QVBase* button = QVBase::convertToQVBase(layer->getLayout()->getSubNodeByKey("play"));
  ASSERT_NE(button, nullptr);
  engine::Rect play = button->getContentRectInWorld();
  stage_->tap({play.midX(), play.origin.y + play.size.height / 2});  // back to the room and its music
  stage_->frame();
  EXPECT_EQ(director().getRunningScene(), room_);
  // The music stays silent behind the pause scene and comes back only when the player returns to
  // the room.
  EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(AppDelegateTest, DestroyingTheApplicationReleasesTheSingletons) {
  launch();
  GameManager::sharedGameManager()->setStoryId(6);
  app_.reset();
  // 1 is the story a new manager starts with; 6 would mean that the old one had survived.
  EXPECT_EQ(GameManager::sharedGameManager()->getStoryId(), 1);
  // Asking for the story above created a new manager, which has to be removed again.
  GameManager::destroy();
}

}  // namespace
