/*
 * Checks the mail, opener and folder parts of the desktop shell, partly through static functions
 * and partly through a bridge over a temporary folder. Mails are composed with a fixed boundary,
 * so the result can be searched for exact text. The folder tests ask actionReturnString() and then
 * look at the disk, since asking can also create the folder that is named. A refused request shows
 * up as an empty answer or, for albums, as the default folder.
 */
#include "shell/desktop/DesktopShellBridge.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/runtime/Runtime.h"
#include "platform/ShellAction.h"
#include "shell/desktop/DesktopMail.h"
#include "support/render/HeadlessGL.h"

namespace {

namespace fs = std::filesystem;
using mibbo::desktop::DesktopMail;
using mibbo::desktop::DesktopOpener;
using mibbo::desktop::DesktopShellBridge;
using mibbo::testing::TempFolder;

TEST(DesktopMailTest, SplitsTheFieldsOfTheShellArgument) {
  struct Case { std::string fields, to, subject, body, attachment; };
  // Fields missing at the end come out empty, the same as a field left blank before a bar.
  const Case cases[] = {
      {"a@b.c|Hello|Body text|/tmp/x.png", "a@b.c", "Hello", "Body text", "/tmp/x.png"},
      {"|Mibbo Hospital!|Look", "", "Mibbo Hospital!", "Look", ""},
      {"support@example.org|Feedback", "support@example.org", "Feedback", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    const auto draft = DesktopMail::parse(c.fields);
    EXPECT_EQ(draft.to, c.to) << c.fields;
    EXPECT_EQ(draft.subject, c.subject) << c.fields;
    EXPECT_EQ(draft.body, c.body) << c.fields;
    EXPECT_EQ(draft.attachmentPath, c.attachment) << c.fields;
  }
}

TEST(DesktopMailTest, HeaderFieldsCannotAddHeadersAndAttachmentsAreBase64) {
  TempFolder folder;
  // Three bytes make exactly four base64 characters without padding, so "Man" appears below as
  // TWFu.
  std::ofstream(folder.file("shot.png"), std::ios::binary) << "Man";
  const std::string mail = DesktopMail::compose(
      {"kid@example.org\r\nBcc: everyone@example.org", "Hi\nX-Evil: 1", "a body", folder.file("shot.png")}, "B");
  // The words may stay in the text of a header; what matters is that they do not begin a line. In
  // the subject the line break has become a space.
  EXPECT_EQ(mail.find("\nBcc:"), std::string::npos);
  EXPECT_EQ(mail.find("\nX-Evil:"), std::string::npos);
  EXPECT_NE(mail.find("Subject: Hi X-Evil: 1\r\n"), std::string::npos);
  EXPECT_NE(mail.find("filename=\"shot.png\""), std::string::npos);
  EXPECT_NE(mail.find("\r\n\r\nTWFu\r\n--B--\r\n"), std::string::npos) << mail;

  const std::string without = DesktopMail::compose({"", "s", "b", folder.file("missing.png")}, "B");
  EXPECT_EQ(without.find("attachment"), std::string::npos);
  // 57 bytes are 19 groups of three, so 19 * 4 = 76 characters come before the first line break.
  EXPECT_EQ(DesktopMail::base64(std::string(57, 'x')).find("\r\n"), 76u) << "76 characters a line";
}

TEST(DesktopOpenerTest, OnlyWebAndMailLinksAreOpened) {
  struct Case { const char* address; bool opens; };
  // The scheme is matched without regard to case, something has to follow it, and a blank or a
  // line break refuses the link. A text such as --help could be taken for an option by the program
  // that receives it.
  for (auto [address, opens] : {Case{"https://example.org/page?a=1", true}, Case{"HTTP://example.org", true},
                                Case{"mailto:help@example.org?subject=Hi", true}, Case{"mailto:", false},
                                Case{"https://", false}, Case{"file:///etc/passwd", false}, Case{"--help", false},
                                Case{"https://example.org/a b", false}, Case{"javascript:alert(1)", false},
                                Case{"https://example.org/\n", false}, Case{"rm -rf ~", false}, Case{"", false}}) {
    EXPECT_EQ(DesktopOpener::isOpenableLink(address), opens) << address;
  }
}

class DesktopShellBridgeFolderTest : public testing::Test {
 protected:
  DesktopShellBridgeFolderTest()
      : bridge_({folder_.file("tmp") + "/", folder_.file("Pictures"), folder_.file("Documents")},
                DesktopOpener(false)) {}
  TempFolder folder_;
  DesktopShellBridge bridge_;
};

TEST_F(DesktopShellBridgeFolderTest, TemporaryFolderIsPrivateAndNeverAForeignLink) {
  const std::string answer = bridge_.actionReturnString(ShellAction::kTemporaryFolder, "");
  ASSERT_EQ(answer, folder_.file("tmp") + "/");
  struct stat info {};
  ASSERT_EQ(stat(answer.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  fs::create_directories(folder_.file("elsewhere"));
  fs::create_symlink(folder_.file("elsewhere"), folder_.file("planted"));
  // The path exists already but is a symbolic link to another folder, so the bridge answers ""
  // instead of following it.
  DesktopShellBridge fooled({folder_.file("planted") + "/", folder_.file("Pictures"), ""}, DesktopOpener(false));
  EXPECT_EQ(fooled.actionReturnString(ShellAction::kTemporaryFolder, ""), "");
}

TEST_F(DesktopShellBridgeFolderTest, GalleryAlbumsStayInsideThePicturesFolder) {
  struct Case { const char* album; const char* folder; };
  for (auto [album, name] : {Case{"MibboHospital", "MibboHospital"}, Case{"My Photos", "My Photos"},
                             Case{"../../etc", "MibboHospital"}, Case{"/root", "MibboHospital"}, Case{"", "MibboHospital"}}) {
    const std::string answer = bridge_.actionReturnString(ShellAction::kGalleryFolder, album);
    // In std::filesystem, joining an absolute path with / discards the left side, so "/root" taken
    // as it is would leave Pictures altogether.
    EXPECT_EQ(answer, (fs::path(folder_.file("Pictures")) / name).string()) << album;
    EXPECT_TRUE(fs::is_directory(answer)) << album;
  }
}

TEST_F(DesktopShellBridgeFolderTest, ListsPackagedFoldersOfTheResourceTree) {
  fs::create_directories(folder_.file("resources/game/photos"));
  for (const char* name : {"b.png", "a.png", "notes.json"}) std::ofstream(folder_.file("resources/game/photos/") + name);
  engine::FileUtils::getInstance()->setResourceRoot(folder_.file("resources"));
  EXPECT_EQ(bridge_.actionReturnString(ShellAction::kListFolder, "game/photos|.png"), "a.png|b.png|");
  EXPECT_EQ(bridge_.actionReturnString(ShellAction::kListFolder, "game/photos|"), "a.png|b.png|notes.json|");
  // This path leads back to the very same folder, but the step above the root is enough to refuse
  // it.
  EXPECT_EQ(bridge_.actionReturnString(ShellAction::kListFolder, "../resources/game/photos|.png"), "");
  EXPECT_EQ(bridge_.actionReturnString(ShellAction::kListFolder, "/etc|"), "");
  EXPECT_EQ(bridge_.actionReturnString(ShellAction::kListFolder, "game/none|.png"), "");
  // The resource root was set on a shared instance and points into this fixture's folder, so it
  // must not reach later tests.
  engine::Runtime::end(engine::Runtime::kFiles);
}

}  // namespace
