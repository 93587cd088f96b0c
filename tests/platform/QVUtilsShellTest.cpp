/*
 * Checks what QVUtils sends to the platform shell: the action numbers, the exact argument text and
 * the order of messages in a gallery save. A RecordingShell takes the calls from the moment it is
 * built and keeps them in order, and answer sets its reply to an action, so a test calls QVUtils
 * and then compares the recorded list. The gallery tests also fix the time zone and the clock,
 * because the file name carries the local time to the second, and read the written files back from
 * a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>

#include "engine/base/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/RenderStage.h"
#include "platform/PlatformLogMessages.h"
#include "platform/QVUtils.h"
#include "platform/ShellAction.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"
#include "support/platform/RecordingShell.h"
#include "support/render/HeadlessGL.h"

namespace {

using mibbo::testing::RecordingShell;
using Kind = RecordingShell::Kind;

TEST(QVUtilsShellActionTest, WrappersSendTheirActionWithTheExactArgumentText) {
  struct Case {
    const char* name;
    std::function<void()> call;
    RecordingShell::Sent expected;
  };
  // Mail fields are joined with a bar. Null fields at the end are left out, bars included, while a
  // null between two given fields keeps its place: a, null, null, /p becomes a|||/p. An empty text
  // is not the same as null, as the closing bar of the social case shows. The rating calls join
  // with commas and write their flag as 0 or 1.
  const Case cases[] = {
      {"link", [] { QVUtils::openURL("https://example.org/p?a=1"); }, {Kind::Void, 1, "https://example.org/p?a=1"}},
      {"null link", [] { QVUtils::openURL(nullptr); }, {Kind::Void, 1, ""}},
      {"share mail", [] { QVUtils::sendEMail("", "Mibbo Hospital!", "Look", "/tmp/s.jpg"); },
       {Kind::Void, 2, "|Mibbo Hospital!|Look|/tmp/s.jpg"}},
      {"contact mail", [] { QVUtils::sendEMail("help@example.org", "Feedback V1.0", nullptr, nullptr); },
       {Kind::Void, 2, "help@example.org|Feedback V1.0"}},
      {"hole in the middle", [] { QVUtils::sendEMail("a", nullptr, nullptr, "/p"); }, {Kind::Void, 2, "a|||/p"}},
      {"social", [] { QVUtils::facebookUploadPhoto("/tmp/s.jpg", "", "123"); }, {Kind::Void, 8, "123|/tmp/s.jpg|"}},
      {"rating check", [] { QVUtils::checkRatingOnStartup(nullptr, "Rate it", "market://x", false); },
       {Kind::Void, 22, ",Rate it,market://x,0"}},
      {"rating now", [] { QVUtils::promptForRating("T", "Rate it", "market://x", true); },
       {Kind::Void, 23, "T,Rate it,market://x,1"}},
      {"parents", [] { QVUtils::showForParentDialog("key", "https://example.org/parents"); },
       {Kind::Void, 63, "key|https://example.org/parents"}},
      {"plain void", [] { QVUtils::callaction_void(ShellAction::kSplashDone, nullptr); }, {Kind::Void, 14, ""}},
      {"null text", [] { QVUtils::callaction_retstr(ShellAction::kTemporaryFolder, nullptr); },
       {Kind::ReturnString, 40, ""}},
  };
  for (const Case& c : cases) {
    // A new shell for each case, so the one recorded message can only come from this call. The
    // size is an ASSERT because the next line reads the first entry.
    RecordingShell shell;
    c.call();
    ASSERT_EQ(shell.sent().size(), 1u) << c.name;
    EXPECT_EQ(shell.sent()[0], c.expected) << c.name;
  }
}

TEST(QVUtilsShellActionTest, DeviceTypeIsAskedOnceAndSmallScreensAreIPhones) {
  struct Case { const char* type; bool small; };
  for (auto [type, small] : {Case{"iPhone5,1", true}, Case{"iPad", false}, Case{"Desktop", false}, Case{"", false}}) {
    RecordingShell shell;
    shell.answer(ShellAction::kDeviceType, type);
    // The answer is cached beyond the life of a shell. Without this call the second case would
    // still see the iPhone of the first.
    QVUtils::forgetDeviceType();
    EXPECT_EQ(QVUtils::isSmallScreen(), small) << type;
    // Two functions need the type, but a single question reaches the shell: isSmallScreen asks and
    // getDeviceType uses the cached answer.
    EXPECT_EQ(QVUtils::getDeviceType(), type);
    EXPECT_EQ(shell.sent().size(), 1u) << "cached after the first question";
  }
  QVUtils::forgetDeviceType();
}

TEST(QVUtilsShellActionTest, CallbackActionsCarryTheirIdAndTheParentsKeyIsNeverLogged) {
  mibbo::testing::LogCapture log;
  // Lets messages of low priority reach the capture as well. The setting outlasts the test, so the
  // last line puts it back to Info.
  engine::Log::setMinimumPriority(engine::LogPriority::Verbose);
  // No RecordingShell exists yet, so the action ends in the log. The link after the bar may be
  // written there, the key before it may not.
  QVUtils::showForParentDialog("secret-service-key", "https://example.org/parents");  // logging bridge
  EXPECT_TRUE(log.has(toLogId(PlatformLogId::ShellActionWithoutShell), "https://example.org/parents"));
  EXPECT_FALSE(log.contains("secret-service-key"));
  EXPECT_TRUE(log.has(toLogId(PlatformLogId::ShellActionSent), "63"));

  RecordingShell shell;
  QVUtils::callaction_void_callback<engine::Ref>(50, 7, "ask", nullptr, nullptr);
  // The callback id 7 travels as a field of its own and is not mixed into the text.
  EXPECT_EQ(shell.sent().at(0), (RecordingShell::Sent{Kind::Callback, 50, "ask", 7}));
  EXPECT_TRUE(log.has(toLogId(PlatformLogId::ShellCallbackActionSent), "50"));
  engine::Log::setMinimumPriority(engine::LogPriority::Info);
}

// Gallery saves on a fixed local clock: 2026-01-01 00:00:05 in UTC.
class QVUtilsGalleryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(stage_.isReady());
    // The file name uses local time, so the zone is fixed to get the same name on any machine.
    // tzset makes the C library take up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    // Five seconds after the start of the stage's virtual clock, which gives the 05 at the end of
    // the expected name 20260101000005.
    engine::Clock::advanceMicroseconds(5'000'000);
    shell_.answer(ShellAction::kGalleryFolder, folder_.file("Pictures/MibboHospital"));
    std::filesystem::create_directories(folder_.file("Pictures/MibboHospital"));
    ASSERT_TRUE(mibbo::testing::solidImage(4, 2, {0, 200, 0, 255}).saveToFile(folder_.file("shot.png")));
  }
  void TearDown() override {
    QVUtils::releaseLastScreenShot();
    engine::Runtime::releaseCaches();
    unsetenv("TZ");
    tzset();
  }

  mibbo::testing::TemporaryFolder folder_;
  engine::RenderStage stage_;  // virtual clock from 2026-01-01 00:00 UTC
  RecordingShell shell_;
};

TEST_F(QVUtilsGalleryTest, WritesNamePlusLocalTimeIntoTheAlbumAndTellsTheShell) {
  ASSERT_NE(QVUtils::captureScreenFromFile(folder_.file("shot.png")), nullptr);
  const std::string expected = folder_.file("Pictures/MibboHospital/MibboHospital20260101000005.png");
  EXPECT_EQ(QVUtils::saveLastScreenShotToSystemAlbum(QVUtils::kAlbumName, false), expected);
  EXPECT_EQ(folder_.read("Pictures/MibboHospital/MibboHospital20260101000005.png"), folder_.read("shot.png"));
  // The order is part of the check: ask for the album's folder, report the written path, then send
  // action 34, which also closes a save that wrote nothing.
  const std::vector<RecordingShell::Sent> sent = {
      {Kind::ReturnString, 5, "MibboHospital"}, {Kind::Void, 17, expected}, {Kind::Void, 34, ""}};
  EXPECT_EQ(shell_.sent(), sent);

  std::string jpeg = QVUtils::saveLastScreenShotToSystemAlbum(QVUtils::kAlbumName, true);
  EXPECT_TRUE(std::regex_match(jpeg, std::regex(".*/MibboHospital[0-9]{14}\\.jpg")));
  EXPECT_EQ(folder_.read("Pictures/MibboHospital/" + std::filesystem::path(jpeg).filename().string()).substr(0, 2),
            "\xFF\xD8");  // decoded and written as JPEG
}

