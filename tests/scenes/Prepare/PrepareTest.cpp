/*
 * Shows the patient card over a fake hall and checks its contents, its buttons and what it asks of
 * the hall. A test seats a patient, shows the card for it, lets it drop in and taps buttons by
 * their layout keys; results are read from the game state, the running scene and the calls the
 * fake hall records. Taps need more than half a second between them because of the process-wide
 * throttle, so the helpers advance the clock after each one.
 */
#include "scenes/Prepare/Prepare.h"

#include "app/PData.h"
#include "engine/base/UserDefault.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "kit/ConfirmDialog.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Middle/Middle.h"
#include "scenes/Prepare/PrepareHall.h"
#include "scenes/SceneStage.h"

namespace {

using mibbo::testing::SceneStage;

// A hall with seated patients (layers whose user tag is their story) that records what the card
// asks of it.
class FakeHall : public QVLayer, public PrepareHall {
 public:
  static FakeHall* create() { return engine::createAutoreleased<FakeHall>(); }
  // The hall owns the patient as a child. The story travels in the user tag, which is a float,
  // hence the cast.
  QVLayer* seat(int story) {
    QVLayer* patient = QVLayer::create();
    patient->setUserTag(static_cast<float>(story));
    addChild(patient);
    return patient;
  }
  QVLayerJson* getHallLayout() const override { return layout; }
  void playPatientArrowAni() override { ++arrowRestarts; }
  void playGiveUpAni(engine::Node* patient) override { givenUp.push_back(patient); }

  // Stays null by default, so getHallLayout also covers a hall without a layout.
  QVLayerJson* layout = nullptr;  // the hall's, when a test gives it one
  int arrowRestarts = 0;
  std::vector<engine::Node*> givenUp;
};

engine::Vec2 centreOf(engine::Node* node) {
  engine::Rect rect = QVBase::convertToQVBase(node)->getContentRectInWorld();
  return {rect.midX(), rect.origin.y + rect.size.height / 2};
}

class PrepareTest : public SceneStage {
 protected:
  void SetUp() override {
    SceneStage::SetUp();
    standIn({"treat"});
    // The patient list must exist before the next line takes its first entry as the story for the
    // tests.
    PData::createPatientPlist();
    story = static_cast<int>(PData::getPatients().at(0).getInteger("story"));
    openHall();
    passTapThrottle();
  }
  // The tap throttle is process-wide and each test's virtual clock starts afresh, so a click of
  // an earlier test may still lie ahead of this test's clock.
  void passTapThrottle() {
    for (int i = 0; i < 600 && !QVUtils::canClick(500); ++i) stage.advance(0.1);
    stage.advance(0.6);
  }
  // Can be called again within a test; hall then points to the new one, and cards of the old hall
  // must not be used.
  void openHall() {
    engine::Scene* scene = engine::Scene::create();
    hall = FakeHall::create();
    scene->addChild(hall);
    stage.run(scene);
  }
  // Seats a new patient on each call and keeps it in patient, so a second call for the same story
  // leaves two of them in the hall.
  Prepare* showFor(int s) {
    patient = hall->seat(s);
    Prepare* card = Prepare::show(hall, patient);
    stage.advance(0.5);  // dropped in
    return card;
  }
  void tapButton(Prepare* card, const char* key) {
    stage.tap(centreOf(card->getLayout()->getSubNodeByKey(key)));
    stage.advance(0.6);  // past the tap throttle
  }
  std::string label(Prepare* card, const char* key) {
    return card->getLayout()->getSubLabelByKey(key)->getString();
  }
  // The card and its layout are hidden separately, so both have to be visible.
  bool isShowing(Prepare* card) { return card->isVisible() && card->getLayout()->isVisible(); }

