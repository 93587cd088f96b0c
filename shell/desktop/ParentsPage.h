#pragma once

#include <functional>

#include "ShellOverlay.h"

namespace engine {
class Sprite;
}

namespace mibbo::desktop {

// The page for parents: the music and sound switches the game itself saves, a word on what the
// game does not do (ads, purchases, the network), the ways to reach the maker (each behind the
// grown-up question, which the links' owner asks) and starting again from day 1 after two
// questions.
class ParentsPage : public ShellOverlay {
 public:
  struct Links {
    std::function<void()> contact;
    std::function<void()> website;   // null: no such button
    std::function<void()> startOver;  // after both questions said yes
  };
  static constexpr const char* kNote =
      "Mibbo Hospital has no ads and no purchases, and it never uses the internet. "
      "A link out of the game opens only after a question for grown-ups.";

  static ParentsPage* create(Links links);
  bool init(Links links);

  // Where the controls are on the screen.
  engine::Vec2 musicSwitchPoint() const;
  engine::Vec2 soundSwitchPoint() const;
  engine::Vec2 contactPoint() const;
  engine::Vec2 websitePoint() const;
  engine::Vec2 startOverPoint() const;
  engine::Vec2 closePoint() const;

 private:
  struct Switch {
    engine::Sprite* on = nullptr;
    engine::Sprite* off = nullptr;
  };
  Switch addSwitch(const char* icon, const char* name, float x, std::function<void()> toggle);
  void showSwitches();
  void askToStartOver();
  engine::Vec2 contactPlace() const;

  Links links_;
  Switch music_;
  Switch sound_;
};

}  // namespace mibbo::desktop
