#include "play/DayPlayer.h"

#include <vector>

#include "app/Calendar.h"
#include "app/PData.h"
#include "app/PatientStatus.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/QVBase.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "play/Reach.h"
#include "play/ScreenName.h"
#include "play/ToolPlays.h"
#include "scenes/Cloth/Cloth.h"
#include "scenes/Complete/Complete.h"
#include "scenes/Hall/Hall.h"
#include "scenes/Prepare/Prepare.h"
#include "scenes/Task/Task.h"
#include "scenes/Treat/Treat.h"
#include "scenes/Upgrade/Upgrade.h"
#include "scenes/Welcome/Welcome.h"
#include "tools/base/PBase.h"

namespace mibbo::play {
namespace {

constexpr const char* kTag = "autoplay";
constexpr double kCurtainSeconds = 10;  // the longest a curtain, a day's load or a fade may take

engine::Node* runningLayer() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene && scene->getChildrenCount() ? scene->getChildren()[0] : nullptr;
}

// The first visible node with the tag under root, depth first.
engine::Node* findVisibleByTag(engine::Node* root, int tag) {
  if (!root || !root->isVisible()) return nullptr;
  if (root->getTag() == tag) return root;
  for (engine::Node* child : root->getChildren())
    if (engine::Node* found = findVisibleByTag(child, tag)) return found;
  return nullptr;
}

bool canBeTapped(engine::Node* node) {
  QVBase* base = QVBase::convertToQVBase(node);
  return node && node->isVisible() && (!base || base->isEnabled());
}

}  // namespace

DayPlayer::DayPlayer(engine::Fingers& fingers, std::uint32_t seed) : fingers_(fingers), random_(seed) {}

template <class T>
T* DayPlayer::waitFor(double seconds) {
  const int frames = static_cast<int>(seconds * engine::Fingers::kFramesPerSecond);
  for (int frame = 0; frame <= frames; ++frame) {
    if (T* layer = dynamic_cast<T*>(runningLayer())) return layer;
    fingers_.frame();
  }
  return nullptr;
}

template <class T>
T* DayPlayer::tapUntil(QVLayerJson* layout, const std::string& key) {
  for (int tries = 0; tries < 3; ++tries) {  // a tap the game's throttle swallowed is made again
    if (!tapKey(fingers_, layout, key)) return waitFor<T>(0);
    if (T* next = waitFor<T>(kCurtainSeconds)) return next;
  }
  return nullptr;
}

bool DayPlayer::fault(const char* what, const std::string& detail) {
  ++tally_.faults;
  MB_LOGE(kTag, "%s%s%s (on the %s screen)", what, detail.empty() ? "" : ": ", detail.c_str(), screenName().c_str());
  return false;
}

bool DayPlayer::enterHall() {
  Welcome* title = waitFor<Welcome>(kCurtainSeconds);
  if (!title) return fault("the title never showed");
  engine::Node* play = title->getLayout()->getSubNodeByKey("play");
  // A tap during the intro only skips it.
  for (int frame = 0; frame < 15 * engine::Fingers::kFramesPerSecond && (title->isIntroRunning() || !canBeTapped(play));
       ++frame)
    fingers_.frame();
  if (!canBeTapped(play)) return fault("the title's play button never showed");
  if (!tapUntil<Hall>(title->getLayout(), "play")) return fault("the hall never came after the title");
  fingers_.advance(2);  // the patients walk in
  return true;
}

bool DayPlayer::playDays(int days) {
  for (int day = 0; day < days; ++day)
    if (!playDay()) return false;
  return true;
}

bool DayPlayer::playDay() {
  if (std::uniform_int_distribution<int>(0, 1)(random_) == 0 && !visitDressUp()) return false;
  for (std::string name = nextWaitingPatient(); !name.empty(); name = nextWaitingPatient())
    if (!curePatient(name)) return false;
  return endDay();
}

// One of today's waiting patients whose seat the hall shows, chosen at random; "" for none.
std::string DayPlayer::nextWaitingPatient() {
  Hall* hall = dynamic_cast<Hall*>(runningLayer());
  if (!hall) return "";
  std::vector<std::string> waiting;
  for (const auto& patient : PData::getPatients()) {
    std::string name = patient.getString("name");
    if (patient.getInteger("status") == kPatientWaiting && hall->getHallLayout()->getSubNodeByKey(name + "_layer"))
      waiting.push_back(name);
  }
  if (waiting.empty()) return "";
  return waiting[std::uniform_int_distribution<std::size_t>(0, waiting.size() - 1)(random_)];
}

bool DayPlayer::curePatient(const std::string& name) {
  Prepare* card = openCaseCard(name);
  if (!card) return fault("no case card", name);
  fingers_.advance(1);  // the card pops in
  Treat* room = tapUntil<Treat>(card->getLayout(), "cure");
  if (!room) return fault("the treatment room never opened", name);
  fingers_.advance(3);  // the curtain opens, the plates fly in
  if (!treat(room) || !leaveCompletionCard(room)) return false;
  ++tally_.cures;
  fingers_.advance(6);  // the goodbye wave, the hearts flying into the counter
  return true;
}

