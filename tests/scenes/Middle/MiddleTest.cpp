/*
 * Plays the curtain, night and sunrise transitions on a stage whose clock the tests move by hand,
 * and checks what is on screen at chosen moments. A transition is shown over the layer of a
 * leaving scene, time is advanced, and the outcome is read from the running scene and from
 * created, whose entries also hold the scene that was running when a target was built. Layouts are
 * found by their z-order, so a null lookup means that the transition has gone.
 */
#include "scenes/Middle/Middle.h"

#include <string>
#include <vector>

#include "app/SoundConfig.h"
#include "engine/base/UserDefault.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/TextureCache.h"
#include "framework/QVLayer.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/SceneStage.h"

namespace {

using mibbo::testing::SceneStage;

class MiddleTest : public SceneStage {
 protected:
  void SetUp() override {
    SceneStage::SetUp();
    // These four names cover each target in the route table below.
    standIn({"hall", "treat", "cloth", "upgrade"});
    runLeavingScene();
  }
  // Replaces leaving and layer with a fresh pair, so a test can call it once per case. Pointers
  // into the earlier layer must not be used after that.
  void runLeavingScene() {
    leaving = engine::Scene::create();
    layer = QVLayer::create();
    leaving->addChild(layer);
    stage.run(leaving);
  }
  // A full-window button on the leaving scene that counts its clicks.
  void addButtonBelow() {
    QVLayer* button = QVLayer::create();
    button->setCustomizeTouchRect({0, 0, 1024, 768}, false);
    button->setOnClick(this, &MiddleTest::onButtonClick);
    layer->addChild(button);
  }
  void onButtonClick(engine::Node*, void*) { ++clicks; }
  // Looks at direct children only and returns the first match, or null when no child has that
  // z-order.
  static engine::Node* childAt(engine::Node* node, int zOrder) {
    for (engine::Node* child : node->getChildren())
      if (child->getZOrder() == zOrder) return child;
    return nullptr;
  }
  // Null both when nothing lies at the curtain's z-order and when the node there is not a layout,
  // so tests that need one assert on it first.
  static QVLayerJson* topLayout(engine::Node* node) {
    return dynamic_cast<QVLayerJson*>(childAt(node, Middle::kCurtainZOrder));
  }
  // The texture the cache holds for a picture (its page or its own), or null.
  static engine::Texture2D* cachedTexture(const std::string& picture) {
    return engine::TextureCache::instance().textureForKey(engine::PictureAtlas::instance().textureFileOf(picture));
  }
  // The date decides whether the night offers its skip button: the tests below expect it hidden on
  // 2 January and visible on 5 January.
  static void setDate(int year, int month, int day) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("year", year);
    store->setIntegerForKey("month", month);
    store->setIntegerForKey("day", day);
  }
  // The position is given in the parent's space, so the node must have a parent.
  static engine::Vec2 worldCentre(engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }

  engine::Scene* leaving = nullptr;
  QVLayer* layer = nullptr;
  int clicks = 0;
};

struct RouteCase {
  JumpType type;
  const char* scene;  // "" = the Middle scene stays
};

TEST_F(MiddleTest, EveryJumpTypeRoutesThroughOneMiddleSceneToItsTarget) {
  // 13 and -1 have no named type in this table and are expected to act like kJumpNone: the curtain
  // closes and no target is built.
  const RouteCase cases[] = {
      {kJumpNone, ""},             {kJumpTitleToHall, "hall"},    {kJumpHallToTitle, ""},
      {kJumpToTreat, "treat"},     {kJumpHallToCloth, "cloth"},   {kJumpNextDay, "hall"},
      {kJumpClothToHall, "hall"},  {kJumpTreatToHall, "hall"},    {kJumpReplayTreat, "treat"},
      {kJumpToUpgrade, "upgrade"}, {kJumpUpgradeToHall, "hall"},  {kJumpUpgradeReset, "upgrade"},
      {kJumpResumeFromPause, ""},  {13, ""},                      {-1, ""},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.type);
    // Entries pile up from case to case; without this the size check would count the targets of
    // earlier rows.
    created.clear();
    runLeavingScene();
    Middle::showCurtainBefore(layer, c.type);
    EXPECT_EQ(game()->getJumpType(), c.type);
    // The extra 0.05 s carries the clock just past the end of the closing, when the route is
    // taken.
    stage.advance(Middle::kCloseSeconds + 0.05);
    if (*c.scene) {
      ASSERT_EQ(created.size(), 1u);
      EXPECT_EQ(runningName(), c.scene);
      // The target must have been built while a Middle scene was running, not straight from the
      // leaving scene. The child count is asserted first because the next line reads element 0.
      engine::Scene* via = created[0].runningWhenCreated.get();
      ASSERT_TRUE(via && via->getChildrenCount());
      EXPECT_NE(dynamic_cast<Middle*>(via->getChildren()[0]), nullptr);
    } else {
      EXPECT_TRUE(created.empty());
      EXPECT_NE(runningAs<Middle>(), nullptr);  // the closed curtain stays up
    }
  }
}

