/*
 * Tests how a Mibbo dresses, idles, cheers and speaks on a running scene. Items picked through
 * onWearMultiple and onWearSingle change the pictures in the skeleton's slots and are stored in
 * the settings as well, so several tests open a second Mibbo to see what was kept. Expected looks
 * are built as slot-to-picture maps on top of the look of an empty store. Animations, voice lines
 * and particle bursts are followed by moving the stage on frame by frame.
 */
#include "characters/Mibbo.h"

#include <map>
#include <string>
#include <vector>

#include "app/SettingKeys.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "framework/QVSprite.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "scenes/SceneStage.h"

namespace {

const std::string kCloth = "game/cloth/cloth/image/";
const std::string kItem = "game/cloth/item/image/";
const std::string kBlank = "game/cloth/blank.png";

// Number 00 is the coat worn when nothing is saved, and also what a coat slot falls back to.
std::string coat(const std::string& slot) { return kCloth + "cloth00_" + slot + ".png"; }
// The number is padded to two digits: outfit(3, "arml") ends in "cloth03_arml.png".
std::string outfit(int n, const std::string& slot) {
  return kCloth + QVUtils::stringAddInt("cloth", n, 2) + "_" + slot + ".png";
}

// Slot -> picture for the eleven outfit slots of a freshly installed game.
std::map<std::string, std::string> freshLook() {
  std::map<std::string, std::string> look{{"hat", kBlank}, {"touding", kBlank}};
  // The order counts: the body slots are blanked first and the five coat slots then overwritten.
  // The other way round the coat would be lost.
  for (const std::string& slot : Mibbo::bodySlots()) look[slot] = kBlank;
  for (const char* slot : {"arml", "armr", "body", "legl", "legr"}) look[slot] = coat(slot);
  return look;
}

// Has to be called before open(), since the tests expect a new Mibbo to come up already wearing
// what is stored.
void save(const std::string& suffix, const std::string& picture) {
  SettingKeys::kDressSlot.writeKey(SettingKeys::kDressSlot.keyFor(suffix), picture);
}

class MibboTest : public mibbo::testing::SceneStage {
 protected:
  // Each call runs a new scene with a new Mibbo over the same settings, so a second call shows
  // what the first one saved. Tests go on with the newest pointer, as the earlier scene has been
  // replaced. Speech is set before the scene runs, so that it is settled when the Mibbo enters.
  Mibbo* open(bool speaks = false) {
    engine::Scene* scene = engine::Scene::create();
    Mibbo* mibbo = Mibbo::create();
    if (!mibbo) return nullptr;
    mibbo->setSpeaks(speaks);
    mibbo->setPosition({512, 384});
    scene->addChild(mibbo);
    stage.run(scene);
    stage.frame();
    return mibbo;
  }
  // An item node as the dress-up room makes it: the item's picture, tagged 1000 + its number.
  static QVSprite* itemNode(const std::string& category, int n) {
    std::string name = QVUtils::stringAddInt(category, n, 2);
    QVSprite* node = QVSprite::create("game/cloth/" + category + "/icon/" + name + ".png");
    node->setTag(Mibbo::kItemTagBase + n);
    return node;
  }
  // Compares just the slots named in the map; the slot name is printed on a mismatch.
  static void expectLook(Mibbo* mibbo, const std::map<std::string, std::string>& look) {
    for (const auto& [slot, picture] : look) EXPECT_EQ(mibbo->getWornPicture(slot), picture) << slot;
  }
  static int particleCount(Mibbo* mibbo) {
    int count = 0;
    // The bursts are siblings of the skeleton, not its children, hence the step up to the parent.
    for (engine::Node* child : mibbo->getSkeleton()->getParent()->getChildren())
      if (dynamic_cast<engine::ParticleSystem*>(child)) ++count;
    return count;
  }
  static std::string playing(Mibbo* mibbo) { return mibbo->getSkeleton()->getPlayingAnimationName(0); }
  // Gives up after 600 frames, which is ten seconds at 60 frames a second, so a looping animation
  // cannot hang the test. Giving up reports nothing; the checks that follow have to notice it.
  void waitUntilStill(Mibbo* mibbo) {
    for (int i = 0; i < 600 && !playing(mibbo).empty(); ++i) stage.frame();
  }
};

struct SavedLookCase {
  const char* what;
  std::map<std::string, std::string> saved;  // setting suffix -> value
  std::map<std::string, std::string> worn;   // slot -> picture, over the fresh look
};

TEST_F(MibboTest, WearsTheSavedOutfitAndFallsBackFromBadValues) {
  // Setting suffixes and slots differ in one place: "head" is worn in the slot "touding". A bad
  // value falls back to the fresh look of its own slot, so hat42 leaves the hat blank while a bad
  // "armr" brings back the cloth00 arm. A blank saved for a coat slot such as "legl" also counts
  // as bad, because the coat may not have a hole.
  const SavedLookCase cases[] = {
      {"fresh install", {}, {}},
      {"hat and head",
       {{"hat", "game/cloth/hat/image/hat04.png"}, {"head", "game/cloth/head/image/head09.png"}},
       {{"hat", "game/cloth/hat/image/hat04.png"}, {"touding", "game/cloth/head/image/head09.png"}}},
      {"outfit parts", {{"arml", outfit(3, "arml")}, {"body", outfit(3, "body")}},
       {{"arml", outfit(3, "arml")}, {"body", outfit(3, "body")}}},
      {"two-part accessory", {{"aeml1", kItem + "item03_aeml1.png"}, {"armr2", kItem + "item03_armr2.png"}},
       {{"aeml1", kItem + "item03_aeml1.png"}, {"armr2", kItem + "item03_armr2.png"}}},
      {"blank coat slot", {{"legl", kBlank}}, {}},
      {"missing pictures", {{"hat", "game/cloth/hat/image/hat42.png"}, {"armr", outfit(99, "armr")}}, {}},
      {"outside the dress-up pictures", {{"body", "config/config_story.json"}, {"head", ""}}, {}},
  };
  for (const SavedLookCase& c : cases) {
    SCOPED_TRACE(c.what);
    mibbo::testing::FreshSettings store;  // an empty store for each case
    for (const auto& [suffix, value] : c.saved) save(suffix, value);
    Mibbo* mibbo = open();
    ASSERT_NE(mibbo, nullptr);
    std::map<std::string, std::string> look = freshLook();
    for (const auto& [slot, picture] : c.worn) look[slot] = picture;
    expectLook(mibbo, look);
    // The eleven slots are replaced in every case, with the blank picture where nothing is worn,
    // so the skeleton's own pictures never show through.
    EXPECT_EQ(mibbo->getSkeleton()->slotReplacementCount(), 11u);
    EXPECT_EQ(mibbo->getCategory(), "");
  }
}

TEST_F(MibboTest, SelectionOutOfRangeReadsAsNone) {
  // Numbers 1 to 9 are kept and the rest read as 0, which means nothing selected. 1004 is the tag
  // of item 4 with its base of 1000 still on it, and it is not reduced to 4.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {9, 9}, {10, 0}, {-3, 0}, {1004, 0}};
  for (auto [saved, expected] : cases) {
    SettingKeys::kDressSelect.writeKey(SettingKeys::kDressSelect.keyFor("item"), saved);
    Mibbo* mibbo = open();
    ASSERT_NE(mibbo, nullptr);
    EXPECT_EQ(mibbo->getItemSelect("item"), expected) << saved;
  }
}

TEST_F(MibboTest, PickingAnOutfitTwicePutsItOnAndTakesItOff) {
  Mibbo* mibbo = open();
  ASSERT_NE(mibbo, nullptr);
  mibbo->onWearMultiple(itemNode("cloth", 3), "cloth");
  for (const char* slot : {"arml", "armr", "body", "legl", "legr"})
    EXPECT_EQ(mibbo->getWornPicture(slot), outfit(3, slot));
  EXPECT_EQ(mibbo->getItemSelect("cloth"), 3);
  EXPECT_EQ(open()->getWornPicture("body"), outfit(3, "body")) << "saved for later";

  // The second pick is made on a newly opened Mibbo, so taking the outfit off has to work from the
  // saved selection and not from what the first object remembered.
  mibbo = open();
  mibbo->onWearMultiple(itemNode("cloth", 3), "cloth");
  expectLook(mibbo, freshLook());
  EXPECT_EQ(mibbo->getItemSelect("cloth"), 0);
  expectLook(open(), freshLook());
}

// The selection follows the item that went on, whatever order the other items' files come in.
TEST_F(MibboTest, SwitchingItemsKeepsTheNewSelection) {
  Mibbo* mibbo = open();
  ASSERT_NE(mibbo, nullptr);
  // Going from 5 down to 3 and then up to 9 covers a new item that comes before the old one as
  // well as one that comes after it.
  mibbo->onWearMultiple(itemNode("cloth", 5), "cloth");
  mibbo->onWearMultiple(itemNode("cloth", 3), "cloth");
  EXPECT_EQ(mibbo->getWornPicture("legr"), outfit(3, "legr"));
  EXPECT_EQ(mibbo->getItemSelect("cloth"), 3);
  mibbo->onWearMultiple(itemNode("cloth", 9), "cloth");
  EXPECT_EQ(mibbo->getWornPicture("arml"), outfit(9, "arml"));
  EXPECT_EQ(mibbo->getItemSelect("cloth"), 9);

  mibbo->onWearMultiple(itemNode("item", 3), "item");
  EXPECT_EQ(mibbo->getWornPicture("aeml1"), kItem + "item03_aeml1.png");
  EXPECT_EQ(mibbo->getWornPicture("armr2"), kItem + "item03_armr2.png");
  EXPECT_EQ(mibbo->getItemSelect("item"), 3);
  // Item 3 fills two slots and item 2 a different one. Putting on item 2 therefore has to blank
  // "aeml1" and "armr2", or parts of both accessories would be worn together.
  mibbo->onWearMultiple(itemNode("item", 2), "item");
  EXPECT_EQ(mibbo->getWornPicture("peijian"), kItem + "item02_peijian.png");
  EXPECT_EQ(mibbo->getWornPicture("aeml1"), kBlank);
  EXPECT_EQ(mibbo->getWornPicture("armr2"), kBlank);
  EXPECT_EQ(mibbo->getItemSelect("item"), 2);
  EXPECT_EQ(mibbo->getWornPicture("arml"), outfit(9, "arml")) << "accessories leave the outfit on";
}

TEST_F(MibboTest, SingleSlotItemsToggle) {
  Mibbo* mibbo = open();
  ASSERT_NE(mibbo, nullptr);
  mibbo->onWearSingle(itemNode("hat", 4), "hat");
  mibbo->onWearSingle(itemNode("head", 2), "head");
  EXPECT_EQ(mibbo->getWornPicture("hat"), "game/cloth/hat/image/hat04.png");
  EXPECT_EQ(mibbo->getWornPicture("touding"), "game/cloth/head/image/head02.png");
  EXPECT_EQ(mibbo->getItemSelect("hat"), 4);
  // Picking the worn hat again takes it off and resets the selection to 0, and the head piece in
  // its own slot must not be touched by that.
  mibbo->onWearSingle(itemNode("hat", 4), "hat");
  EXPECT_EQ(mibbo->getWornPicture("hat"), kBlank);
  EXPECT_EQ(mibbo->getItemSelect("hat"), 0);
  Mibbo* again = open();
  EXPECT_EQ(again->getWornPicture("hat"), kBlank);
  EXPECT_EQ(again->getWornPicture("touding"), "game/cloth/head/image/head02.png");
  EXPECT_EQ(again->getItemSelect("head"), 2);
}

TEST_F(MibboTest, IdlesEverySevenSecondsButNotDuringACheer) {
  Mibbo* mibbo = open();
  ASSERT_NE(mibbo, nullptr);
  EXPECT_EQ(playing(mibbo), "");
  stage.advance(Mibbo::kIdleInterval);
  EXPECT_TRUE(QVUtils::startWith(playing(mibbo), "aniIdle0")) << playing(mibbo);
  waitUntilStill(mibbo);

  mibbo->onPlayHappyAni();
  std::string cheer = playing(mibbo);
  EXPECT_TRUE(cheer == "aniHappy01" || cheer == "aniHappy02") << cheer;
  // Calls the tick by hand instead of waiting for the timer, so it is sure to fall inside the
  // cheer.
  mibbo->onPlayIdleAni(0);
  EXPECT_EQ(playing(mibbo), cheer) << "an idle tick during a cheer does nothing";
  mibbo->onPlayHappyAni();
  EXPECT_EQ(playing(mibbo), cheer);
  waitUntilStill(mibbo);
  mibbo->onPlayIdleAni(0);
  EXPECT_TRUE(QVUtils::startWith(playing(mibbo), "aniIdle0"));
}

TEST_F(MibboTest, DressingEffectsCloserThan151MillisecondsPlayOnce) {
  Mibbo* mibbo = open();
  ASSERT_NE(mibbo, nullptr);
  mibbo->onPlayChangeParticle();
  // Nine frames at 60 a second are 150 ms, one short of the 151 named in the test, so the second
  // call adds no burst.
  stage.frames(9);  // 150 ms
  mibbo->onPlayChangeParticle();
  EXPECT_EQ(particleCount(mibbo), 1);
  EXPECT_TRUE(QVUtils::startWith(playing(mibbo), "aniHappy"));
  // By now 0.95 s have passed since the first burst. It is gone, and a new call is far enough away
  // to be accepted.
  stage.advance(Mibbo::kParticleLife);
  EXPECT_EQ(particleCount(mibbo), 0) << "the burst is removed after 0.8 s";
  mibbo->onPlayChangeParticle();
  EXPECT_EQ(particleCount(mibbo), 1);
}

TEST_F(MibboTest, SpeakingDoctorCyclesItsVoiceLines) {
  Mibbo* silent = open(false);
  ASSERT_NE(silent, nullptr);
  // Lets an idle tick pass and then cheers, to show that neither asks for a voice when speaking is
  // off.
  stage.advance(Mibbo::kIdleInterval);
  silent->onPlayHappyAni();
  EXPECT_EQ(silent->getLastVoice(), "");

  Mibbo* mibbo = open(true);
  stage.advance(Mibbo::kShowVoiceDelay);
  EXPECT_EQ(mibbo->getLastVoice(), "voice_mibbo_cloth");
  const std::vector<std::string> happy{"voice_mibbo_happy01", "voice_mibbo_happy02",
                                       "voice_mibbo_happy03", "voice_mibbo_happy_cloth01",
                                       "voice_mibbo_happy_cloth02"};
  std::vector<std::string> heard;
  // Six cheers over five lines make the last one repeat the first. Each waits for stillness,
  // because a cheer that comes during another leaves the playing one alone.
  for (int i = 0; i < 6; ++i) {
    waitUntilStill(mibbo);
    mibbo->onPlayHappyAni();
    heard.push_back(mibbo->getLastVoice());
  }
  // The first line is not fixed, so its index is looked up and the rest are compared from there: a
  // start at 3 has to give 3, 4, 0, 1, 2, 3.
  std::size_t start = 0;
  while (start < happy.size() && happy[start] != heard[0]) ++start;
  // A first line that is not in the list leaves start at 5, and the test stops here instead of
  // comparing from a meaningless start.
  ASSERT_LT(start, happy.size()) << heard[0];
  for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i], happy[(start + i) % 5]) << i;
  EXPECT_GE(mibbo->getVoiceId(), 0);
}

}  // namespace
