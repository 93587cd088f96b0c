#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "scenes/Task/PopupBoard.h"

namespace engine {
class Node;
}
class Calendar;
class QVSprite;
class TaskHall;

// The task board, the day's overview: the calendar page with the date and the case code, the
// window picture of the day's weather and time of day, one button per patient of the roster (a
// tick on the cured ones) and up to three hearts, the day's award, paid once the day is done.
// Its next-day action changes the calendar, draws the next roster, pays the unpaid hearts and
// goes to the upgrade scene or through the night curtain. It lies on the hall (tag 8887, over the
// dimmed hall), made on first use and kept hidden between showings; closing it while somebody
// waits uncovers the hall again. Times in seconds.
class Task : public PopupBoard {
 public:
  static constexpr const char* kLayoutFile = "game/json/task.json";
  static constexpr int kPatientButtons = 4;
  static constexpr int kHeartSprites = 3;
  static constexpr int kStoryCount = 14;
  static constexpr int kTopLevel = 6;
  static constexpr int kSunTag = 1000;
  static constexpr int kPulseTag = 1001;
  static constexpr int kFirstCloudTag = 2001;
  static constexpr int kFirstRainTag = 3001;
  static constexpr int kRainParticlesTag = 3100;
  static constexpr int kPlaceholderCount = 5;
  static constexpr int kTag = 8887;

  // The hall's board, made when it has none yet, popped in unless it already shows. The node
  // must be a TaskHall; null otherwise.
  static Task* show(engine::Node* hall);
  static Task* create(engine::Node* hall);
  bool init(engine::Node* hall);
  ~Task() override;

  // "morning", "noon" or "evening" by the share of today's patients still waiting.
  static const char* timeOfDay(int waiting, int patients);

  void onCloseButtonClick(engine::Node* node, void* data);
  void onSkipClick(engine::Node* node, void* data);
  void onYesClickCallBack(engine::Node* node, int type);
  void onPatientClick(engine::Node* node, void* data);
  void changeHeart(QVSprite* heart);
  void refreshHeartUI();  // a flying heart arrived at the hall's counter
  // Ends the day once: later calls (a second tap during the curtain) do nothing.
  void gotoNextDay();
  void refreshWheather();
  void refreshPatients();

  Calendar* getCalendar() const { return calendar_.get(); }
  int getMaxHearts() const { return maxHearts_; }
  int getPaidHearts() const { return paidHearts_; }
  bool isDayEnding() const { return dayEnding_; }

 protected:
  void onShowed() override;

 private:
  void initCalendarPage();
  void initHearts();
  void initPatients();
  void payAward();
  void flyHeart(QVSprite* heart, int index);
  void lockButtonsFor(float seconds);
  void animateWindow(engine::Node* picture);
  void driftCloud(engine::Node* cloud);
  void startRain(engine::Node* placeholder);
  void showOverHall();
  void closeBoard();
  engine::Vec2 heartTarget(QVSprite* heart) const;
  void setLabel(const char* key, const std::string& text);
  void holdButtonsWhileAsking();
  void releaseHeldButtons();

  engine::Node* hallNode_ = nullptr;  // the parent
  TaskHall* hall_ = nullptr;          // the same node
  engine::RefPtr<Calendar> calendar_;
  int maxHearts_ = 0;
  int paidHearts_ = 0;
  bool dayEnding_ = false;
  // The board's buttons share the question's touch priority; they wait while it is open.
  std::vector<QVBase*> heldButtons_;
};