TEST_F(MiddleTest, CurtainClosesInSixTenthsOfASecondAndSwallowsEveryTouchMeanwhile) {
  addButtonBelow();
  stage.tap({900, 384});
  // Proves that the button works without a curtain; otherwise an unchanged count later would say
  // nothing.
  ASSERT_EQ(clicks, 1);
  Middle::showCurtainBefore(layer, kJumpTreatToHall);
  QVLayerJson* curtain = topLayout(layer);
  ASSERT_NE(curtain, nullptr);
  // The curtain starts beyond the left edge and travels from x = -750 to the window's centre at x
  // = 512.
  EXPECT_FLOAT_EQ(curtain->getPosition().x, -750);
  for (engine::Vec2 point : {engine::Vec2{900, 384}, engine::Vec2{20, 20}, engine::Vec2{512, 700}}) {
    stage.tap(point);
    stage.frame();
  }
  EXPECT_EQ(clicks, 1);
  // Three frames and half a second bring the curtain to rest, yet the leaving scene still runs.
  // The next 0.1 s passes the 0.6 s mark and the hall takes over.
  stage.advance(0.5);
  EXPECT_EQ(curtain->getPosition(), (engine::Vec2{512, 384}));
  EXPECT_EQ(director().getRunningScene(), leaving);
  stage.advance(0.1);
  EXPECT_EQ(runningName(), "hall");
}

TEST_F(MiddleTest, TreatmentSoundsAreLoadedBeforeTheRoomOnlyOnTheWayIn) {
  QVUtils::clearEffect();
  bool loadedWhenBuilt = false;
  // The builder samples the registry at the moment the room is created, which a check after the
  // jump could not tell apart from loading afterwards.
  SceneRegistry::registerScene("treat", [&] {
    loadedWhenBuilt = QVUtils::isEffectRegistered("sfx_treat_1");
    return engine::Scene::create();
  });
  // The replay goes first, on the emptied registry: sounds loaded by the other jump could still be
  // registered when it is checked.
  game()->setJumpType(kJumpReplayTreat);
  Middle::gotoNextScene();
  EXPECT_FALSE(loadedWhenBuilt);
  game()->setJumpType(kJumpToTreat);
  Middle::gotoNextScene();
  EXPECT_TRUE(loadedWhenBuilt);
}

// The curtain lets the tools' sounds and the patients' voices go before the next scene is built;
// what start-up registered stays.
TEST_F(MiddleTest, CurtainReleasesTheToolAndPatientSoundsBeforeTheNextScene) {
  QVUtils::clearEffect();
  SoundConfig* sounds = SoundConfig::sharedSoundConfig();
  // Two batches that must survive and two that must go; the builder below probes one key from
  // each.
  for (const char* batch : {"voice_mibbo", "sfx_general", "sfx_p05_", "voice_wolf_"}) sounds->addEffectBatch(batch);
  std::vector<std::string> registeredWhenBuilt;
  SceneRegistry::registerScene("hall", [&] {
    for (const char* key : {"voice_mibbo_happy01", "sfx_general_1", "sfx_p05_1", "voice_wolf_sigh"})
      if (QVUtils::isEffectRegistered(key)) registeredWhenBuilt.push_back(key);
    return engine::Scene::create();
  });
  game()->setJumpType(kJumpTreatToHall);
  Middle::gotoNextScene();
  // The keys are collected in the order of the probe list, so the comparison also fixes their
  // order.
  EXPECT_EQ(registeredWhenBuilt, (std::vector<std::string>{"voice_mibbo_happy01", "sfx_general_1"}));
}

TEST_F(MiddleTest, OpeningCurtainLeavesToTheRightAndIsGoneAfterHalfASecond) {
  Middle::showCurtainAfter(layer);
  QVLayerJson* curtain = topLayout(layer);
  ASSERT_NE(curtain, nullptr);
  EXPECT_EQ(curtain->getPosition(), (engine::Vec2{512, 384}));
  stage.advance(0.25);
  EXPECT_GT(curtain->getPosition().x, 512);
  EXPECT_LT(curtain->getRotation(), 0);
  // 0.25 + 0.27 = 0.52 s, just past the half second. The curtain pointer must not be used from
  // here on.
  stage.advance(0.27);
  EXPECT_EQ(topLayout(layer), nullptr);
}

