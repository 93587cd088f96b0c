/*
 * Asks for a two-digit number given in words and runs exactly one of two outcomes, once. init lays
 * out the card, slots and keys; tapKey collects digits in typed_ and calls decide at the second
 * one. The close button, a tap outside and onExit also end in decide, where decided_ lets the
 * first caller through and turns later ones away.
 */
#include "GrownUpGate.h"

#include <array>
#include <vector>

#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Sprite.h"
#include "platform/QVUtils.h"

namespace mibbo::desktop {
namespace {

constexpr std::array<const char*, 8> kTens = {"twenty", "thirty", "forty", "fifty",
                                              "sixty", "seventy", "eighty", "ninety"};
constexpr std::array<const char*, 10> kOnes = {"", "one", "two", "three", "four",
                                               "five", "six", "seven", "eight", "nine"};
constexpr const char* kTapSound = "button";  // the game's own button sound

// The card, 720 x 600, centred; its header band is 55 below its top.
constexpr engine::Vec2 kTitleAt{0, 245};
constexpr engine::Vec2 kCloseAt{330, 268};
constexpr float kKeyGap = 120;
constexpr float kKeyRows[2] = {-95, -210};
constexpr float kSlotGap = 100;
constexpr float kSlotsY = 20;

// Digit 7 has index 6: column 1 of the lower row, so x is (1 - 2) * 120 = -120 and y is -210.
// Digit 0 takes the last place, at x 240.
engine::Vec2 keyPlace(int digit) {
  const int index = digit == 0 ? 9 : digit - 1;  // 1 ... 5 over 6 ... 9, 0
  return {(static_cast<float>(index % 5) - 2) * kKeyGap, kKeyRows[index / 5]};
}

const std::vector<int>& askableNumbers() {
  static const std::vector<int> numbers = [] {
    std::vector<int> all;
    for (int n = GrownUpGate::kLowest; n <= GrownUpGate::kHighest; ++n)
      if (GrownUpGate::isAskable(n)) all.push_back(n);
    return all;
  }();
  return numbers;
}

}  // namespace

GrownUpGate* GrownUpGate::create(int number, Outcome passed, Outcome dropped) {
  return engine::createAutoreleased<GrownUpGate>(number, std::move(passed), std::move(dropped));
}

bool GrownUpGate::isAskable(int number) {
  // Multiples of 11 are the numbers with two equal digits; without those eight, 72 of the 80
  // remain.
  return number >= kLowest && number <= kHighest && number % 11 != 0;
}

int GrownUpGate::pickNumber(std::uint32_t random) {
  const std::vector<int>& numbers = askableNumbers();
  // A random value of 100 gives index 100 % 72 = 28, which is 51.
  return numbers[random % numbers.size()];
}

std::string GrownUpGate::inWords(int number) {
  if (!isAskable(number)) return "";
  // The table starts at twenty, hence the - 2: 47 gives index 2, "forty", and then "-seven".
  const std::string tens = kTens[static_cast<std::size_t>(number / 10 - 2)];
  return number % 10 == 0 ? tens : tens + "-" + kOnes[static_cast<std::size_t>(number % 10)];
}

bool GrownUpGate::init(int number, Outcome passed, Outcome dropped) {
  if (!isAskable(number) || !ShellOverlay::init()) return false;
  number_ = number;
  passed_ = std::move(passed);
  dropped_ = std::move(dropped);
  setCard(addPicture("shell/gate/card.png", {0, 0}));
  addTitle("For grown-ups", kTitleAt, 0.72f);
  addText("To go on, tap the number", 30, {0, 168});
  addTitle(inWords(number), {0, 112}, 1.0f);
  for (int i = 0; i < 2; ++i) {
    const engine::Vec2 at{(static_cast<float>(i) - 0.5f) * kSlotGap, kSlotsY};
    addPicture("shell/gate/slot.png", at);
    slots_[i] = addTitle("", at, 1.1f);
  }
  for (int digit = 0; digit <= 9; ++digit)
    addPicture("shell/gate/key" + std::to_string(digit) + ".png", keyPlace(digit), [this, digit] { tapKey(digit); });
  addPicture(kCloseButton, kCloseAt, [this] { decide(false); });
  return true;
}

engine::Vec2 GrownUpGate::keyPoint(int digit) const { return screenPoint(keyPlace(digit)); }
engine::Vec2 GrownUpGate::closePoint() const { return screenPoint(kCloseAt); }

void GrownUpGate::tapKey(int digit) {
  if (decided_) return;
  QVUtils::playEffect(kTapSound);
  typed_ += static_cast<char>('0' + digit);
  // typed_ holds one or two characters here, since the second digit decides and decided_ stops
  // further taps; the index stays within the two slots.
  if (slots_[typed_.size() - 1]) slots_[typed_.size() - 1]->setString(typed_.substr(typed_.size() - 1));
  if (typed_.size() == 2) decide(typed_ == std::to_string(number_));
}

// The gate goes first, so that what follows may open an overlay of its own.
void GrownUpGate::decide(bool right) {
  if (decided_) return;
  // Set before close(), so that a decide(false) from onExit during closing returns at once and
  // cannot run the dropped outcome after a right answer.
  decided_ = true;
  close();
  // Moved into a local and both members cleared, so the gate no longer holds what they captured.
  // Nothing of the gate is touched after the call.
  Outcome outcome = right ? std::move(passed_) : std::move(dropped_);
  passed_ = dropped_ = nullptr;
  if (outcome) outcome();
}

void GrownUpGate::onExit() {
  ShellOverlay::onExit();
  decide(false);  // taken away unanswered
}

}  // namespace mibbo::desktop
