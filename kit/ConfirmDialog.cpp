/*
 * Builds a yes/no question from a layout, wraps it in a modal dialog and keeps it as a tagged
 * child of the asking node, so later questions reuse it. showOn finds or makes that child, and ask
 * stores the answer, switches the text and voice and pops the dialog up. Both buttons end in
 * answered, which closes without removing. showing_ spans the time from ask to answered, and
 * questions arriving meanwhile are dropped.
 */
#include "kit/ConfirmDialog.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "framework/layout/QVLayerJson.h"
#include "kit/ZFModalDialog.h"

namespace zf {

namespace {
// The position in kQuestions is the DialogType value, so the table and the enum must keep the same
// order, and the range check in showTextOf must cover both.
struct Question {
  const char* textNode;
  const char* voice;
};
// By DialogType.
constexpr Question kQuestions[] = {{"text_back", "voice_mibbo_return"},
                                   {"text_rest", "voice_mibbo_reset"},
                                   {"text_skip", "voice_mibbo_skip"},
                                   {"text_leave", "voice_mibbo_leave"},
                                   {"text_quit", "voice_mibbo_end01"}};
constexpr const char* kAskSound = "sfx_general_4";
constexpr const char* kAnswerSound = "sfx_general_5";
constexpr std::int64_t kAnswerQuietMs = 500;

// Root layouts are scaled by the visible height over the design height.
float designHeightScale() {
  engine::Director* director = engine::Director::getInstance();
  return director->getVisibleSize().height / director->getWinSize().height;
}
}  // namespace

// Shared by all dialogs; an empty function brings back the QVUtils::playEffect fallback.
void ConfirmDialog::setSoundPlayer(SoundPlayer player) { s_soundPlayer = std::move(player); }

unsigned ConfirmDialog::playSound(const std::string& soundId) {
  return s_soundPlayer ? s_soundPlayer(soundId) : QVUtils::playEffect(soundId);
}

// --- Building ---

bool ConfirmDialog::init() {
  if (!QVLayer::init()) return false;
  QVUtils::randomize();
  layout_ = QVLayerJson::create(kLayoutFile);
  if (!layout_) return false;
  engine::Size window = engine::Director::getInstance()->getWinSize();
  // Must be set before ZFModalDialog::create, whose init saves the current scale as the one its
  // animations start from and return to.
  layout_->setScale(designHeightScale());
  layout_->setAnchorPoint({0.5f, 0.5f});
  layout_->ignoreAnchorPointForPosition(false);
  layout_->setPosition({window.width / 2, window.height / 2});
  layout_->noClickMoveEffect();
  layout_->touchPriority = -10;
  layout_->swallowTouches = false;
  setUpButton("no", &ConfirmDialog::onNoButtonClick);
  setUpButton("yes", &ConfirmDialog::onYesButtonClick);
  dialog_ = ZFModalDialog::create(layout_);
  if (!dialog_) return false;
  addChild(dialog_);
  return true;
}

void ConfirmDialog::setUpButton(const char* key,
                                void (ConfirmDialog::*handler)(engine::Node*, void*)) {
  // A missing button is only logged: init goes on and the dialog works with the other one.
  if (!QVBase::convertToQVBase(layout_->getSubNodeByKey(key))) {
    MB_LOGW(QVUtils::kLogTag, "%s: %s %s", "ConfirmDialog", "no button", key);
    return;
  }
  layout_->setSubNodeOnClick(key, this, handler, -1, kButtonTouchPriority, true);
}

// --- Asking ---

ConfirmDialog* ConfirmDialog::showOn(engine::Node* parent, int type, Answer answer) {
  if (!parent) {
    MB_LOGW(QVUtils::kLogTag, "%s: %s", "ConfirmDialog::show", "no parent");
    return nullptr;
  }
  // A child under the tag that is of another class gives null here, so a new dialog is made.
  auto* dialog = dynamic_cast<ConfirmDialog*>(parent->getChildByTag(kTag));
  if (!dialog) {
    dialog = create();
    if (!dialog) return nullptr;
    dialog->setTag(kTag);
    parent->addChild(dialog, kZOrder);
    dialog->layout_->saveCurrentPosition();
  }
  if (!dialog->showing_) dialog->ask(type, std::move(answer));
  return dialog;
}

void ConfirmDialog::ask(int type, Answer answer) {
  showing_ = true;
  type_ = type;
  answer_ = std::move(answer);
  showTextOf(type);
  playSound(kAskSound);
  // A question asked again within the last answer's close: that close ends now, or the
  // question would never appear and the flag would stay set.
  if (!dialog_->isShowing() && dialog_->isVisible()) {
    // close(false) left a delayed Hide running on dialog_, and show returns at once while the
    // dialog is visible, so both must be cleared first.
    dialog_->stopAllActions();
    dialog_->setVisible(false);
  }
  dialog_->show(kZFModalDialogAnimationPop);
}

// Hides every text first, as the kept layout may still show the last question's. Type 2, for
// example, then shows text_skip and plays voice_mibbo_skip.
void ConfirmDialog::showTextOf(int type) {
  for (const Question& question : kQuestions) {
    if (engine::Node* text = layout_->getSubNodeByKey(question.textNode)) text->setVisible(false);
  }
  voiceId_ = QVUtils::kNoSound;
  if (type < kBack || type > kQuit) return;  // no text, no voice; the buttons still answer
  const Question& question = kQuestions[type];
  if (engine::Node* text = layout_->getSubNodeByKey(question.textNode)) text->setVisible(true);
  voiceId_ = playSound(question.voice);
}

// --- Answering ---

void ConfirmDialog::onYesButtonClick(engine::Node*, void*) {
  if (!QVUtils::canClick(kAnswerQuietMs)) return;
  engine::RefPtr<ConfirmDialog> keep(this);  // the answer may take the dialog off its parent
  Answer answer = answer_;
  // showing_ is still set here, so a question the answer asks through this same dialog is dropped.
  if (answer) answer(nullptr, type_);
  answered();
}

void ConfirmDialog::onNoButtonClick(engine::Node*, void*) {
  if (!QVUtils::canClick(kAnswerQuietMs)) return;
  answered();
}

void ConfirmDialog::answered() {
  playSound(kAnswerSound);
  dialog_->close(false);
  // Cleared while the closing animation still runs; ask copes with a question that comes before it
  // ends.
  showing_ = false;
  QVUtils::stopEffect(voiceId_);
  voiceId_ = QVUtils::kNoSound;
}

}  // namespace zf