TEST_F(MiddleTest, FirstDayChangeHasNoSkipAndEndsInTheHallAfterTheNight) {
  setDate(2020, 1, 2);
  // Set beforehand so that the check below proves that starting a night clears a skip left from an
  // earlier one.
  game()->dayLoadSkipped = true;
  Middle::showDayLoadBefore(layer, kJumpNextDay);
  EXPECT_EQ(cachedTexture("game/loading/dayback.png"), nullptr) << "the night holds no picture of the day";
  EXPECT_EQ(cachedTexture("game/loading/sun.png"), nullptr);
  EXPECT_FALSE(game()->dayLoadSkipped);
  QVLayerJson* night = topLayout(layer);
  ASSERT_NE(night, nullptr);
  EXPECT_FALSE(night->getSubSpriteByKey("skip")->isVisible());
  // Stops 0.05 s short of the night's end, then steps to 0.05 s past it, which pins the change to
  // a window of 0.1 s.
  stage.advance(Middle::kNightSeconds - 0.05);
  EXPECT_EQ(director().getRunningScene(), leaving);
  stage.advance(0.1);
  EXPECT_EQ(runningName(), "hall");
  ASSERT_EQ(created.size(), 1u);
  Middle* middle = dynamic_cast<Middle*>(created[0].runningWhenCreated->getChildren()[0]);
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->getLayout()->getJsonFileName(), Middle::kDayLayout);
  EXPECT_FALSE(middle->getLayout()->getSubSpriteByKey("skip")->isVisible());
}

TEST_F(MiddleTest, LaterDayChangesCanBeSkippedStraightToTheHall) {
  setDate(2020, 1, 5);
  Middle::showDayLoadBefore(layer, kJumpNextDay);
  QVSprite* skip = topLayout(layer)->getSubSpriteByKey("skip");
  ASSERT_TRUE(skip->isVisible());
  stage.advance(1);
  stage.tap(worldCentre(skip));
  // One frame after the tap is enough to reach the hall, so a skip does not wait for the rest of
  // the night.
  stage.frame();
  EXPECT_TRUE(game()->dayLoadSkipped);
  EXPECT_EQ(runningName(), "hall");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].runningWhenCreated.get(), leaving);  // no Middle scene on the way
  stage.advance(4);
  EXPECT_EQ(created.size(), 1u);  // the dropped night does not route again
}

TEST_F(MiddleTest, SunriseRaisesTheSunAndFadesAwayAfterSixSecondsWithThePicturesOnlyItShowed) {
  // This sprite outlives the sunrise and keeps using the shared page, so the clean-up has to spare
  // that page while it drops the others.
  QVSprite* dayOnTheHall = QVSprite::create("game/loading/day.png");  // shares the sun's page
  ASSERT_NE(dayOnTheHall, nullptr);
  layer->addChild(dayOnTheHall);
  Middle::showDayLoadAfter(layer);
  QVLayerJson* day = topLayout(layer);
  ASSERT_NE(day, nullptr);
  EXPECT_FALSE(day->getSubSpriteByKey("skip")->isVisible());
  auto* sunrise = dynamic_cast<QVLayerJson*>(childAt(day, Middle::kSunriseZOrder));
  ASSERT_NE(sunrise, nullptr);
  EXPECT_EQ(sunrise->getJsonFileName(), Middle::kSunriseLayout);
  EXPECT_EQ(worldCentre(sunrise), worldCentre(day));  // over the night sky, at its scale
  EXPECT_EQ(sunrise->getContentSize(), day->getContentSize());
  QVLayer* sun = sunrise->getSubLayerByKey("sunLayer");
  ASSERT_NE(sun, nullptr);
  EXPECT_TRUE(sun->isVisible());
  // The layout's saved position is where the sun ends; it starts 600 below and has arrived by 5.05
  // s.
  EXPECT_FLOAT_EQ(sun->getPosition().y, sun->getSavedPosition().y - 600);
  stage.advance(5.05);
  EXPECT_EQ(sun->getPosition(), sun->getSavedPosition());
  EXPECT_TRUE(day->isVisible());
  // Shows that the picture is cached while the sunrise is up, which gives the null check after the
  // fade its meaning.
  EXPECT_NE(cachedTexture("game/loading/dayback.png"), nullptr);
  stage.advance(1.6);
  EXPECT_EQ(topLayout(layer), nullptr);
  EXPECT_EQ(cachedTexture("game/loading/dayback.png"), nullptr);
  EXPECT_EQ(cachedTexture("game/loading/night.png"), nullptr);
  // The sun is still found only through the page it shares with day.png, hence the comparison with
  // that sprite's texture.
  EXPECT_EQ(cachedTexture("game/loading/sun.png"), dayOnTheHall->getTexture());
  EXPECT_EQ(cachedTexture("game/loading/moon.png"), nullptr);
}

}  // namespace
