/*
 * Runs the hall's task board, from picking a patient to ending the day. show() finds or builds the
 * board, refreshes the window picture and the patient buttons from PData, and pops it in;
 * onShowed() then pays the award if nobody is waiting. The count of waiting patients steers the
 * rest: it picks the time of day, and decides whether the close button returns to the hall and
 * whether skipping asks first. Each way of ending the day meets in gotoNextDay(), which dayEnding_
 * lets through once. Buttons and roster entries are matched by position, so initPatients() and
 * refreshPatients() must walk the roster in the same order.
 */
#include "scenes/Task/Task.h"

#include <cstdio>

#include "app/AppDelegate.h"
#include "app/Calendar.h"
#include "app/DayChange.h"
#include "app/GameManager.h"
#include "app/LevelUpConfig.h"
#include "app/LevelUpModel.h"
#include "app/PData.h"
#include "app/SettingKeys.h"
#include "app/SoundConfig.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/QVActionDelayTimeRandom.h"
#include "framework/QVActionSetEnabled.h"
#include "framework/QVButton.h"
#include "framework/layout/QVLayerJson.h"
#include "kit/ConfirmDialog.h"
#include "platform/QVUtils.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Middle/Middle.h"
#include "scenes/Prepare/Prepare.h"
#include "scenes/Task/TaskHall.h"

namespace {

constexpr const char* kHeartDropped = "game/ui/heart_Drop.png";
constexpr const char* kHeartEarned = "game/ui/heart_Get.png";
constexpr const char* kHeartParticles = "particles/star2.plist";
constexpr int kSkipQuestion = 2;
// Far ends of a cloud's path, in the coordinates of the window picture that holds it.
constexpr float kCloudLeftX = -207;
constexpr float kCloudRightX = 193;
constexpr int kFlyingHeartZOrder = 100;

GameManager* game() { return GameManager::sharedGameManager(); }
SoundConfig* sounds() { return SoundConfig::sharedSoundConfig(); }
std::string twoDigits(const std::string& prefix, int n) { return QVUtils::stringAddInt(prefix, n, 2); }
std::string oneDigit(const std::string& prefix, int n) { return QVUtils::stringAddInt(prefix, n, 1); }
engine::FiniteTimeAction* delay(float seconds) { return engine::DelayTime::create(seconds); }
engine::FiniteTimeAction* call(std::function<void()> function) {
  return engine::CallFunc::create(std::move(function));
}
int intOf(const engine::PlistDictionary& patient, const char* key) {
  return static_cast<int>(patient.getInteger(key));
}

}  // namespace

Task* Task::show(engine::Node* hall) {
  // The type is checked here as well as in init(), so a node that is not a TaskHall gets neither a
  // lookup nor a new board.
  if (!dynamic_cast<TaskHall*>(hall)) return nullptr;
  auto* board = dynamic_cast<Task*>(hall->getChildByTag(kTag));
  if (!board) {
    board = create(hall);
    if (!board) return nullptr;
    hall->addChild(board, kZOrder, kTag);
  }
  // A board that already shows is left alone; popping it in again would restart its animation and
  // run onShowed() a second time.
  if (!board->isVisible()) board->showOverHall();
  return board;
}

Task* Task::create(engine::Node* hall) { return engine::createAutoreleased<Task>(hall); }

bool Task::init(engine::Node* hall) {
  hall_ = dynamic_cast<TaskHall*>(hall);
  if (!hall_ || !QVLayer::init() || !initBoard(kLayoutFile)) return false;
  // The same object as hall_, kept as a node because Prepare and Middle take the hall in that
  // form.
  hallNode_ = hall;
  getLayout()->setSubNodeOnClick("close", this, &Task::onCloseButtonClick, 2, kButtonPriority, true);
  getLayout()->setSubNodeOnClick("skip", this, &Task::onSkipClick, 2, kButtonPriority, true);
  // Must exist before initCalendarPage(), which reads the date and the case code from it.
  calendar_ = Calendar::create();
  initCalendarPage();
  initHearts();
  initPatients();
  setVisible(false);
  return true;
}

