// The whole JNI bridge against a real JVM: the core sends actions to the Java shell class, a Java
// test shell records them and answers through the native callback from threads of its own.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/testing/Stage.h"
#include "platform/QVUtils.h"
#include "platform/ShellAction.h"
#include "platform/ShellBridge.h"
#include "platform/ShellCallback.h"
#include "shell/jni/JniShellBridge.h"
#include "shell/jni/JniText.h"
#include "support/FreshSettings.h"
#include "support/LogCapture.h"
#include "support/platform/AnswerReceiver.h"

namespace {

JavaVM* vm = nullptr;
// A JNIEnv belongs to one thread, so the helpers below may be called from this thread only.
JNIEnv* env = nullptr;  // of the test's thread, which is the engine thread
jclass recorder = nullptr;

// The VM lives for the whole program: a process can create only one.
class JavaVirtualMachine : public testing::Environment {
 public:
  void SetUp() override {
    // A named, writable string: the option holds a bare pointer into its buffer, which has to last
    // until the VM is created.
    std::string classPath = "-Djava.class.path=" MIBBO_JNI_TEST_CLASSES;
    // -Xcheck:jni has the VM check the JNI calls themselves, such as a call made while an
    // exception is pending.
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
    // The 2 must match the number of options. JNI_FALSE makes an option the VM does not know an
    // error.
    JavaVMInitArgs arguments{JNI_VERSION_1_8, 2, options, JNI_FALSE};
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments), JNI_OK);
    jclass found = env->FindClass("mibbo/test/RecordingShell");
    ASSERT_NE(found, nullptr);
    // Global, because the class is used until the program's end and must not depend on a local
    // reference.
    recorder = static_cast<jclass>(env->NewGlobalRef(found));
    callRecorder("install", "(Ljava/lang/String;)V", env->NewStringUTF(MIBBO_JNI_LIBRARY));
  }
  void TearDown() override { callRecorder("uninstall", "()V"); }

  // The arguments pass through C varargs, which convert nothing to the Java signature, so callers
  // hand over exact JNI types such as jint.
  template <typename... Args>
  static void callRecorder(const char* name, const char* signature, Args... args) {
    env->CallStaticVoidMethod(recorder, env->GetStaticMethodID(recorder, name, signature), args...);
    // A Java exception does not unwind C++ code; it stays pending until cleared, and
    // ExceptionDescribe() prints and clears it. FAIL() leaves this helper only, so the calling
    // test runs on.
    if (env->ExceptionCheck()) {
      env->ExceptionDescribe();
      FAIL() << "RecordingShell." << name << " threw";
    }
  }
};

// Registered during static initialisation, before the tests start. GoogleTest owns the object; the
// variable exists to make the call happen.
[[maybe_unused]] const auto* const kVm = testing::AddGlobalTestEnvironment(new JavaVirtualMachine);

std::vector<std::string> takeRecords() {
  auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(
      recorder, env->GetStaticMethodID(recorder, "takeRecords", "()[Ljava/lang/String;")));
  std::vector<std::string> records;
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    ADD_FAILURE() << "RecordingShell.takeRecords threw";
    return records;
  }
  for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
    auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    records.push_back(JniText::toUtf8(env, text));
    // This thread does not return to Java between the calls, so local references would pile up if
    // they were not deleted here.
    env->DeleteLocalRef(text);
  }
  env->DeleteLocalRef(array);
  return records;
}

void shellSends(int id, const char* value, int action) {
  // Not NewStringUTF(): the tests send four-byte characters, which JNI's modified UTF-8 encodes
  // differently.
  jstring text = JniText::newString(env, value);
  JavaVirtualMachine::callRecorder("send", "(ILjava/lang/String;I)V", jint(id), text, jint(action));
  env->DeleteLocalRef(text);
}

// On return the answers have been recorded by the native callback but not delivered; that takes a
// stage_.frame().
void awaitShellAnswers() { JavaVirtualMachine::callRecorder("awaitAnswers", "()V"); }

using Receiver = mibbo::testing::AnswerReceiver;

