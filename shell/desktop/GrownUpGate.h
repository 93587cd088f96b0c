#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ShellOverlay.h"

namespace engine {
class LabelBMFont;
}

namespace mibbo::desktop {

// The question that stands before every way out of the game: a number from 20 to 99, written in
// words, to be tapped on ten digit keys. A child who cannot read yet has nothing to go by: its
// two digits differ (so one key tapped twice never answers), no digit is shown, and any two
// taps hit the answer 1 time in 100. The right answer closes the gate and then runs `passed`
// once; a wrong answer, the close button, a tap beside the card or the gate being taken away
// (the scene changed) closes it silently and runs `dropped` once.
class GrownUpGate : public ShellOverlay {
 public:
  using Outcome = std::function<void()>;
  static constexpr int kLowest = 20;
  static constexpr int kHighest = 99;

  // Null for a number the gate does not ask.
  static GrownUpGate* create(int number, Outcome passed, Outcome dropped = nullptr);
  bool init(int number, Outcome passed, Outcome dropped);
  void onExit() override;

  // A number the gate may ask, from any 32-bit random value (each about as likely).
  static int pickNumber(std::uint32_t random);
  static bool isAskable(int number);
  static std::string inWords(int number);  // "forty-seven"

  int number() const { return number_; }
  // Where the key of a digit is on the screen, and the close button.
  engine::Vec2 keyPoint(int digit) const;
  engine::Vec2 closePoint() const;

 private:
  void tapKey(int digit);
  void decide(bool right);
  void tapOutside() override { decide(false); }

  int number_ = 0;
  std::string typed_;
  engine::LabelBMFont* slots_[2] = {};
  Outcome passed_;
  Outcome dropped_;
  bool decided_ = false;
};

}  // namespace mibbo::desktop