TEST_F(QVUtilsGalleryTest, NothingToSaveWritesNothingAndReportsNoPicture) {
  EXPECT_EQ(QVUtils::saveLastScreenShotToSystemAlbum(QVUtils::kAlbumName, false), "");
  EXPECT_EQ(folder_.countEntries(), 2);  // Pictures and shot.png only
  const std::vector<RecordingShell::Sent> sent = {{Kind::ReturnString, 5, "MibboHospital"}, {Kind::Void, 34, ""}};
  EXPECT_EQ(shell_.sent(), sent) << "no action 17 for a file that was not written";

  ASSERT_NE(QVUtils::captureScreenFromFile(folder_.file("shot.png")), nullptr);
  // Now there is a picture but no folder to put it in. Joining the empty folder with the name
  // would give a path in the root of the file system, which the exists check below rules out.
  shell_.answer(ShellAction::kGalleryFolder, "");  // a shell without a gallery
  // Drops the messages of the first half, so the last one recorded must come from the save that
  // follows.
  shell_.clear();
  EXPECT_EQ(QVUtils::saveLastScreenShotToSystemAlbum(QVUtils::kAlbumName, false), "");
  EXPECT_FALSE(std::filesystem::exists("/MibboHospital20260101000005.png"));
  EXPECT_EQ(shell_.sent().back(), (RecordingShell::Sent{Kind::Void, 34, ""}));
}

}  // namespace