class JniBridgeThreadTest : public testing::Test {
 protected:
  // Drops what an earlier test left behind, so the exact comparisons see this test's calls alone.
  void SetUp() override { takeRecords(); }
  void TearDown() override {
    // The receiver and the pending answers are static state that outlives the fixture. Without
    // both calls an answer to one test could turn up in the next.
    ShellCallback::clearReceiver();
    ShellCallback::discardPending();
  }
  // Declared before the stage, so the settings are fresh when the stage is built and outlast it at
  // the end.
  mibbo::testing::FreshSettings settings_;
  engine::Stage stage_;
};

TEST_F(JniBridgeThreadTest, ActionsReachTheJavaShellWithTheirTexts) {
  QVUtils::openURL("https://example.org/?q=1");
  QVUtils::callaction_void(ShellAction::kSplashDone, nullptr);
  EXPECT_EQ(QVUtils::callaction_retstr(ShellAction::kVersion, nullptr), "") << "no answer: empty";
  // A record is the kind of call, the action and the text. A null text arrives as an empty one,
  // which leaves the trailing space.
  const std::vector<std::string> expected = {"void 1 https://example.org/?q=1", "void 14 ",
                                             "retstr 18 "};
  EXPECT_EQ(takeRecords(), expected);
}

TEST_F(JniBridgeThreadTest, TextsCrossInBothDirectionsIntact) {
  struct Case { std::string sent, answered; };
  // The cut sequence F0 9F comes back as two U+FFFD, one for each byte. The literals are split
  // after \x9F because a hex escape would take the following "e" as another digit.
  const Case cases[] = {
      {"plain", "plain"},
      {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93 \xF0\x9F\x98\x80", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93 \xF0\x9F\x98\x80"},
      {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},    // invalid UTF-8 arrives as U+FFFD
      {"cut \xF0\x9F", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The test shell answers action 99 with the text it received, so one call checks both
    // directions.
    EXPECT_EQ(QVUtils::callaction_retstr(99, c.sent.c_str()), c.answered) << c.sent;
  }
  EXPECT_EQ(takeRecords().size(), std::size(cases));
}

TEST_F(JniBridgeThreadTest, AnswerFromAJavaThreadReachesTheReceiverOnTheEngineThreadOneTickLater) {
  engine::RefPtr<Receiver> receiver = Receiver::create();
  // The action comes first here and the id second; the answer carries the id, 7, back to the
  // receiver.
  QVUtils::callaction_void_callback(50, 7, "ask", receiver.get(), &Receiver::onAnswer);
  EXPECT_EQ(takeRecords(), std::vector<std::string>{"callback 50 7 ask"});
  awaitShellAnswers();
  // The answer has already arrived at this point, so an empty list shows that it waits for the
  // engine's tick.
  EXPECT_TRUE(receiver->answers.empty()) << "not on the shell's thread";
  stage_.frame();
  ASSERT_EQ(receiver->answers.size(), 1u);
  EXPECT_EQ(receiver->answers[0], std::make_pair(7, std::string("answer:ask")));
  EXPECT_EQ(receiver->threads[0], std::this_thread::get_id());

  // An event nobody asked for: id 8 belongs to no request, yet it goes to the receiver set by the
  // call above.
  shellSends(8, "\xF0\x9F\x98\x80 later", 50);
  awaitShellAnswers();
  stage_.frame();
  EXPECT_EQ(receiver->answers.back(), std::make_pair(8, std::string("\xF0\x9F\x98\x80 later")));
}

TEST_F(JniBridgeThreadTest, AnswersStreamingInWhileTheEngineRunsArriveInOrderAndTheLastIsKept) {
  constexpr int kAnswers = 3000;
  engine::RefPtr<Receiver> receiver = Receiver::create();
  ShellCallback::setReceiver(receiver.get(), &Receiver::onAnswer);
  QVUtils::callaction_void(ShellAction::kSplashDone, "");  // the engine thread listens
  JavaVirtualMachine::callRecorder("stream", "(II)V", jint(kAnswers), jint(50));
  // The frame limit turns a lost last answer into a failed test instead of an endless loop.
  for (int frame = 0; frame < 100000 && (receiver->answers.empty() || receiver->answers.back().first < kAnswers); ++frame) {
    stage_.frame();
  }
  // Waits for the shell to finish, and one more frame then delivers anything still pending.
  awaitShellAnswers();
  stage_.frame();
  ASSERT_FALSE(receiver->answers.empty());
  // Ids must rise but may skip: answers that are overtaken between two ticks need not be
  // delivered, while the last one must be.
  for (std::size_t i = 1; i < receiver->answers.size(); ++i)
    ASSERT_LT(receiver->answers[i - 1].first, receiver->answers[i].first);
  EXPECT_EQ(receiver->answers.back().first, kAnswers);
  EXPECT_GT(receiver->answers.size(), 1u) << "frames ran while the shell was answering";
}

TEST_F(JniBridgeThreadTest, BuiltInAnswersAreHandledInTheCoreAndNeverDelivered) {
  engine::RefPtr<Receiver> receiver = Receiver::create();
  // Sets a receiver and proves nothing yet; its own answer is cleared below, so a list still empty
  // at the end speaks for the built-in answers alone.
  QVUtils::callaction_void_callback(50, 1, "", receiver.get(), &Receiver::onAnswer);
  awaitShellAnswers();
  stage_.frame();
  receiver->answers.clear();
  mibbo::testing::LogCapture log;
  engine::Log::setMinimumPriority(engine::LogPriority::Debug);
  // Music is muted and both volumes are 0, so restoring them must raise the effects to 1 and leave
  // the music at 0.
  QVUtils::setIsBGMusicMute(1);
  engine::AudioEngine& audio = *engine::AudioEngine::getInstance();
  audio.setBackgroundMusicVolume(0);
  audio.setEffectsVolume(0);

  // The texture purge is recognised by its id, with the ordinary action 50; the next two are
  // recognised by their action, whatever their id.
  shellSends(ShellAction::kPurgeTexturesId, "", 50);
  shellSends(2, "", ShellAction::kRestoreVolumes);
  shellSends(3, "", ShellAction::kLeave);
  awaitShellAnswers();
  // The callback has run, but the work waits for the engine thread's tick.
  EXPECT_FALSE(log.contains("removeUnusedTextures..."));
  stage_.frame();
  EXPECT_TRUE(log.contains("removeUnusedTextures..."));
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 0) << "music stays muted";
  EXPECT_EQ(audio.getEffectsVolume(), 1);
  stage_.frame();
  EXPECT_TRUE(stage_.director().hasEnded());
  EXPECT_TRUE(receiver->answers.empty());
  // Log level, mute switch and saved switches are shared by the whole program, so they are put
  // back for the other tests.
  engine::Log::setMinimumPriority(engine::LogPriority::Info);
  QVUtils::setIsBGMusicMute(0);
  QVUtils::forgetSavedSwitches();
}

