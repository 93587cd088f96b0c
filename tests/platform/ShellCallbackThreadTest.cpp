/*
 * Follows a shell answer across threads: receive() on a second thread leaves a message pending,
 * and a later engine frame hands it to the registered receiver on the engine thread. One pending
 * answer is held at a time, so a newer one replaces it, while the built-in requests to leave or
 * restore volumes act on the engine and bypass the receiver. Registration and pending message are
 * not tied to the fixture's lifetime, so its destructor clears both.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/testing/Stage.h"
#include "platform/QVUtils.h"
#include "platform/ShellAction.h"
#include "platform/ShellCallback.h"
#include "support/FreshSettings.h"
#include "support/platform/AnswerReceiver.h"
#include "support/platform/RecordingShell.h"

namespace {

// Records the answers it receives and the thread they arrive on.
using Receiver = mibbo::testing::AnswerReceiver;

// Joining makes the hand-over deterministic: receive() has finished when this returns, so anything
// the receiver still lacks must come from a later frame.
void receiveOnShellThread(int id, const char* value, int action) {
  std::thread shell([=] { ShellCallback::receive(id, value, action); });
  shell.join();
}

class ShellCallbackThreadTest : public testing::Test {
 protected:
  ShellCallbackThreadTest() : receiver_(Receiver::create()) {
    QVUtils::callaction_void_callback(50, 7, "ask", receiver_.get(), &Receiver::onAnswer);
  }
  ~ShellCallbackThreadTest() override {
    ShellCallback::clearReceiver();
    ShellCallback::discardPending();
  }

  mibbo::testing::FreshSettings settings_;
  engine::Stage stage_;
  mibbo::testing::RecordingShell shell_;
  engine::RefPtr<Receiver> receiver_;
};

TEST_F(ShellCallbackThreadTest, AnswerReachesTheReceiverOnTheEngineThreadOneTickLater) {
  // create() leaves a reference in the pool. Once that is drained, the two left are the fixture's
  // handle and the registration.
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(receiver_->referenceCount(), 2u) << "retained while it is the receiver";
  receiveOnShellThread(7, "yes", 50);
  EXPECT_TRUE(receiver_->answers.empty()) << "nothing runs on the shell's thread";
  stage_.frame();
  ASSERT_EQ(receiver_->answers.size(), 1u);
  EXPECT_EQ(receiver_->answers[0], std::make_pair(7, std::string("yes")));
  EXPECT_EQ(receiver_->threads[0], std::this_thread::get_id());
  stage_.frames(3);
  EXPECT_EQ(receiver_->answers.size(), 1u) << "delivered once";

  receiveOnShellThread(8, nullptr, 50);
  stage_.frame();
  EXPECT_EQ(receiver_->answers.back(), std::make_pair(8, std::string())) << "stays registered";
}

TEST_F(ShellCallbackThreadTest, ANewerAnswerReplacesOneNotYetDelivered) {
  receiveOnShellThread(1, "first", 50);
  receiveOnShellThread(2, "second", 50);
  receiveOnShellThread(ShellAction::kPurgeTexturesId, "", 50);  // built-in: keeps the answer
  stage_.frame();
  ASSERT_EQ(receiver_->answers.size(), 1u);
  EXPECT_EQ(receiver_->answers[0], std::make_pair(2, std::string("second")));
}

TEST_F(ShellCallbackThreadTest, AnotherRegistrationReplacesAndReleasesTheReceiver) {
  engine::RefPtr<Receiver> next = Receiver::create();
  // No drain was made here, so the count stood at three: handle, pool and registration. Replacing
  // the receiver gives back the last of these.
  QVUtils::callaction_void_callback(51, 9, "", next.get(), &Receiver::onAnswer);
  EXPECT_EQ(receiver_->referenceCount(), 2u);  // the fixture's handle and the autorelease pool
  receiveOnShellThread(9, "to the new one", 51);
  stage_.frame();
  EXPECT_TRUE(receiver_->answers.empty());
  EXPECT_EQ(next->answers.size(), 1u);
}

// Checks for rising ids, not for all 2000, because an answer that arrives before the pending one
// is delivered replaces it.
TEST_F(ShellCallbackThreadTest, AnswersStreamingInWhileTheEngineRunsArriveInOrder) {
  constexpr int kAnswers = 2000;
  std::atomic<bool> done{false};
  std::atomic<int> framesRun{0};
  std::thread shell([&] {
    for (int id = 1; id <= kAnswers; ++id) {
      ShellCallback::receive(id, "streamed", 50);
      // The wait is for two frames because the first may have begun before this answer: with
      // framesRun at 10 the thread waits for 12, and that second frame started after the answer
      // was stored.
      if (id % 500 != 0) continue;
      // Every 500 answers the engine runs two frames before more come, however busy the machine.
      for (int until = framesRun + 2; framesRun < until;) std::this_thread::yield();
    }
    done = true;
  });
  // The shell thread waits on framesRun, so the engine has to keep framing until done is set, or
  // both would be stuck.
  while (!done) {
    stage_.frame();
    ++framesRun;
  }
  shell.join();
  stage_.frame();
  ASSERT_FALSE(receiver_->answers.empty());
  for (std::size_t i = 1; i < receiver_->answers.size(); ++i)
    ASSERT_LT(receiver_->answers[i - 1].first, receiver_->answers[i].first);
  EXPECT_EQ(receiver_->answers.back().first, kAnswers) << "the last answer is never lost";
  EXPECT_GT(receiver_->answers.size(), 1u) << "frames ran while the shell was answering";
}

TEST_F(ShellCallbackThreadTest, LeaveEndsTheGameOnTheNextTickAndNeverReachesTheReceiver) {
  receiveOnShellThread(3, "", ShellAction::kLeave);
  EXPECT_FALSE(stage_.director().hasEnded());
  stage_.frames(2);  // the director ends at the start of the frame after the request
  EXPECT_TRUE(stage_.director().hasEnded());
  EXPECT_TRUE(receiver_->answers.empty());
}

TEST_F(ShellCallbackThreadTest, RestoringVolumesLeavesMutedSoundsSilent) {
  // The last two fields are the volumes expected after the restore: 0 for a muted kind, otherwise
  // getMusicVolume() for music and 1 for effects.
  struct Case { int musicMuted, effectsMuted; float music, effects; };
  engine::AudioEngine& audio = *engine::AudioEngine::getInstance();
  for (auto c : {Case{1, 0, 0, 1}, Case{0, 1, QVUtils::getMusicVolume(), 0}, Case{0, 0, QVUtils::getMusicVolume(), 1}}) {
    QVUtils::setIsBGMusicMute(c.musicMuted);
    QVUtils::setIsEffectMute(c.effectsMuted);
    // Both volumes start at zero, so a nonzero reading after the frame comes from the restore
    // request.
    audio.setBackgroundMusicVolume(0);
    audio.setEffectsVolume(0);
    receiveOnShellThread(4, "", ShellAction::kRestoreVolumes);
    EXPECT_EQ(audio.getEffectsVolume(), 0) << "not before the engine's tick";
    stage_.frame();
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.music) << c.musicMuted << c.effectsMuted;
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.effects) << c.musicMuted << c.effectsMuted;
  }
  EXPECT_TRUE(receiver_->answers.empty());
  QVUtils::setIsBGMusicMute(0);
  QVUtils::setIsEffectMute(0);
  QVUtils::forgetSavedSwitches();
}

TEST_F(ShellCallbackThreadTest, AnswersWithoutAReceiverAreDropped) {
  ShellCallback::clearReceiver();
  receiveOnShellThread(7, "nobody listens", 50);
  // This frame uses up the pending answer while nobody is registered, so the registration that
  // follows has nothing old to receive.
  stage_.frame();
  QVUtils::callaction_void_callback(50, 7, "ask", receiver_.get(), &Receiver::onAnswer);
  stage_.frame();
  EXPECT_TRUE(receiver_->answers.empty()) << "an old answer is not kept for a later receiver";
}

}  // namespace
