/*
 * Builds the parents' card from the ShellOverlay helpers and ties its two switches to the saved
 * settings. init() stores the links before it adds buttons, because the contact button's place and
 * the website button's presence both depend on them. A tap on a switch writes the setting through
 * QVUtils, then showSwitches() reads it back, so the page keeps no copy of the setting. Starting
 * over goes through StartOverQuestion, and the page closes before the owner's startOver runs.
 */
#include "ParentsPage.h"

#include "StartOverQuestion.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "platform/QVUtils.h"

namespace mibbo::desktop {
namespace {

// The page, 920 x 700, centred: its header 55 below the top, sections split at 100 and -80.
constexpr engine::Vec2 kTitleAt{0, 295};
constexpr engine::Vec2 kCloseAt{420, 310};
constexpr float kSwitchesY = 175;
constexpr float kMusicX = -230;
constexpr float kSoundX = 230;
constexpr engine::Vec2 kNoteAt{0, 10};
constexpr engine::Vec2 kContactAt{-170, -150};
constexpr engine::Vec2 kWebsiteAt{170, -150};
constexpr engine::Vec2 kStartOverAt{0, -255};

// The setting stores "muted", the reverse of what the switch shows: a 1 becomes 0 and the music is
// on.
void toggleMusic() { QVUtils::setIsBGMusicMute(QVUtils::getIsBGMusicMute() ? 0 : 1); }
void toggleSound() { QVUtils::setIsEffectMute(QVUtils::getIsEffectMute() ? 0 : 1); }

}  // namespace

ParentsPage* ParentsPage::create(Links links) { return engine::createAutoreleased<ParentsPage>(std::move(links)); }

bool ParentsPage::init(Links links) {
  if (!ShellOverlay::init()) return false;
  links_ = std::move(links);
  setCard(addPicture("shell/parents/page.png", {0, 0}));
  addTitle("For parents", kTitleAt, 0.72f);
  addPicture(kCloseButton, kCloseAt, [this] { close(); });
  music_ = addSwitch("shell/parents/music.png", "Music", kMusicX, toggleMusic);
  sound_ = addSwitch("shell/parents/sound.png", "Sounds", kSoundX, toggleSound);
  showSwitches();
  addText(kNote, 27, kNoteAt, 780);
  addPicture("shell/parents/button_contact.png", contactPlace(), [this] { links_.contact(); });
  if (links_.website) addPicture("shell/parents/button_website.png", kWebsiteAt, [this] { links_.website(); });
  addPicture("shell/parents/button_restart.png", kStartOverAt, [this] { askToStartOver(); });
  return true;
}

// An icon, the name and the switch, side by side around x.
ParentsPage::Switch ParentsPage::addSwitch(const char* icon, const char* name, float x, std::function<void()> toggle) {
  // For the music, x = -230 puts the icon at -370, the name at -260 and the switch at -120. The
  // switch points below repeat the + 110, so the two must change together.
  addPicture(icon, {x - 140, kSwitchesY});
  addText(name, 32, {x - 30, kSwitchesY});
  auto flip = [this, toggle] {
    toggle();
    showSwitches();
  };
  // Both pictures share one spot and one action. showSwitches() leaves one of them visible, and
  // the hit test skips the hidden one.
  return {addPicture("shell/parents/switch_on.png", {x + 110, kSwitchesY}, flip),
          addPicture("shell/parents/switch_off.png", {x + 110, kSwitchesY}, flip)};
}

void ParentsPage::showSwitches() {
  const bool musicOn = !QVUtils::getIsBGMusicMute();
  const bool soundOn = !QVUtils::getIsEffectMute();
  for (auto [which, on] : {std::pair{&music_, musicOn}, std::pair{&sound_, soundOn}}) {
    // addPicture() returns null when a picture cannot be made, so either half of a switch may be
    // absent.
    if (which->on) which->on->setVisible(on);
    if (which->off) which->off->setVisible(!on);
  }
}

void ParentsPage::askToStartOver() {
  // The closure holds a reference to the page, so links_ can still be read after close() has taken
  // the page off its parent.
  engine::RefPtr<StartOverQuestion> question(
      StartOverQuestion::create(StartOverQuestion::kFirst, [page = engine::RefPtr<ParentsPage>(this)] {
        page->close();
        if (page->links_.startOver) page->links_.startOver();
      }));
  // Opened on the page's own parent, so openOn() counts the page among the overlays below and puts
  // the question in front of it.
  if (question) question->openOn(getParent());
}

engine::Vec2 ParentsPage::musicSwitchPoint() const { return screenPoint({kMusicX + 110, kSwitchesY}); }
engine::Vec2 ParentsPage::soundSwitchPoint() const { return screenPoint({kSoundX + 110, kSwitchesY}); }
// Alone in the middle when there is no website.
engine::Vec2 ParentsPage::contactPlace() const { return links_.website ? kContactAt : engine::Vec2{0, kContactAt.y}; }
engine::Vec2 ParentsPage::contactPoint() const { return screenPoint(contactPlace()); }
engine::Vec2 ParentsPage::websitePoint() const { return screenPoint(kWebsiteAt); }
engine::Vec2 ParentsPage::startOverPoint() const { return screenPoint(kStartOverAt); }
engine::Vec2 ParentsPage::closePoint() const { return screenPoint(kCloseAt); }

}  // namespace mibbo::desktop