Task::~Task() = default;

void Task::showOverHall() {
  // Refreshed on each showing, since the board outlives treatments and its patients' status may
  // have changed while it was hidden.
  refreshWheather();
  refreshPatients();
  popIn();
  sounds()->playEffect("sfx_hall_11");
}

void Task::setLabel(const char* key, const std::string& text) {
  if (engine::LabelTTF* label = getLayout()->getSubLabelByKey(key)) label->setString(text);
}

void Task::initCalendarPage() {
  setLabel("day", std::to_string(calendar_->getDay()));
  setLabel("month", calendar_->getMonthInEnglish());
  setLabel("code_num", calendar_->getCodeNum());
}

void Task::initHearts() {
  maxHearts_ = PData::getMaxStarsCountOfCurrentDay();
  for (int i = 1; i <= kHeartSprites; ++i) {
    QVSprite* heart = getLayout()->getSubSpriteByKey(twoDigits("heart", i));
    if (!heart) continue;
    // With a maximum of 2, heart01 and heart02 show in their unearned look and heart03 stays
    // hidden.
    heart->setVisible(i <= maxHearts_);
    if (i <= maxHearts_) heart->loadSpriteTexture(kHeartDropped, false);
  }
}

// One button per roster entry (the first four), showing the patient's pictures; its tag is the story.
void Task::initPatients() {
  // All are hidden first, so a roster of fewer than four leaves the remaining buttons out of
  // sight.
  for (int j = 1; j <= kPatientButtons; ++j)
    if (QVButton* button = getLayout()->getSubButtonByKey(twoDigits("patient", j)))
      button->setVisible(false);
  int j = 0;
  for (const engine::PlistDictionary& patient : PData::getPatients()) {
    QVButton* button = getLayout()->getSubButtonByKey(twoDigits("patient", ++j));
    // A patient for whom the layout has no button ends the walk, and so do all those after it.
    if (!button) break;
    std::string base = "game/task/" + patient.getString("name");
    button->setNormalFileName(base + "_normal.png");
    button->setSelectedFileName((base + "_click.png").c_str());
    button->setDisabledFileName((base + "_disable.png").c_str());
    button->loadSpriteTexture(base + "_normal.png", false);
    button->setVisible(true);
    // onPatientClick() reads the story back from this tag to find the patient's card.
    button->setTag(intOf(patient, "story"));
    // The click is wired only for patients waiting when the board is built; the others never get a
    // handler here.
    if (intOf(patient, "status") == kPatientWaiting)
      getLayout()->setSubNodeOnClick(twoDigits("patient", j), this, &Task::onPatientClick, 2,
                                     kButtonPriority, true);
  }
}

// Cured and discharged patients get their tick and no longer click; those who gave up are greyed.
void Task::refreshPatients() {
  // Counts exactly as initPatients() does, so that button and tick j belong to the j-th patient.
  int j = 0;
  for (const engine::PlistDictionary& patient : PData::getPatients()) {
    QVButton* button = getLayout()->getSubButtonByKey(twoDigits("patient", ++j));
    if (!button) break;
    int status = intOf(patient, "status");
    if (status == kPatientCured || status == kPatientDischarged) {
      button->clickAble = false;
      if (QVSprite* check = getLayout()->getSubSpriteByKey(oneDigit("check", j))) check->setVisible(true);
    } else if (status == kPatientGaveUp) {
      button->setEnabled(false, true);
    }
    button->setUserTag(static_cast<float>(status));
  }
}

// --- Window picture ---

const char* Task::timeOfDay(int waiting, int patients) {
  // With four patients, 4 waiting gives 1.0 (morning), 3 or 2 give 0.75 or 0.5 (noon), and 1 or 0
  // give evening. No patients at all counts as a share of 0, which avoids the division and also
  // gives evening.
  float share = patients > 0 ? static_cast<float>(waiting) / static_cast<float>(patients) : 0;
  if (share > 0.8f) return "morning";
  if (share > 0.35f) return "noon";
  return "evening";
}

