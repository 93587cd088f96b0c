/*
 * Drives the gated bridge with real taps on a rendered stage and compares what reaches the
 * recording shell behind it. A request that leads out of the game opens a gate asking for a
 * two-digit number; the right digits pass the request on to shell_, and anything else drops it.
 * shell_.done is the record the tests judge by, so they clear it before each case that counts. The
 * parents page and the question about starting over are cards of the same kind, closed from the
 * top down by closeTopCard(). Taps only mean something while the card they aim at is open, which
 * is why points are read from the card itself.
 */
#include "shell/desktop/GatedShellBridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "RecordingShell.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"
#include "platform/BuildSettings.h"
#include "platform/QVUtils.h"
#include "platform/ShellAction.h"
#include "shell/desktop/GrownUpGate.h"
#include "shell/desktop/ParentsPage.h"
#include "shell/desktop/StartOverQuestion.h"
#include "support/FreshSettings.h"
#include "support/LogCapture.h"
#include "support/SavedStore.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using mibbo::desktop::GatedShellBridge;
using mibbo::desktop::GrownUpGate;
using mibbo::desktop::ParentsPage;
using mibbo::desktop::StartOverQuestion;
using Action = mibbo::testing::RecordingShell::Action;
using mibbo::testing::RecordingShell;

// The game behind the overlays: counts the touches that reach it.
class GameLayer : public engine::Layer {
 public:
  static GameLayer* create() { return engine::createAutoreleased<GameLayer>(); }
  bool init() override {
    if (!Layer::init()) return false;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
  }
  // The comma expression counts the touch and then returns true, which claims it for this layer.
  bool ccTouchBegan(engine::Touch*) override { return ++touches, true; }
  int touches = 0;
};

// Counts the requests to start again.
class CountingApplication : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
  // Reports success without restarting anything, so the test can go on and look at the same scene.
  bool startOver() override {
    ++startedOver;
    return true;
  }
  int startedOver = 0;
};

// Public: the tables of cases below act on the fixture.
class GatedShellBridgeTest : public testing::TestWithParam<engine::Size> {
 public:
  // options() is static because it runs while the members are still being built.
  GatedShellBridgeTest() : stage_(options(GetParam())), shell_(folder_), gated_(shell_, 2027) {}

  static engine::Stage::Options options(engine::Size frame) {
    engine::Stage::Options o;
    o.frameSize = frame;
    return o;
  }

  void SetUp() override {
    ASSERT_TRUE(stage_.isReady());
    // The root belongs to a shared instance, so the old one is kept here and put back in
    // TearDown().
    previousRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
    engine::FileUtils::getInstance()->setResourceRoot(MIBBO_TEST_RESOURCES);
    // Drops switch values that an earlier test may have left in memory, so that they are read
    // afresh for this one.
    QVUtils::forgetSavedSwitches();
    scene_ = engine::Scene::create();
    game_ = GameLayer::create();
    scene_->addChild(game_);
    stage_.run(scene_);
  }
  void TearDown() override {
    QVUtils::forgetSavedSwitches();
    engine::FileUtils::getInstance()->setResourceRoot(previousRoot_);
    EXPECT_FALSE(log_.contains("cannot")) << "every picture comes from the resource tree";
  }

  // Returns the gate that is open one frame after the request: null if the request passed straight
  // through, or the older gate if one was open already.
  GrownUpGate* ask(int action, const std::string& text) {
    gated_.actionVoid(action, text);
    stage_.frame();
    return gated_.openGate();
  }
  // Taps the tens and then the ones, so 47 is the keys 4 and 7. The number has to lie between 0
  // and 99, as each half must be a single key.
  void answer(GrownUpGate* gate, int number) {
    stage_.tap(gate->keyPoint(number / 10));
    stage_.tap(gate->keyPoint(number % 10));
    stage_.frame();
  }
  // A wrong answer: the right one with its digits swapped (they always differ).
  static int wrongAnswerTo(int number) { return number % 10 * 10 + number / 10; }
  // A fatal ASSERT can only be used in a function that returns void, so a missing gate is reported
  // with EXPECT and then skipped. The result is null if the page did not open.
  ParentsPage* openParentsPage() {
    GrownUpGate* gate = ask(ShellAction::kParentsPage, "key|https://example.org/parents");
    EXPECT_NE(gate, nullptr);
    if (gate) answer(gate, gate->number());
    return gated_.openPage();
  }
  // A question that was answered may still hang in the scene, so closed ones are passed over. The
  // search covers the direct children of scene_, which therefore has to be the running scene.
  StartOverQuestion* question() const {
    StartOverQuestion* found = nullptr;
    for (engine::Node* child : scene_->getChildren())
      if (auto* q = dynamic_cast<StartOverQuestion*>(child); q && !q->isClosed()) found = q;
    return found;
  }