TEST_F(JniBridgeThreadTest, AMissingClassOrAThrowingShellDoesNothing) {
  // Built directly and not installed, so the bridge that QVUtils uses stays in place.
  JniShellBridge missing(vm, env, "qv/absent/QVUtils");
  EXPECT_FALSE(missing.hasShellClass());
  missing.actionVoid(1, "x");
  missing.actionVoidCallback(50, 1, "x");
  EXPECT_EQ(missing.actionReturnString(40, "x"), "");
  // A failed class lookup leaves an exception pending in the VM; the bridge has to clear it, or
  // the next JNI call would run with it.
  EXPECT_FALSE(env->ExceptionCheck());

  QVUtils::callaction_void(66, "boom");
  EXPECT_EQ(QVUtils::callaction_retstr(66, "boom"), "");
  EXPECT_FALSE(env->ExceptionCheck()) << "the shell's exception is cleared";
  // The test shell throws on "boom" before it records anything.
  EXPECT_TRUE(takeRecords().empty());
}

TEST_F(JniBridgeThreadTest, ANativeThreadIsAttachedToCallTheShell) {
  // The bridge itself, not QVUtils: the core only calls the shell on its engine thread.
  std::thread worker([] { ShellBridge::current().actionVoid(ShellAction::kGallerySaved, "from a worker"); });
  // Joined first, so the worker's call has finished before the records are read.
  worker.join();
  EXPECT_EQ(takeRecords(), std::vector<std::string>{"void 34 from a worker"});
}

}  // namespace