void Task::refreshWheather() {
  engine::Node* weather = getLayout()->getSubNodeByKey("weather");
  if (!weather) return;
  // Hides every picture first, so that the one chosen earlier does not stay visible beside the new
  // one. If the layout has no picture for the weather and time, the window stays empty.
  for (engine::Node* child : weather->getChildren()) child->setVisible(false);
  const char* time = timeOfDay(PData::getNotCurePatientsCount(), PData::getPatientsCountOfCurrentDay());
  engine::Node* picture = getLayout()->getSubNodeByKey(calendar_->getWeather() + "_" + time);
  if (!picture) return;
  // The animations repeat for ever and this runs at each showing; without stopping them and
  // removing the old rain, they would pile up on a picture used again.
  for (engine::Node* child : picture->getChildren()) child->stopAllActions();
  while (engine::Node* rain = picture->getChildByTag(kRainParticlesTag))
    rain->removeFromParentAndCleanup(true);
  picture->setVisible(true);
  animateWindow(picture);
}

void Task::animateWindow(engine::Node* picture) {
  if (engine::Node* sun = picture->getChildByTag(kSunTag))
    sun->runAction(engine::RepeatForever::create(engine::RotateBy::create(9, 360)));
  if (engine::Node* pulse = picture->getChildByTag(kPulseTag)) {
    QVBase* base = QVBase::convertToQVBase(pulse);
    // The saved scale, where there is one, is the resting size. The current scale may come from a
    // pulse stopped halfway, and using it would let the picture grow from showing to showing.
    float scale = base ? base->getSavedScale() : pulse->getScale();
    pulse->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(2, scale * 1.05f), engine::ScaleTo::create(2, scale))));
  }
  // Clouds are tagged in sequence from kFirstCloudTag; the first gap in the numbers ends the
  // search.
  for (int tag = kFirstCloudTag; engine::Node* cloud = picture->getChildByTag(tag); ++tag) driftCloud(cloud);
  if (engine::Node* first = picture->getChildByTag(kFirstRainTag)) startRain(first);
  // The rain is a sibling of the placeholder, not its child, so hiding the placeholders leaves it
  // visible.
  for (int i = 0; i < kPlaceholderCount; ++i) {
    engine::Node* placeholder = picture->getChildByTag(kFirstRainTag + i);
    if (!placeholder) break;
    placeholder->setVisible(false);
  }
}

// Across the window and back to its start, in one direction for ever, with a random pause.
void Task::driftCloud(engine::Node* cloud) {
  bool rightward = QVUtils::randomInt(100) <= 50;
  float seconds = 10.0f + static_cast<float>(QVUtils::randomInt(15));
  float y = cloud->getPosition().y;
  engine::Vec2 end{rightward ? kCloudLeftX : kCloudRightX, y};
  engine::Vec2 start{rightward ? kCloudRightX : kCloudLeftX, y};
  // Place jumps the cloud to the opposite end without a visible move, and the pause follows there.
  // The first crossing starts from the cloud's current spot but takes the same time as the later
  // ones over the full 400 units, so it is slower.
  cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveTo::create(seconds, end), engine::Place::create(start),
      QVActionDelayTimeRandom::create(0.5f, 3))));
}

void Task::startRain(engine::Node* placeholder) {
  std::string file = twoDigits("particles/rain", 1 + static_cast<int>(QVUtils::randomInt(3))) + ".plist";
  engine::ParticleSystem* rain = engine::ParticleSystem::create(file);
  if (!rain) return;
  rain->setPosition({-30, 80});
  // Takes the placeholder's z-order, so the rain keeps its depth among the picture's other
  // children.
  placeholder->getParent()->addChild(rain, placeholder->getZOrder(), kRainParticlesTag);
}

// --- Award ---

