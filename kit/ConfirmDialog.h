#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "framework/QVLayer.h"
#include "platform/QVUtils.h"

class QVLayerJson;

namespace zf {

class ZFModalDialog;

// The yes/no question of a layer: one per parent (tag 8885), made on first use and kept. Each of
// the types shows its text node of "game/json/popup.json" and plays its voice line; "yes"
// calls the parent's answer with the type before the dialog closes, "no" calls nothing.
class ConfirmDialog : public QVLayer {
 public:
  // kQuit: leaving the game itself, asked by a shell in the game's look.
  enum DialogType { kBack = 0, kReset = 1, kSkip = 2, kLeave = 3, kQuit = 4 };
  static constexpr int kTag = 8885;
  static constexpr int kZOrder = 20000;
  static constexpr int kButtonTouchPriority = -100001;
  static constexpr const char* kLayoutFile = "game/json/popup.json";

  using Answer = std::function<void(engine::Node* node, int type)>;
  // Plays a sound of the catalogue by its id and answers the audio engine's id. The game installs
  // its sound catalogue; until then ids are played as effect keys.
  using SoundPlayer = std::function<unsigned(const std::string& soundId)>;
  static void setSoundPlayer(SoundPlayer player);

  // Finds or makes the parent's dialog and asks; nothing while its question is open. The answer
  // is a member function of the parent. Returns the dialog, null for a null parent.
  template <class T>
  static ConfirmDialog* show(T* parent, int type, void (T::*answer)(engine::Node*, int)) {
    Answer bound;
    if (parent && answer) {
      bound = [parent, answer](engine::Node* node, int t) { (parent->*answer)(node, t); };
    }
    return showOn(parent, type, std::move(bound));
  }
  static ConfirmDialog* showOn(engine::Node* parent, int type, Answer answer);

  static ConfirmDialog* create() { return engine::createAutoreleased<ConfirmDialog>(); }
  bool init() override;

  void onYesButtonClick(engine::Node* node, void* data);
  void onNoButtonClick(engine::Node* node, void* data);

  bool isShowing() const { return showing_; }
  int getDialogType() const { return type_; }
  QVLayerJson* getLayout() const { return layout_; }
  ZFModalDialog* getModalDialog() const { return dialog_; }

 private:
  void setUpButton(const char* key, void (ConfirmDialog::*handler)(engine::Node*, void*));
  void ask(int type, Answer answer);
  void showTextOf(int type);
  void answered();
  static unsigned playSound(const std::string& soundId);

  static inline SoundPlayer s_soundPlayer;

  QVLayerJson* layout_ = nullptr;  // the dialog's content
  ZFModalDialog* dialog_ = nullptr;  // child
  bool showing_ = false;
  int type_ = kBack;
  Answer answer_;  // bound to the parent, which holds this dialog
  unsigned voiceId_ = QVUtils::kNoSound;  // the voice line playing
};

}  // namespace zf
