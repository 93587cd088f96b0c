/*
 * Asks for a yes twice before running the caller's callback. Each question is an overlay of its
 * own: a yes to the first closes it, opens the second on the same parent and moves the callback
 * along. The places of the two answers depend on the step, and the buttons and the reported screen
 * points share them.
 */
#include "StartOverQuestion.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace mibbo::desktop {
namespace {

constexpr const char* kFirstText =
    "Start again from day 1? The hospital goes back to level 1: its hearts, best times, patients "
    "and dressing room start afresh, and music and sounds are switched on.";
constexpr const char* kSecondText = "Are you sure? What the game has saved is gone for good.";
constexpr float kAnswersY = -110;
constexpr float kAnswersX = 180;

}  // namespace

StartOverQuestion* StartOverQuestion::create(Step step, Confirmed confirmed) {
  return engine::createAutoreleased<StartOverQuestion>(step, std::move(confirmed));
}

bool StartOverQuestion::init(Step step, Confirmed confirmed) {
  if (!ShellOverlay::init()) return false;
  // Needed before the buttons are added, since yesPlace() and noPlace() read step_.
  step_ = step;
  confirmed_ = std::move(confirmed);
  setCard(addPicture("shell/parents/question.png", {0, 0}));
  addTitle(step == kFirst ? "Start again?" : "Really start again?", {0, 155}, 0.66f);
  addText(step == kFirst ? kFirstText : kSecondText, 27, {0, 35}, 640);
  addPicture("shell/parents/button_yes.png", yesPlace(), [this] { sayYes(); });
  addPicture("shell/parents/button_no.png", noPlace(), [this] { close(); });
  return true;
}

// First question: yes at -180, no at 180. Second: yes at 180, no at -180.
engine::Vec2 StartOverQuestion::yesPlace() const { return {step_ == kFirst ? -kAnswersX : kAnswersX, kAnswersY}; }
engine::Vec2 StartOverQuestion::noPlace() const { return {-yesPlace().x, kAnswersY}; }
engine::Vec2 StartOverQuestion::yesPoint() const { return screenPoint(yesPlace()); }
engine::Vec2 StartOverQuestion::noPoint() const { return screenPoint(noPlace()); }

void StartOverQuestion::sayYes() {
  // Read before close(), which detaches the question and with it the parent.
  engine::Node* parent = getParent();
  Confirmed confirmed = std::move(confirmed_);
  close();
  // step_ is still readable after close() because ccTouchEnded() holds a reference while the
  // action runs.
  if (step_ == kSecond) {
    if (confirmed) confirmed();
    return;
  }
  engine::RefPtr<StartOverQuestion> second(create(kSecond, std::move(confirmed)));
  // With a null parent openOn() refuses, and the second question goes away together with the
  // callback.
  if (second) second->openOn(parent);
}

}  // namespace mibbo::desktop
