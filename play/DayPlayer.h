#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "engine/testing/Fingers.h"

namespace engine {
class Node;
}
class Hall;
class Prepare;
class Task;
class QVLayerJson;
class Treat;

namespace mibbo::play {

// What a played run went through.
struct PlayTally {
  int days = 0;              // days ended on the task board
  int cures = 0;             // patients cured and sent home from the completion card
  int unfinishedCures = 0;   // treatments entered and not cured
  int dressUps = 0;          // visits to the dress-up room
  int photos = 0;
  int upgrades = 0;
  int faults = 0;            // steps that found the game not as a child would (each logged)
};

// A child playing whole game days with touches, through the real scenes: the title, the hall,
// each waiting patient's case card, the curtain, every tool of the story until cured, the
// completion card, back to the hall, the task board, the next day and the upgrade scene when it
// comes, and now and then the dress-up room and a photo. Choices come from the seed.
class DayPlayer {
 public:
  DayPlayer(engine::Fingers& fingers, std::uint32_t seed);

  // From the launch (splash, title) into the hall; false when the hall never comes.
  bool enterHall();
  // Plays `days` days from the hall; false at the first step that fails (logged).
  bool playDays(int days);
  const PlayTally& tally() const { return tally_; }

 private:
  bool playDay();
  bool curePatient(const std::string& name);
  Prepare* openCaseCard(const std::string& name);
  bool treat(Treat* room);
  bool leaveCompletionCard(Treat* room);
  bool endDay();
  Task* boardOverHall();
  bool leaveUpgrade();
  bool visitDressUp();
  std::string nextWaitingPatient();
  // Frames until the running scene's layer is a T (at most `seconds`); null when it never is.
  template <class T>
  T* waitFor(double seconds);
  // Taps the layout's key until the running scene's layer is a T (three tries); null when it never is.
  template <class T>
  T* tapUntil(QVLayerJson* layout, const std::string& key);
  bool fault(const char* what, const std::string& detail = "");

  engine::Fingers& fingers_;
  std::mt19937 random_;
  PlayTally tally_;
};

}  // namespace mibbo::play