void Task::onShowed() {
  game()->setShowEx(false);
  hall_->changeExShow();
  hall_->stopPatientArrowAni();
  // The award waits until no patient of the day is left uncured.
  if (PData::getNotCurePatientsCount() != 0) return;
  // The award was already taken, so the hearts are hidden rather than flown to the counter again.
  if (calendar_->isGetAward()) {
    for (int i = 1; i <= kHeartSprites; ++i)
      if (QVSprite* heart = getLayout()->getSubSpriteByKey(twoDigits("heart", i))) heart->setVisible(false);
    return;
  }
  payAward();
}

void Task::payAward() {
  int n = PData::getRealStarCountOfCurrentDay();
  // Paid in one go before any heart takes off, so the payment does not depend on the animation
  // running to its end.
  DayChange::payAward(*calendar_, n);
  paidHearts_ = n;
  for (int a = 0; a < n && a < kHeartSprites; ++a)
    if (QVSprite* heart = getLayout()->getSubSpriteByKey(twoDigits("heart", a + 1))) flyHeart(heart, a);
  // For three hearts the close and skip buttons are held for 0.4 * 3 + 1 = 2.2 s; with none earned
  // they stay usable.
  if (n >= 1) lockButtonsFor(0.4f * static_cast<float>(n) + 1.0f);
}

// The heart lights up, swells and flies into the hall's counter, which counts it on arrival; it
// then hides but stays in the layout's tree, whose key list keeps it.
void Task::flyHeart(QVSprite* heart, int index) {
  // Raised so that the heart passes over its siblings on the way.
  heart->setZOrder(kFlyingHeartZOrder);
  float scale = heart->getSavedScale();
  // Worked out before the flight starts and fixed from then on; the heart does not follow a
  // counter that moves later.
  engine::Vec2 target = heartTarget(heart);
  // The hearts light up 0.4 s apart (0, 0.4 and 0.8 s), but the second delay also grows with the
  // index, so they arrive 0.6 s apart: at about 2.1, 2.7 and 3.3 s. The counter is refreshed on
  // arrival, before the heart fades.
  heart->runAction(engine::Sequence::create(
      {delay(0.4f * static_cast<float>(index)), call([this, heart] { changeHeart(heart); }),
       delay(0.2f * static_cast<float>(index + 1) + 1.2f), engine::ScaleTo::create(0.2f, scale * 1.1f),
       engine::ScaleTo::create(0.2f, scale), engine::EaseIn::create(engine::MoveTo::create(0.3f, target), 1),
       call([this] { refreshHeartUI(); }), engine::FadeOut::create(0.2f), engine::Hide::create()}));
}

// The counter's number in the space of the heart's parent; straight up when the hall has none.
engine::Vec2 Task::heartTarget(QVSprite* heart) const {
  engine::Node* number = hall_->getHeartNumber();
  if (!number || !number->getParent()) return {heart->getPosition().x, heart->getPosition().y + 400};
  // A position is relative to the node's parent, so it goes through world space to reach the
  // coordinates MoveTo will use for the heart.
  engine::Vec2 world = number->getParent()->convertToWorldSpace(number->getPosition());
  return heart->getParent()->convertToNodeSpace(world);
}

void Task::refreshHeartUI() {
  hall_->playHeartAddEffect();
  hall_->refreshHeartUI();
}

void Task::changeHeart(QVSprite* heart) {
  heart->loadSpriteTexture(kHeartEarned, false);
  if (engine::ParticleSystem* stars = engine::ParticleSystem::create(kHeartParticles)) {
    stars->setPosition(heart->getPosition());
    stars->setAutoRemoveOnFinish(true);
    // Added to the heart's parent, one level above it: the stars stay where the heart lit up when
    // it flies off, and they remove themselves when finished.
    heart->getParent()->addChild(stars, heart->getZOrder() + 1);
  }
  sounds()->playEffect("sfx_hall_12");
}

void Task::lockButtonsFor(float seconds) {
  for (const char* key : {"close", "skip"}) {
    QVButton* button = getLayout()->getSubButtonByKey(key);
    if (!button) continue;
    // Disabled at once, then enabled again by an action on the button itself.
    button->setEnabled(false, false);
    button->runAction(engine::Sequence::create(delay(seconds), QVActionSetEnabled::create(true, false)));
  }
}

