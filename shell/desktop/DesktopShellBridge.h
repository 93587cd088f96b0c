#pragma once

#include <string>

#include "platform/ShellBridge.h"

namespace mibbo::desktop {

// The shell's numbered actions on a desktop: links open with the system opener (xdg-open), an
// e-mail becomes a .eml file in the temporary folder, the photo gallery is a folder under the
// user's pictures folder, the rating prompt and the social actions are logged, and the few
// questions (temporary folder, version, device type, packaged folder listing) are answered.
class DesktopShellBridge final : public ShellBridge {
 public:
  enum Action {
    kOpenUrl = 1, kSendMail = 2, kGalleryFolder = 5, kSocialUpload = 8, kSplashDone = 14,
    kLeave = 16, kSavedToGallery = 17, kVersion = 18, kRatingOnStartup = 22, kRatingNow = 23,
    kListFolder = 28, kDeviceType = 33, kGallerySaved = 34, kTemporaryFolder = 40, kParentsPage = 63,
  };
  struct Folders {
    std::string temporary;  // private to the user, ends in '/'
    std::string pictures;   // where gallery albums go
  };

  // openLinks false: links are only logged (headless runs).
  DesktopShellBridge(Folders folders, bool openLinks);
  // $TMPDIR (or /tmp)/mibbo-hospital-<uid>/ and $XDG_PICTURES_DIR (or ~/Pictures).
  static Folders defaultFolders();

  void actionVoid(int action, const std::string& text) override;
  std::string actionReturnString(int action, const std::string& text) override;

  // Only http and https links are opened, passed as one argument (no shell involved).
  static bool isOpenableLink(const std::string& address);
  // A name of letters, digits, blanks, '-' and '_' keeps its place; others become "MibboHospital".
  static std::string albumName(const std::string& requested);

 private:
  void openLink(const std::string& address) const;
  void writeMail(const std::string& fields) const;
  std::string temporaryFolder() const;
  std::string galleryFolder(const std::string& album) const;
  std::string listPackagedFolder(const std::string& argument) const;

  Folders folders_;
  bool openLinks_;
};

}  // namespace mibbo::desktop
