#include "platform/ShellCallback.h"

#include <mutex>
#include <optional>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "platform/QVUtils.h"
#include "platform/ShellAction.h"

namespace {

// Carries shell messages across threads through one mailbox guarded by a mutex. receive files each
// message as a flag or as the single answer; deliverPending empties the mailbox, then acts in a
// fixed order: purge, volumes, receiver, end of game. The receiver has no lock, so it must stay on
// the engine thread.
struct Answer {
  int id = 0;
  std::string value;  // our own copy; the shell's text is released at once
};

// What the shell sent since the engine thread last looked. Guarded by its mutex; the built-in
// requests are flags of their own, so they never replace the receiver's answer.
struct Mailbox {
  std::mutex mutex;
  bool purgeTextures = false;
  bool restoreVolumes = false;
  bool endGame = false;
  std::optional<Answer> answer;
};

Mailbox& mailbox() {
  static Mailbox box;
  return box;
}

// Engine thread only.
struct PendingReceiver {
  // Keeps the target alive, because the call made by the setReceiver template holds only a raw
  // pointer to it.
  engine::RefPtr<engine::Ref> target;
  ShellCallback::Receiver call;
};

PendingReceiver& receiver() {
  static PendingReceiver pending;
  return pending;
}

}  // namespace

void ShellCallback::setReceiver(engine::Ref* target, Receiver call) {
  receiver() = PendingReceiver{target, std::move(call)};
}

void ShellCallback::clearReceiver() { receiver() = PendingReceiver{}; }

bool ShellCallback::hasReceiver() { return static_cast<bool>(receiver().call); }

void ShellCallback::receive(int id, const char* value, int action) {
  Mailbox& box = mailbox();
  std::lock_guard lock(box.mutex);
  // The id is tested before the action, so id 15 with action 16 purges textures and does not end
  // the game.
  if (id == ShellAction::kPurgeTexturesId) {
    box.purgeTextures = true;
  } else if (action == ShellAction::kLeave) {
    box.endGame = true;
  } else if (action == ShellAction::kRestoreVolumes) {
    box.restoreVolumes = true;
  } else {
    box.answer = Answer{id, value ? value : ""};
  }
}

void ShellCallback::deliverPending() {
  Mailbox taken;
  {
    Mailbox& box = mailbox();
    // Held only while the contents are moved out; a handler that led back to receive() under this
    // lock would deadlock.
    std::lock_guard lock(box.mutex);
    taken.purgeTextures = std::exchange(box.purgeTextures, false);
    taken.restoreVolumes = std::exchange(box.restoreVolumes, false);
    taken.endGame = std::exchange(box.endGame, false);
    taken.answer = std::exchange(box.answer, std::nullopt);
  }
  if (taken.purgeTextures) {
    MB_LOGD(QVUtils::kLogTag, "%s: %s", "cppcallback", "removeUnusedTextures...");
    engine::TextureCache::instance().removeUnusedTextures();
  }
  if (taken.restoreVolumes) restoreVolumes();
  // Without a receiver the answer is dropped, since it has already left the mailbox.
  if (taken.answer && hasReceiver()) {
    // The copy keeps the running function and its target alive if the call replaces or clears the
    // receiver.
    PendingReceiver current = receiver();  // the receiver may register another one
    current.call(taken.answer->id, taken.answer->value.c_str());
  }
  if (taken.endGame) engine::Director::getInstance()->end();
}

void ShellCallback::discardPending() {
  Mailbox& box = mailbox();
  std::lock_guard lock(box.mutex);
  box.purgeTextures = box.restoreVolumes = box.endGame = false;
  box.answer.reset();
}

void ShellCallback::restoreVolumes() {
  engine::AudioEngine& audio = *engine::AudioEngine::getInstance();
  if (!QVUtils::getIsBGMusicMute()) audio.setBackgroundMusicVolume(QVUtils::getMusicVolume());
  if (!QVUtils::getIsEffectMute()) audio.setEffectsVolume(1);
}