  // Built from top to bottom and destroyed in reverse: shell_ works in folder_, and gated_ refers
  // to shell_, so each has to come after what it uses.
  mibbo::testing::FreshSettings settings_;
  mibbo::testing::TemporaryFolder folder_;
  mibbo::testing::LogCapture log_;
  engine::RenderStage stage_;
  RecordingShell shell_;
  GatedShellBridge gated_;
  engine::Scene* scene_ = nullptr;
  GameLayer* game_ = nullptr;
  std::string previousRoot_;
};

// Every TEST_P runs once per size. Test names must be unique, and any index but 0 is called
// "Wide", so a third size needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Screens, GatedShellBridgeTest,
                         testing::Values(engine::Size{1024, 768}, engine::Size{2340, 1080}),
                         [](const auto& screen) { return screen.index == 0 ? "FourByThree" : "Wide"; });

const std::vector<Action> kWaysOut = {
    {ShellAction::kOpenUrl, "https://example.org/maker"},
    {ShellAction::kSendMail, "support@example.org|Feedback about Mibbo Hospital!"},
    {ShellAction::kSocialUpload, "app-id|/tmp/screenshot.jpg|"},
    {ShellAction::kRatingNow, ",If you like this game please rate it,market://details?id=x,0"},
};

TEST_P(GatedShellBridgeTest, EveryWayOutWaitsForTheRightAnswerAndThenHappensOnce) {
  for (const auto& [action, text] : kWaysOut) {
    SCOPED_TRACE(action);
    // Each round counts from an empty record, and the last one leaves its single entry for the
    // total at the end.
    shell_.done.clear();
    GrownUpGate* gate = ask(action, text);
    ASSERT_NE(gate, nullptr);
    // Time alone must neither answer the gate nor close it.
    stage_.advance(5);
    stage_.tap(gate->keyPoint(gate->number() / 10));
    EXPECT_TRUE(shell_.done.empty()) << "nothing happens before the answer";
    // The second digit completes the answer, and the request goes through within this tap, before
    // another frame is asked for.
    stage_.tap(gate->keyPoint(gate->number() % 10));
    EXPECT_EQ(shell_.done, (std::vector<Action>{{action, text}}));
    EXPECT_EQ(gated_.openGate(), nullptr);
    EXPECT_EQ(game_->touches, 0) << "the game saw none of the grown-up's taps";
    stage_.tap(gate->keyPoint(gate->number() % 10));  // where the gate was: the game's again
    stage_.advance(1);
    EXPECT_EQ(shell_.done.size(), 1u);
    EXPECT_EQ(game_->touches, 1);
    // Back to zero, because the next round again expects the game to see nothing while its gate is
    // open.
    game_->touches = 0;
  }
  gated_.actionVoid(ShellAction::kRatingOnStartup, ",Rate,market://details?id=x,0");
  gated_.actionVoid(ShellAction::kSplashDone, "");
  EXPECT_EQ(gated_.openGate(), nullptr) << "what leads nowhere passes straight through";
  // One entry is left from the last round of the loop, and the two direct actions make it three.
  EXPECT_EQ(shell_.done.size(), 3u);
}

