/*
 * Runs the desktop shell bridge against an opener that is a small shell script, so a test can read
 * back what would have been opened. An action goes through bridge_ to the script, which leaves its
 * arguments in a file; awaitArguments() polls for that file and clears it for the next action.
 * That nothing was opened can only be checked by waiting a moment and asking ran(). The last test
 * installs the bridge and drives it from a running stage.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/testing/Stage.h"
#include "platform/BuildSettings.h"
#include "platform/QVUtils.h"
#include "platform/ShellAction.h"
#include "platform/ShellCallback.h"
#include "shell/desktop/DesktopShellBridge.h"
#include "shell/desktop/HostLogMessages.h"
#include "support/LogCapture.h"
#include "support/render/HeadlessGL.h"

namespace {

namespace fs = std::filesystem;
using mibbo::desktop::DesktopOpener;
using mibbo::desktop::DesktopShellBridge;
using mibbo::testing::TempFolder;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Six bits per digit are shifted into value, and a byte leaves as soon as eight are held. For
// "TWFu" the digits 19 and 22 give 12 bits, so 1238 >> 4 = 77 ('M') goes out and 4 bits wait for
// the next digit. Older bits stay above the byte until the mask cuts them off.
std::string decodeBase64(const std::string& text) {
  static const std::string kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0, value = 0;
  for (char c : text) {
    const std::size_t digit = kDigits.find(c);
    if (digit == std::string::npos) continue;  // line breaks and padding
    value = (value << 6) | static_cast<unsigned>(digit);
    bits += 6;
    if (bits >= 8) out += static_cast<char>((value >> (bits -= 8)) & 0xFF);
  }
  return out;
}

// A stand-in for xdg-open: writes the arguments it was started with, one a line, next to itself.
class RecordingOpener {
 public:
  // The script writes to .tmp and then renames it, so a reader that finds .args finds the whole
  // list. The temporary stream closes at the end of its statement, so the script is complete on
  // disk before it is made executable.
  explicit RecordingOpener(const TempFolder& folder) : script_(folder.file("opener")) {
    std::ofstream(script_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
                              "mv \"$0.tmp\" \"$0.args\"\n";
    chmod(script_.c_str(), 0700);
  }
  DesktopOpener opener() const { return DesktopOpener(true, script_); }
  // The arguments of the run, once it has finished (or "" after five seconds).
  std::string awaitArguments() const {
    for (int i = 0; i < 500 && !fs::exists(script_ + ".args"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string arguments = readAll(script_ + ".args");
    // Removed so that the next wait cannot pick up this run's arguments and ran() starts from
    // false again.
    fs::remove(script_ + ".args");
    return arguments;
  }
  bool ran() const { return fs::exists(script_ + ".args") || fs::exists(script_ + ".tmp"); }

 private:
  std::string script_;
};

class DesktopShellActionsTest : public testing::Test {
 protected:
  DesktopShellActionsTest()
      : recorder_(folder_),
        bridge_({folder_.file("tmp") + "/", folder_.file("Pictures"), folder_.file("Documents")},
                recorder_.opener()) {}

  // Declaration order matters: recorder_ writes its script into folder_, and bridge_ is built from
  // both.
  TempFolder folder_;
  RecordingOpener recorder_;
  DesktopShellBridge bridge_;
};

TEST_F(DesktopShellActionsTest, TheOpenerGetsTheLinkAsItsOneArgumentAndNoShellReadsIt) {
  const std::string marker = folder_.file("pwned");
  // ${IFS} expands to white space in a shell, so these links hold no blank themselves yet would
  // create the marker file if a shell read them.
  for (const std::string& link : {"https://example.org/;touch${IFS}" + marker, "https://example.org/$(touch${IFS}" + marker + ")",
                                  "https://example.org/`touch${IFS}" + marker + "`|x&y", std::string("mailto:a@example.org")}) {
    bridge_.actionVoid(ShellAction::kOpenUrl, link);
    EXPECT_EQ(recorder_.awaitArguments(), link + "\n");
  }
  EXPECT_FALSE(fs::exists(marker));

  for (const char* text : {"touch /tmp/x", "-h", "file:///etc/passwd", ""}) {
    bridge_.actionVoid(ShellAction::kOpenUrl, text);
  }
  // A start that must not happen leaves nothing to wait for, so a wrongly started script gets 100
  // ms to show itself.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(recorder_.ran()) << "a text that is no link never starts the opener";
}

TEST_F(DesktopShellActionsTest, MailBecomesAMimeDraftInTheDocumentsFolderAndOpens) {
  std::string picture;
  // 37 is odd, so its multiples run through all 256 byte values before they repeat, zero and line
  // breaks among them.
  for (int i = 0; i < 1000; ++i) picture += static_cast<char>((i * 37) & 0xFF);  // every byte value
  std::ofstream(folder_.file("shot.jpg"), std::ios::binary) << picture;
  bridge_.actionVoid(ShellAction::kSendMail, "|Mibbo Hospital! \xE2\x9C\x93|Look at my hospital|" + folder_.file("shot.jpg"));

  std::vector<fs::path> drafts;
  for (const auto& entry : fs::directory_iterator(folder_.file("Documents"))) drafts.push_back(entry.path());
  ASSERT_EQ(drafts.size(), 1u);
  EXPECT_EQ(drafts[0].extension(), ".eml");
  EXPECT_EQ(recorder_.awaitArguments(), drafts[0].string() + "\n") << "the draft opens";

  const std::string mail = readAll(drafts[0]);
  // The cut drops the line break of the last header, so the checks below that include "\r\n" hold
  // only for headers with another one after them.
  const std::string head = mail.substr(0, mail.find("\r\n\r\n"));
  EXPECT_NE(head.find("To: \r\n"), std::string::npos);
  EXPECT_NE(head.find("Subject: =?UTF-8?B?" + std::string("TWliYm8gSG9zcGl0YWwhIOKckw==") + "?="), std::string::npos);
  EXPECT_NE(head.find("MIME-Version: 1.0\r\n"), std::string::npos);
  const std::size_t at = head.find("boundary=\"");
  ASSERT_NE(at, std::string::npos);
  const std::string boundary = head.substr(at + 10, head.find('"', at + 10) - at - 10);

  // Parts between "--boundary" lines; the last one closes with "--boundary--".
  std::vector<std::string> parts;
  // On entry start points at a delimiter, and boundary.size() + 4 skips its two dashes and its
  // line break. After a part, two more dashes mark the closing delimiter and end the loop;
  // otherwise end + 2 steps over the line break to the next delimiter.
  for (std::size_t start = mail.find("--" + boundary + "\r\n"); start != std::string::npos;) {
    start += boundary.size() + 4;
    const std::size_t end = mail.find("\r\n--" + boundary, start);
    ASSERT_NE(end, std::string::npos);
    parts.push_back(mail.substr(start, end - start));
    start = mail.compare(end + 4 + boundary.size(), 2, "--") == 0 ? std::string::npos : end + 2;
  }
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_NE(parts[0].find("text/plain; charset=utf-8"), std::string::npos);
  EXPECT_NE(parts[0].find("\r\n\r\nLook at my hospital"), std::string::npos);
  EXPECT_NE(parts[1].find("Content-Type: image/jpeg; name=\"shot.jpg\""), std::string::npos);
  EXPECT_NE(parts[1].find("Content-Transfer-Encoding: base64"), std::string::npos);
  const std::string body = parts[1].substr(parts[1].find("\r\n\r\n") + 4);
  EXPECT_EQ(decodeBase64(body), picture);
  EXPECT_TRUE(mail.ends_with("--" + boundary + "--\r\n"));
}

TEST_F(DesktopShellActionsTest, RatingAndParentsPagesOpenTheirLinksAndTheKeyStaysOutOfTheLog) {
  mibbo::testing::LogCapture log;
  bridge_.actionVoid(ShellAction::kRatingNow, ",If you like it, rate it.,market://details?id=com.example.game,0");
  EXPECT_EQ(recorder_.awaitArguments(), "https://play.google.com/store/apps/details?id=com.example.game\n");
  bridge_.actionVoid(ShellAction::kParentsPage, "service-key-1234|https://example.org/parents");
  EXPECT_EQ(recorder_.awaitArguments(), "https://example.org/parents\n");
  // This text is no link, so the opener stays unused and the log gets the argument with its key
  // replaced by ***.
  bridge_.actionVoid(ShellAction::kParentsPage, "service-key-1234|not a page");
  bridge_.actionVoid(ShellAction::kRatingOnStartup, ",Rate,market://details?id=x,0");  // only logged
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(recorder_.ran());
  EXPECT_FALSE(log.contains("service-key-1234"));
  EXPECT_TRUE(log.has(toLogId(HostLogId::ParentsPageNotOpened), "***|not a page"));
}

TEST_F(DesktopShellActionsTest, QuestionsAreAnsweredFromTheBuild) {
  EXPECT_EQ(bridge_.actionReturnString(ShellAction::kVersion, ""), BuildSettings::kVersion);
  // An empty version would let an unanswered question pass the check above, because an unknown
  // action answers "" too.
  EXPECT_STRNE(BuildSettings::kVersion, "");
  EXPECT_EQ(bridge_.actionReturnString(ShellAction::kDeviceType, ""), "Desktop");
  EXPECT_EQ(bridge_.actionReturnString(ShellAction::kTemporaryFolder, ""), folder_.file("tmp") + "/");
  EXPECT_EQ(bridge_.actionReturnString(777, "unknown"), "");
}

TEST_F(DesktopShellActionsTest, LeavingEndsTheGameOnTheEngineThreadUnlessThePlayerStays) {
  struct Case { const char* name; DesktopShellBridge::LeaveQuestion question; bool ends; };
  const Case cases[] = {{"no question", nullptr, true},
                        {"leave", [](std::function<void()> leave) { leave(); }, true},
                        {"stay", [](std::function<void()>) {}, false}};
  for (const Case& c : cases) {
    engine::Stage stage;
    bridge_.setLeaveQuestion(c.question);
    ShellBridge::install(&bridge_);
    QVUtils::callaction_void(ShellAction::kLeave, "");
    stage.frames(2);
    EXPECT_EQ(stage.director().hasEnded(), c.ends) << c.name;
    // The fixture owns bridge_, so the installed pointer is taken back before the test ends and
    // leaves it dangling.
    ShellBridge::install(nullptr);
  }
}

}  // namespace
