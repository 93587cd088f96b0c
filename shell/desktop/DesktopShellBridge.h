#pragma once

#include <functional>
#include <string>

#include "DesktopOpener.h"
#include "platform/ShellBridge.h"

namespace mibbo::desktop {

// The shell's numbered actions (platform/ShellAction.h) done as a desktop user expects: links
// open with the system opener; an e-mail becomes a .eml draft (MIME, the attachment in base64) in
// the documents folder, which is then opened; the photo gallery is a folder per album under the
// pictures folder; the rating prompt of the moment and the parents' page open their pages; the
// back action ends the game (after a question, where the host asks one); the questions (temporary folder, version, device type, packaged
// folder listing) are answered. Everything else is logged.
class DesktopShellBridge final : public ShellBridge {
 public:
  struct Folders {
    std::string temporary;  // private to the user, ends in '/'
    std::string pictures;   // where gallery albums go
    std::string documents;  // where e-mail drafts go
  };
  static constexpr const char* kDeviceType = "Desktop";

  // Asked before the back action ends the game; it calls leave when the player chooses to go.
  // Without one the game ends at once.
  using LeaveQuestion = std::function<void(std::function<void()> leave)>;
  using SplashDone = std::function<void()>;  // the splash handed over to the title (action 14)

  DesktopShellBridge(Folders folders, DesktopOpener opener);
  void setLeaveQuestion(LeaveQuestion question) { leaveQuestion_ = std::move(question); }
  void setOnSplashDone(SplashDone done) { splashDone_ = std::move(done); }
  // $TMPDIR (or /tmp)/mibbo-hospital-<uid>/ and the desktop's pictures and documents folders
  // (XdgUserDirs; ~/Pictures and ~/Documents where the desktop names none).
  static Folders defaultFolders();

  void actionVoid(int action, const std::string& text) override;
  std::string actionReturnString(int action, const std::string& text) override;

  // A name of letters, digits, blanks, '-' and '_' keeps its place; others become "MibboHospital",
  // so an album never leaves the pictures folder.
  static std::string albumName(const std::string& requested);
  // The web page of a store link: market://details?id=X becomes the store's https page.
  static std::string storeWebPage(const std::string& link);
  // The path of the draft written, or "" when it could not be written.
  std::string writeMail(const std::string& fields) const;

 private:
  void promptForRating(const std::string& argument) const;
  void openParentsPage(const std::string& argument) const;
  std::string temporaryFolder() const;
  std::string galleryFolder(const std::string& album) const;
  std::string listPackagedFolder(const std::string& argument) const;

  Folders folders_;
  DesktopOpener opener_;
  LeaveQuestion leaveQuestion_;
  SplashDone splashDone_;
};

}  // namespace mibbo::desktop