  FakeHall* hall = nullptr;
  QVLayer* patient = nullptr;
  int story = 0;
};

TEST_F(PrepareTest, PreloadParksTheCardHiddenAndTheHallKeepsOne) {
  Prepare* card = Prepare::preload(hall);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(hall->getChildByTag(Prepare::kTag), card);
  EXPECT_EQ(card->getZOrder(), Prepare::kZOrder);
  EXPECT_FALSE(card->isVisible());
  EXPECT_FALSE(card->getMaskHolder()->isVisible());
  // The parked card waits 1000 to the right of its resting place, and showing it brings the layout
  // back there.
  EXPECT_FLOAT_EQ(card->getLayout()->getPositionX(), card->getRestingPosition().x + 1000);
  EXPECT_EQ(Prepare::preload(hall), card);
  // Showing reuses the preloaded card, so the hall never holds a second one here.
  EXPECT_EQ(showFor(story), card);
  EXPECT_EQ(card->getLayout()->getPosition(), card->getRestingPosition());
}

TEST_F(PrepareTest, TheCardShowsThePatientAndItsBestTime) {
  // The time is in milliseconds: 83456 is one minute and 23.456 s, and the label cuts it to
  // tenths, "1:23.4".
  GameManager::sharedGameManager()->setCureTime(83456, story);
  Prepare* card = showFor(story);
  auto entry = PData::getPatientByStoryId(story);
  ASSERT_TRUE(entry);
  EXPECT_EQ(card->getStory(), story);
  EXPECT_EQ(label(card, "name_people"), entry->getString("realname"));
  EXPECT_EQ(label(card, "age_people"), entry->getString("age"));
  EXPECT_EQ(label(card, "time_people"), "1:23.4");
  EXPECT_TRUE(isShowing(card));
  EXPECT_EQ(card->getMask()->getOpacity(), Prepare::kMaskOpacity);
}

TEST_F(PrepareTest, APatientWithoutAChallengeTimeShowsTheDefaultTime) {
  Prepare* card = showFor(story);
  EXPECT_EQ(label(card, "time_people"), GameManager::getCureTimeStr(GameManager::kNoCureTime));
}

TEST_F(PrepareTest, ASecondShowWhileTheCardIsUpIsIgnoredAndAnotherStoryRefills) {
  Prepare* card = showFor(story);
  QVLayer* first = patient;
  // Seats the other patient directly rather than through showFor, so patient still names the one
  // on the card.
  Prepare::show(hall, hall->seat(story + 1));
  EXPECT_EQ(card->getPatientNode(), first);
  EXPECT_EQ(card->getStory(), story);
  tapButton(card, "close");
  stage.advance(0.5);
  EXPECT_FALSE(card->isVisible());
  // Closing tells the hall once to bring back its arrow hint; the ignored second show adds no
  // call.
  EXPECT_EQ(hall->arrowRestarts, 1);
  showFor(story + 1);
  EXPECT_EQ(card->getStory(), story + 1);
  EXPECT_EQ(card->getPatientNode(), patient);
}

TEST_F(PrepareTest, CloseFadesTheMaskOutAndTheNextShowingFadesItBack) {
  Prepare* card = showFor(story);
  tapButton(card, "close");
  // Together with the 0.6 s inside tapButton this is 0.8 s after the tap, by which time the mask
  // is fully clear.
  stage.advance(0.2);
  EXPECT_EQ(card->getMask()->getOpacity(), 0);
  showFor(story);
  EXPECT_EQ(card->getMask()->getOpacity(), Prepare::kMaskOpacity);
}

struct TreatmentCase {
  const char* button;
  GameMode mode;
};

TEST_F(PrepareTest, CureAndChallengeGoToTheTreatmentRoomInTheirMode) {
  for (const TreatmentCase& c : {TreatmentCase{"cure", kGameModeCure}, {"challenge", kGameModeChallenge}}) {
    SCOPED_TRACE(c.button);
    openHall();
    // Starts from the opposite mode and from story 0, so the checks pass only if the button itself
    // sets both.
    game()->setGameMode(c.mode == kGameModeCure ? kGameModeChallenge : kGameModeCure);
    game()->setStoryId(0);
    tapButton(showFor(story), c.button);
    // The tap helper has already used 0.6 s; a full closing time on top makes sure that the
    // curtain is through.
    stage.advance(Middle::kCloseSeconds);
    EXPECT_EQ(game()->getStoryId(), story);
    EXPECT_EQ(game()->getGameMode(), c.mode);
    EXPECT_EQ(game()->getJumpType(), kJumpToTreat);
    EXPECT_EQ(runningName(), "treat");
  }
}

// Once a treatment is chosen the curtain closes over the card and takes its taps: a second tap,
// past the tap throttle, neither changes the treatment, nor sends the card away, nor asks the
// leave question.
TEST_F(PrepareTest, ASecondTapAfterATreatmentIsChosenChangesNothing) {
  struct Case {
    const char* first;
    const char* again;
    GameMode mode;
  };
  for (const Case& c : {Case{"challenge", "cure", kGameModeChallenge}, Case{"cure", "challenge", kGameModeCure},
                        Case{"cure", "close", kGameModeCure}, Case{"cure", "leave", kGameModeCure}}) {
    SCOPED_TRACE(c.first + std::string(", then ") + c.again);
    openHall();
    Prepare* card = showFor(story);
    passTapThrottle();
    stage.tap(centreOf(card->getLayout()->getSubNodeByKey(c.first)));
    // Tapped by hand because tapButton would wait 0.6 s, as long as the curtain takes to close.
    // 0.51 s clears the 500 ms throttle while the hall is still up.
    stage.advance(0.51);  // past the tap throttle, before the curtain takes the hall away
    stage.tap(centreOf(card->getLayout()->getSubNodeByKey(c.again)));
    EXPECT_EQ(game()->getGameMode(), c.mode);
    EXPECT_EQ(hall->arrowRestarts, 0) << "the hall's hint stays off";
    auto* dialog = dynamic_cast<zf::ConfirmDialog*>(card->getChildByTag(zf::ConfirmDialog::kTag));
    // A dialog that was never built and one that is built but hidden both count as no question.
    EXPECT_TRUE(!dialog || !dialog->isShowing()) << "no question under the curtain";
    EXPECT_TRUE(isShowing(card));
    // Runs the closing to its end to show that the second tap did not stop the jump or change its
    // mode later.
    stage.advance(Middle::kCloseSeconds);
    EXPECT_EQ(runningName(), "treat");
    EXPECT_EQ(game()->getGameMode(), c.mode);
  }
}

TEST_F(PrepareTest, TheMaskKeepsTouchesFromTheHall) {
  int hallClicks = 0;
  struct Counter : QVLayer {
    int* clicks = nullptr;
    void onClick(engine::Node*, void*) { ++*clicks; }
  };
  Prepare* card = showFor(story);
  // Added to the hall after the card, so it is the mask and the card's z-order, not the order of
  // adding, that must keep touches from it.
  QVLayer* below = QVLayer::create();
  below->setCustomizeTouchRect({0, 0, 1024, 768}, false);
  auto* counter = engine::createAutoreleased<Counter>();
  counter->clicks = &hallClicks;
  // As a child of the hall the autoreleased counter stays alive while the button points to it.
  hall->addChild(counter);
  below->setOnClick(counter, &Counter::onClick);
  hall->addChild(below);
  stage.tap({5, 5});
  stage.advance(0.6);
  EXPECT_EQ(hallClicks, 0);
  tapButton(card, "close");
  stage.advance(0.5);
  // The same point now reaches the hall, which proves that the button worked all along and that
  // the mask was holding the touch back.
  stage.tap({5, 5});
  EXPECT_EQ(hallClicks, 1);
}

TEST_F(PrepareTest, LeaveAsksFirstAndYesGivesThePatientUp) {
  Prepare* card = showFor(story);
  tapButton(card, "leave");
  auto* dialog = dynamic_cast<zf::ConfirmDialog*>(card->getChildByTag(zf::ConfirmDialog::kTag));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getDialogType(), zf::ConfirmDialog::kLeave);
  // At this stage the question is only asked; the hall hears nothing until yes is tapped.
  EXPECT_TRUE(hall->givenUp.empty());
  stage.tap(centreOf(dialog->getLayout()->getSubNodeByKey("yes")));
  stage.advance(1);
  // Comparing the whole list checks both that the right patient was given up and that it happened
  // just once.
  EXPECT_EQ(hall->givenUp, std::vector<engine::Node*>{patient});
  EXPECT_FALSE(card->isVisible());
  EXPECT_FALSE(card->getMaskHolder()->isVisible());
  EXPECT_EQ(hall->arrowRestarts, 1);
}