// --- Buttons ---

void Task::onCloseButtonClick(engine::Node*, void*) {
  if (!QVUtils::canClick(500)) return;
  // While somebody waits, closing just uncovers the hall and its patient arrows; once nobody does,
  // it ends the day as the skip button would.
  if (PData::getNotCurePatientsCount() != 0) {
    sounds()->playEffect("sfx_hall_13");
    closeBoard();
    hall_->playPatientArrowAni();
    return;
  }
  sounds()->playEffect("sfx_general_1");
  gotoNextDay();
}

void Task::onSkipClick(engine::Node*, void*) {
  if (!QVUtils::canClick(500)) return;
  sounds()->playEffect("sfx_general_1");
  // Ending the day with patients still waiting needs a yes first. The buttons are held only if the
  // question really opened, as nothing would release them otherwise.
  if (PData::getNotCurePatientsCount() == 0) gotoNextDay();
  else if (zf::ConfirmDialog::show(this, kSkipQuestion, &Task::onYesClickCallBack)) holdButtonsWhileAsking();
}

void Task::holdButtonsWhileAsking() {
  for (const char* key : {"close", "skip", "patient01", "patient02", "patient03", "patient04"}) {
    QVBase* button = getLayout()->getSubButtonByKey(key);
    // Records just the buttons that were clickable, so a cured patient's button, already switched
    // off, is not switched on by the release.
    if (!button || !button->clickAble) continue;
    button->clickAble = false;
    heldButtons_.push_back(button);
  }
  // The callback given to the dialog handles only a yes. Any other way of closing it is noticed by
  // this check every 0.1 s, which frees the buttons and ends the watch.
  schedule("questionWatch", [this](float) {
    auto* dialog = dynamic_cast<zf::ConfirmDialog*>(getChildByTag(zf::ConfirmDialog::kTag));
    if (!dialog || !dialog->isShowing()) releaseHeldButtons();
  }, 0.1f);
}

void Task::releaseHeldButtons() {
  unschedule("questionWatch");
  for (QVBase* button : heldButtons_) button->clickAble = true;
  // Emptied so that a later question starts with a fresh list and a repeated release changes
  // nothing.
  heldButtons_.clear();
}

void Task::onYesClickCallBack(engine::Node*, int) {
  // The release comes first because it makes the skip button clickable again, which the next line
  // has to undo.
  releaseHeldButtons();
  if (QVButton* skip = getLayout()->getSubButtonByKey("skip")) skip->clickAble = false;
  gotoNextDay();
}

void Task::onPatientClick(engine::Node* node, void*) {
  if (!QVUtils::canClick(500) || dayEnding_) return;
  sounds()->playEffect("sfx_general_1");
  // Opens the card for the story in the tapped button's tag. The board closes whether or not a
  // card came up.
  Prepare::show(hallNode_, node->getTag());
  closeBoard();
}

void Task::closeBoard() { popOut(); }

// --- Next day ---

void Task::gotoNextDay() {
  if (dayEnding_) return;
  dayEnding_ = true;
  // Must precede the level check: it pays hearts still owed, and these may be what reaches the
  // next level.
  DayChange::toNextDay(*calendar_);
  int level = game()->getLevel();
  LevelUpModel* next = LevelUpConfig::sharedLevelUpConfig()->getLevelUpModelByLevel(level + 1);
  // Upgrading needs a level below the top, an entry for the next level and enough hearts for it.
  // At level 2, for example, the heart count is compared with the need of level 3. Failing any of
  // these, the day simply changes through the day-load curtain.
  if (level != kTopLevel && next && game()->getHeartNum() >= next->getHeartNeed())
    Middle::showCurtainBefore(hallNode_, kJumpToUpgrade);
  else
    Middle::showDayLoadBefore(hallNode_, kJumpNextDay);
}