// The patient's seat tapped until the card shows, after the patient's sigh; null when it never does.
Prepare* DayPlayer::openCaseCard(const std::string& name) {
  for (int tries = 0; tries < 3; ++tries) {
    Hall* hall = waitFor<Hall>(kCurtainSeconds);
    if (!hall || !tapKey(fingers_, hall->getHallLayout(), name + "_layer")) return nullptr;
    Prepare* card = nullptr;
    if (waitUntil(fingers_, 6, [&] {
          card = dynamic_cast<Prepare*>(hall->getChildByTag(Prepare::kTag));
          return card && card->isVisible();
        }))
      return card;
  }
  return nullptr;
}

bool DayPlayer::treat(Treat* room) {
  for (int plate = 1; plate <= Treat::kPlateCount; ++plate) {
    PBase* tool = room->getToolOnPlate(plate);
    if (!tool) continue;
    if (!cureTool(fingers_, room, plate)) {
      ++tally_.unfinishedCures;
      return fault("no way to play the tool", std::to_string(tool->getToolNo()));
    }
    if (!tool->getIsCompleted()) {
      ++tally_.unfinishedCures;
      return fault("the tool's cure did not finish", std::to_string(tool->getToolNo()));
    }
  }
  return true;
}

bool DayPlayer::leaveCompletionCard(Treat* room) {
  Complete* card = nullptr;
  for (int frame = 0; frame < 10 * engine::Fingers::kFramesPerSecond && !card; ++frame) {
    card = dynamic_cast<Complete*>(room->getChildByTag(Complete::kTag));
    fingers_.frame();
  }
  if (!card) {
    ++tally_.unfinishedCures;
    return fault("no completion card after the cure", std::to_string(room->getStory()));
  }
  fingers_.advance(3);  // the card and its hearts
  if (!tapUntil<Hall>(card->getLayout(), "next")) return fault("the hall never came back after the completion card");
  return true;
}

// The hall opens the task board once nobody waits; closing it then ends the day.
// The board over the hall, once it shows; null otherwise.
Task* DayPlayer::boardOverHall() {
  auto* hall = dynamic_cast<Hall*>(runningLayer());
  auto* board = hall ? dynamic_cast<Task*>(hall->getChildByTag(Task::kTag)) : nullptr;
  return board && board->isVisible() ? board : nullptr;
}

bool DayPlayer::endDay() {
  if (!waitUntil(fingers_, kCurtainSeconds, [this] { return boardOverHall() != nullptr; }))
    return fault("the task board never came at the end of the day");
  fingers_.advance(4);  // the award's hearts, while close and skip are locked
  for (int tries = 0; tries < 5; ++tries) {  // close stays locked while the award is paid
    Task* board = boardOverHall();
    if (!board || !tapKey(fingers_, board->getLayout(), "close")) break;
    fingers_.advance(1);
  }
  ++tally_.days;
  for (int frame = 0; frame < kCurtainSeconds * engine::Fingers::kFramesPerSecond; ++frame) {
    if (dynamic_cast<Upgrade*>(runningLayer())) return leaveUpgrade();
    if (dynamic_cast<Hall*>(runningLayer()) && !boardOverHall()) {  // the next day's hall
      fingers_.advance(2);  // the patients walk in
      return true;
    }
    fingers_.frame();
  }
  return fault("neither the hall nor the upgrade came after the day");
}

bool DayPlayer::leaveUpgrade() {
  ++tally_.upgrades;
  Upgrade* upgrade = dynamic_cast<Upgrade*>(runningLayer());
  fingers_.advance(8);  // the climb to the new level
  if (!tapUntil<Hall>(upgrade->getLayout(), "back")) return fault("the hall never came after the upgrade");
  fingers_.advance(2);
  return true;
}

// The doctor tapped in the hall dances into the dress-up room; there a random outfit, a photo,
// the photo closed and back to the hall.
bool DayPlayer::visitDressUp() {
  Cloth* room = nullptr;
  for (int tries = 0; tries < 3 && !room; ++tries) {  // a tap while the doctor is busy is lost
    Hall* hall = waitFor<Hall>(kCurtainSeconds);
    if (!hall || !tapKey(fingers_, hall->getHallLayout(), "mibbo_lv1")) return fault("no doctor to tap in the hall");
    room = waitFor<Cloth>(kCurtainSeconds);
  }
  if (!room) return fault("the dress-up room never opened");
  ++tally_.dressUps;
  fingers_.advance(2);
  for (int outfit = 0; outfit < 2; ++outfit) tapKey(fingers_, room->getLayout(), "random");
  fingers_.advance(1.2);  // past the camera's throttle
  if (tapKey(fingers_, room->getLayout(), "camera")) {
    fingers_.advance(2);  // the flash, the picture
    if (tapNode(fingers_, findVisibleByTag(engine::Director::getInstance()->getRunningScene(), Cloth::kSnapshotCloseTag))) ++tally_.photos;
    fingers_.advance(1);
  }
  if (!tapUntil<Hall>(room->getLayout(), "back")) return fault("the hall never came after the dress-up room");
  fingers_.advance(2);
  return true;
}

}  // namespace mibbo::play