TEST_F(PrepareTest, LeaveAndNoKeepsTheCardWorking) {
  Prepare* card = showFor(story);
  tapButton(card, "leave");
  auto* dialog = dynamic_cast<zf::ConfirmDialog*>(card->getChildByTag(zf::ConfirmDialog::kTag));
  ASSERT_NE(dialog, nullptr);
  stage.tap(centreOf(dialog->getLayout()->getSubNodeByKey("no")));
  stage.advance(1);
  EXPECT_TRUE(hall->givenUp.empty());
  EXPECT_TRUE(isShowing(card));
  // Proves that the buttons answer again after the dialog, as a card that only looks open would
  // fail here.
  tapButton(card, "cure");
  EXPECT_EQ(game()->getJumpType(), kJumpToTreat);
}

TEST_F(PrepareTest, ShowByStoryWithoutASeatedPatientShowsNothing) {
  // The hall has neither a layout nor a patient here. The next check shows that no card is left
  // behind by the failed lookup.
  EXPECT_EQ(Prepare::show(hall, story), nullptr);
  EXPECT_EQ(hall->getChildByTag(Prepare::kTag), nullptr);
}

TEST_F(PrepareTest, ShowByStoryFindsTheSeatedPatientThroughItsNamedLayer) {
  // The fake hall only hands the layout out; adding it as a child is what keeps it alive.
  hall->layout = QVLayerJson::create("game/json/hall.json");
  hall->addChild(hall->layout);
  auto entry = PData::getPatientByStoryId(story);
  ASSERT_TRUE(entry);
  // The area's key is the patient's name followed by "_layer", so the story leads to the name and
  // the name to the area.
  QVLayer* area = hall->layout->getSubLayerByKey(entry->getString("name") + "_layer");
  ASSERT_NE(area, nullptr);
  QVLayer* seated = hall->seat(story);
  // The area's user object is the link that the lookup by story follows to the seated patient.
  area->setUserObject(seated);
  Prepare* card = Prepare::show(hall, story);
  ASSERT_NE(card, nullptr);
  stage.advance(0.5);
  EXPECT_EQ(card->getPatientNode(), seated);
  EXPECT_EQ(card->getStory(), story);
  EXPECT_TRUE(isShowing(card));
}

}  // namespace