// A wrong answer, the close button, a tap beside the card or a change of scene: the request is
// gone, and only a later request, answered, happens.
TEST_P(GatedShellBridgeTest, AWrongAnswerOrACancelDropsTheRequestWithoutAWord) {
  // Each way to cancel gets the fixture itself, so it can tap, press the back key or replace the
  // scene.
  struct Case {
    const char* name;
    std::function<void(GatedShellBridgeTest&, GrownUpGate*)> drop;
  };
  const std::vector<Case> cases = {
      {"wrong answer", [](auto& t, GrownUpGate* g) { t.answer(g, wrongAnswerTo(g->number())); }},
      {"close button", [](auto& t, GrownUpGate* g) { t.stage_.tap(g->closePoint()); }},
      {"beside the card", [](auto& t, GrownUpGate*) { t.stage_.tap({30, 384}); }},
      {"back key", [](auto& t, GrownUpGate*) { EXPECT_TRUE(t.gated_.closeTopCard()); }},
      {"scene changed", [](auto& t, GrownUpGate*) {
         // scene_ has to follow the change, since the fixture's helpers look there. game_ is not
         // part of the new scene, and this case comes last.
         t.scene_ = engine::Scene::create();
         t.stage_.run(t.scene_);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell_.done.clear();
    GrownUpGate* gate = ask(ShellAction::kOpenUrl, "https://example.org/dropped");
    ASSERT_NE(gate, nullptr);
    c.drop(*this, gate);
    stage_.frame();
    EXPECT_EQ(gated_.openGate(), nullptr);
    // A second, answered request shows that the dropped one is neither kept for later nor blocks
    // the gate from opening again.
    GrownUpGate* later = ask(ShellAction::kOpenUrl, "https://example.org/later");
    ASSERT_NE(later, nullptr);
    answer(later, later->number());
    EXPECT_EQ(shell_.done, (std::vector<Action>{{ShellAction::kOpenUrl, "https://example.org/later"}}));
  }
  // The dropped address contains this word, so logging the request would be noticed as well as a
  // message about it.
  EXPECT_FALSE(log_.contains("dropped")) << "nothing is said, not even in the log";
}

TEST_P(GatedShellBridgeTest, ASecondRequestWhileTheQuestionIsOpenIsDropped) {
  GrownUpGate* gate = ask(ShellAction::kOpenUrl, "https://example.org/first");
  ASSERT_NE(gate, nullptr);
  // The return value is ignored because it is the first gate again, as the next check confirms.
  ask(ShellAction::kRatingNow, ",rate,market://details?id=x,0");
  EXPECT_EQ(gated_.openGate(), gate);
  answer(gate, gate->number());
  // The rating is missing here, so it was not queued behind the open question either.
  EXPECT_EQ(shell_.done, (std::vector<Action>{{ShellAction::kOpenUrl, "https://example.org/first"}}));
}

// What a child who cannot read does to the gate, each over many gates in a row. A gate closed by
// a tap beside the card is asked again, as a child tapping the button again would.
TEST_P(GatedShellBridgeTest, ASimulatedChildDoesNotGetThrough) {
  using Child = std::function<void(GatedShellBridgeTest&, GrownUpGate*, std::mt19937&)>;
  // The visible area need not start at zero, so random points are drawn from its origin onwards.
  const engine::Vec2 origin = stage_.director().getVisibleOrigin();
  const engine::Size visible = stage_.director().getVisibleSize();
  auto anywhere = [=](std::mt19937& random) {
    std::uniform_real_distribution<float> x(origin.x, origin.x + visible.width), y(origin.y, origin.y + visible.height);
    return engine::Vec2{x(random), y(random)};
  };
  struct Case {
    const char* name;
    Child child;
    // An upper bound, because a guess can be right by chance.
    int mostPasses;  // of 100 gates
  };
  const std::vector<Case> cases = {
      {"random taps anywhere", [=](auto& t, GrownUpGate*, std::mt19937& r) {
         for (int i = 0; i < 20; ++i) t.stage_.tap(anywhere(r));
       }, 2},
      // Two key taps answer 1 time in 100; a 4-year-old gets through about once in a hundred tries.
      {"random keys", [](auto& t, GrownUpGate* g, std::mt19937& r) {
         // A wrong pair closes the gate, so only the first two of the twenty taps answer it. At 1
         // in 100 per gate about one pass is expected in 100 gates, and 4 leaves room for luck.
         for (int i = 0; i < 20; ++i) t.stage_.tap(g->keyPoint(static_cast<int>(r() % 10)));
       }, 4},
      {"one key over and over", [](auto& t, GrownUpGate* g, std::mt19937& r) {
         // The two digits of the number differ, so one key pressed twice cannot be right and the
         // bound is 0.
         const engine::Vec2 key = g->keyPoint(static_cast<int>(r() % 10));
         for (int i = 0; i < 20; ++i) t.stage_.tap(key);
       }, 0},
      {"one key held", [](auto& t, GrownUpGate* g, std::mt19937& r) {
         // A single tap held for four seconds must not repeat its digit until the answer is
         // complete.
         t.stage_.tap(g->keyPoint(static_cast<int>(r() % 10)), 4.0);
       }, 0},
      {"every key in a row", [](auto& t, GrownUpGate* g, std::mt19937&) {
         // The first two keys spell 12, so a gate asking for 12 would let this child through; the
         // bound of 0 leaves no room for that.
         for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) t.stage_.tap(g->keyPoint(digit));
       }, 0},
      {"two fingers mashing keys", [](auto& t, GrownUpGate* g, std::mt19937& r) {
         for (int i = 0; i < 10; ++i) {
           // Both fingers are down before either lifts, and they lift in the opposite order, so
           // the gate has to cope with overlapping touches.
           t.stage_.press(g->keyPoint(static_cast<int>(r() % 10)), 0);
           t.stage_.press(g->keyPoint(static_cast<int>(r() % 10)), 1);
           t.stage_.frame();
           t.stage_.release(1);
           t.stage_.release(0);
         }
       }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixed seed, renewed for each kind of child, repeats the same choices from run to run.
    std::mt19937 random(1);
    shell_.done.clear();
    for (int attempt = 0; attempt < 100; ++attempt) {
      GrownUpGate* gate = ask(ShellAction::kOpenUrl, "https://example.org/");
      ASSERT_NE(gate, nullptr);
      c.child(*this, gate, random);
      // A gate left open may already hold one digit, and it would make the next request a dropped
      // one, so it is closed before the next attempt.
      if (gated_.openGate()) stage_.tap(gated_.openGate()->closePoint());
    }
    EXPECT_LE(static_cast<int>(shell_.done.size()), c.mostPasses);
  }
}

// The game writes its photo where the shell says and then reports it: only a right answer puts it
// into the gallery.
TEST_P(GatedShellBridgeTest, AGalleryPhotoWaitsInThePrivateFolderUntilAGrownUpAnswers) {
  // The gated bridge names a folder under tmp/ instead of the album in Pictures. rfind(..., 0) ==
  // 0 is a test for how the text begins, and write() gets the path with the folder's own part cut
  // off.
  auto writePhoto = [&](const std::string& name) {
    const std::string folder = gated_.actionReturnString(ShellAction::kGalleryFolder, QVUtils::kAlbumName);
    EXPECT_EQ(folder.rfind(folder_.file("tmp/"), 0), 0u) << folder;
    const std::string path = folder + "/" + name;
    folder_.write(path.substr(folder_.path().size()), "jpeg");
    return path;
  };
  const std::string kept = writePhoto("MibboHospital20270102030405.jpg");
  GrownUpGate* gate = ask(ShellAction::kSavedToGallery, kept);
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(folder_.exists("Pictures/MibboHospital/MibboHospital20270102030405.jpg"));
  answer(gate, gate->number());
  EXPECT_EQ(folder_.read("Pictures/MibboHospital/MibboHospital20270102030405.jpg"), "jpeg");
  EXPECT_FALSE(fs::exists(kept));
  // The shell hears of the photo under its new place, not under the waiting path that the game
  // reported.
  EXPECT_EQ(shell_.done, (std::vector<Action>{{ShellAction::kSavedToGallery,
                                               folder_.file("Pictures/MibboHospital/MibboHospital20270102030405.jpg")}}));

  const std::string dropped = writePhoto("MibboHospital20270102030406.jpg");
  gate = ask(ShellAction::kSavedToGallery, dropped);
  ASSERT_NE(gate, nullptr);
  answer(gate, wrongAnswerTo(gate->number()));
  // A wrong answer deletes the waiting photo as well, so nothing of it piles up in the private
  // folder.
  EXPECT_FALSE(fs::exists(dropped));
  EXPECT_FALSE(folder_.exists("Pictures/MibboHospital/MibboHospital20270102030406.jpg"));

  shell_.done.clear();
  // The first path begins like one in the waiting folder but climbs out of it through .., so
  // comparing the beginnings alone would not be enough.
  for (const std::string& elsewhere : {folder_.file("tmp/gallery/../outside.jpg"), folder_.file("shot.jpg")})
    gated_.actionVoid(ShellAction::kSavedToGallery, elsewhere);
  EXPECT_EQ(gated_.openGate(), nullptr) << "a path outside the waiting folder is only reported";
  EXPECT_EQ(shell_.done.size(), 2u);
}

TEST_P(GatedShellBridgeTest, TheParentsPageIsBehindTheGateAndItsSwitchesAreTheGames) {
  GrownUpGate* asked = ask(ShellAction::kParentsPage, "key|https://example.org/parents");
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(gated_.openPage(), nullptr);
  // Closing the gate first shows that a cancelled request does not hinder the next one, which
  // openParentsPage() makes and answers.
  stage_.tap(asked->closePoint());
  ParentsPage* page = openParentsPage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(shell_.done.empty()) << "the desktop draws the page itself";

  stage_.tap(page->musicSwitchPoint());
  EXPECT_EQ(QVUtils::getIsBGMusicMute(), 1);
  EXPECT_EQ(QVUtils::getIsEffectMute(), 0);
  // Music is switched twice and ends up on, sound once and ends up muted, so the two values read
  // back below differ and cannot be mixed up.
  stage_.tap(page->soundSwitchPoint());
  stage_.tap(page->musicSwitchPoint());
  QVUtils::forgetSavedSwitches();
  EXPECT_EQ(QVUtils::getIsBGMusicMute(), 0) << "read back from the store";
  EXPECT_EQ(QVUtils::getIsEffectMute(), 1);

  stage_.tap(page->contactPoint());
  // The page raised this gate itself, so it is fetched directly instead of through ask().
  GrownUpGate* gate = gated_.openGate();
  ASSERT_NE(gate, nullptr) << "the contact link has a question of its own";
  EXPECT_TRUE(shell_.done.empty());
  answer(gate, gate->number());
  ASSERT_EQ(shell_.done.size(), 1u);
  EXPECT_EQ(shell_.done[0].first, ShellAction::kSendMail);
  // The mail text starts with the support address and a bar, which is where the recipient field
  // ends.
  EXPECT_EQ(shell_.done[0].second.rfind(std::string(BuildSettings::kSupportEmail) + "|", 0), 0u);
  stage_.tap(page->websitePoint());
  gate = gated_.openGate();
  ASSERT_NE(gate, nullptr);
  answer(gate, gate->number());
  // The address is the part after the bar in the request that opened the page.
  EXPECT_EQ(shell_.done.back(), (Action{ShellAction::kOpenUrl, "https://example.org/parents"}));

  stage_.tap(page->closePoint());
  stage_.frame();
  EXPECT_EQ(gated_.openPage(), nullptr);
  EXPECT_FALSE(gated_.closeTopCard()) << "with no card the back key is the game's";
}

// The first "yes" stands where the second question has its "no": tapping one spot never starts
// again. Only yes to both does, once.
TEST_P(GatedShellBridgeTest, StartingAgainAsksTwiceAndTheAnswersChangePlaces) {
  // Nothing hands this object to the page, so merely being constructed makes it the application
  // that is asked to start over.
  CountingApplication application;
  ParentsPage* page = openParentsPage();
  ASSERT_NE(page, nullptr);
  stage_.tap(page->startOverPoint());
  ASSERT_NE(question(), nullptr);
  EXPECT_EQ(question()->step(), StartOverQuestion::kFirst);
  // Kept as a point, because after the first tap yesPoint() would give the place of the second
  // question's yes.
  const engine::Vec2 firstYes = question()->yesPoint();
  // The first tap says yes, the second hits the no that has taken its place, and the other three
  // must not start anything over.
  for (int i = 0; i < 5; ++i) stage_.tap(firstYes);
  EXPECT_EQ(application.startedOver, 0);
  EXPECT_EQ(question(), nullptr) << "the second question's no was tapped";
  EXPECT_NE(gated_.openPage(), nullptr) << "the page stays";

  stage_.tap(page->startOverPoint());
  stage_.tap({30, 384});  // beside the question: no
  EXPECT_EQ(question(), nullptr);
  stage_.tap(page->startOverPoint());
  // Only the topmost card closes, so the page below the question is still open afterwards.
  EXPECT_TRUE(gated_.closeTopCard()) << "the back key answers no";
  EXPECT_EQ(question(), nullptr);
  EXPECT_NE(gated_.openPage(), nullptr);
  stage_.tap(page->startOverPoint());
  stage_.tap(question()->yesPoint());
  ASSERT_NE(question(), nullptr);
  EXPECT_EQ(question()->step(), StartOverQuestion::kSecond);
  EXPECT_EQ(application.startedOver, 0);
  // The point is read again here because the yes has moved since the first question.
  stage_.tap(question()->yesPoint());
  EXPECT_EQ(application.startedOver, 1);
  stage_.frame();
  EXPECT_EQ(gated_.openPage(), nullptr);
  EXPECT_EQ(question(), nullptr);
}

}  // namespace
