/*
 * Answers the game's numbered shell requests with desktop means. actionVoid() carries out requests
 * without an answer, such as opening links, writing a mail draft or leaving, and
 * actionReturnString() returns folders, listings and build facts as text. Arguments arrive as one
 * string whose fields each helper splits itself. Failures are logged and, where an answer is due,
 * mostly show as an empty string, so nothing is thrown back to the game on purpose.
 */
#include "DesktopShellBridge.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "DesktopMail.h"
#include "HostLogMessages.h"
#include "XdgUserDirs.h"
#include "platform/BuildSettings.h"
#include "platform/ShellAction.h"
#include "platform/ShellCallback.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace mibbo::desktop {
namespace {

namespace fs = std::filesystem;
constexpr const char* kTag = "shell";

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string withSlash(std::string path) {
  // An empty path stays empty; adding a slash would turn it into the root folder.
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// A folder only this user can enter; an existing one must be a real folder (not a link) of this
// user, and loses any access of others.
bool ensurePrivateFolder(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();  // a trailing '/' follows links
  struct stat info {};
  // lstat looks at a link itself, not at its target. Any failure leads to mkdir, which in turn
  // fails if something already stands at the path or the parent is missing.
  if (lstat(path.c_str(), &info) != 0) return mkdir(path.c_str(), 0700) == 0;
  if (!S_ISDIR(info.st_mode) || info.st_uid != getuid()) return false;
  // 077 covers the rights of group and others: a folder with mode 0750 is changed to 0700, one
  // with 0700 is left alone.
  return (info.st_mode & 077) == 0 || chmod(path.c_str(), 0700) == 0;
}

// A relative path inside the resource tree: no root, no "..".
bool isInsideResources(const fs::path& folder) {
  if (folder.is_absolute()) return false;
  // Compares whole path parts, so "a/../b" is refused while a name like "a..b" passes.
  return std::none_of(folder.begin(), folder.end(), [](const fs::path& part) { return part == ".."; });
}

}  // namespace

DesktopShellBridge::DesktopShellBridge(Folders folders, DesktopOpener opener)
    : folders_(std::move(folders)), opener_(std::move(opener)) {}

DesktopShellBridge::Folders DesktopShellBridge::defaultFolders() {
  const std::string tmp = environment("TMPDIR").empty() ? "/tmp" : environment("TMPDIR");
  const std::string home = environment("HOME").empty() ? tmp : environment("HOME");
  // The user id in the name gives each user of a shared temporary folder their own, for example
  // "/tmp/mibbo-hospital-1000/".
  return {withSlash(tmp) + "mibbo-hospital-" + std::to_string(getuid()) + "/",
          XdgUserDirs::find("XDG_PICTURES_DIR", home, "Pictures"),
          XdgUserDirs::find("XDG_DOCUMENTS_DIR", home, "Documents")};
}

// Accepts 1 to 64 letters, digits, blanks, '-' and '_', and otherwise falls back to a fixed name.
// Without '/' and '.' the result is always a single folder name below the pictures folder.
std::string DesktopShellBridge::albumName(const std::string& requested) {
  const bool plain = !requested.empty() && requested.size() <= 64 &&
                     std::all_of(requested.begin(), requested.end(), [](char c) {
                       // The cast is needed because isalnum is undefined for negative char values.
                       return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_';
                     });
  return plain ? requested : "MibboHospital";
}

void DesktopShellBridge::actionVoid(int action, const std::string& text) {
  switch (action) {
    case ShellAction::kOpenUrl: opener_.openLink(text); break;
    case ShellAction::kSendMail:
      // Only a draft that was really written is opened; writeMail() returns an empty string
      // otherwise.
      if (std::string draft = writeMail(text); !draft.empty()) opener_.openFile(draft);
      break;
    case ShellAction::kLeave: {
      // Leaving is reported back to the game through the callback. With a question installed, the
      // callback is handed over and it is up to the question to call it; without one it runs at
      // once.
      auto leave = [] { ShellCallback::receive(0, "", ShellAction::kLeave); };
      if (leaveQuestion_) leaveQuestion_(leave);
      else leave();
      break;
    }
    case ShellAction::kRatingOnStartup: MB_LOGI(kTag, "rating check at start-up: %s", text.c_str()); break;
    case ShellAction::kRatingNow: promptForRating(text); break;
    case ShellAction::kSavedToGallery: MB_LOGI(kTag, "saved to the gallery: %s", text.c_str()); break;
    case ShellAction::kParentsPage: openParentsPage(text); break;
    case ShellAction::kSplashDone:
      if (splashDone_) splashDone_();
      break;
    // Text of other actions passes through loggableText() before it reaches the log.
    default: MB_LOGI(kTag, "action %d: %s", action, loggableText(action, text).c_str()); break;
  }
}

std::string DesktopShellBridge::actionReturnString(int action, const std::string& text) {
  switch (action) {
    case ShellAction::kGalleryFolder: return galleryFolder(text);
    case ShellAction::kVersion: return BuildSettings::kVersion;
    case ShellAction::kListFolder: return listPackagedFolder(text);
    case ShellAction::kDeviceType: return kDeviceType;
    case ShellAction::kTemporaryFolder: return temporaryFolder();
    default:
      MB_LOGI(kTag, "question %d (%s): no answer on the desktop", action, loggableText(action, text).c_str());
      return "";
  }
}

std::string DesktopShellBridge::storeWebPage(const std::string& link) {
  static const std::string kMarket = "market://details?id=";
  // Only a market link is rewritten, by putting what follows its prefix behind the store's web
  // address; other links come back unchanged.
  if (!link.starts_with(kMarket)) return link;
  return "https://play.google.com/store/apps/details?id=" + link.substr(kMarket.size());
}

// title,message,link,flag: the message may hold commas, so the link is read from the end.
void DesktopShellBridge::promptForRating(const std::string& argument) const {
  const std::size_t flag = argument.rfind(',');
  // A comma at position 0 is ruled out first, since flag - 1 would otherwise wrap to the largest
  // value and search the whole string.
  const std::size_t link = flag == std::string::npos || flag == 0 ? std::string::npos : argument.rfind(',', flag - 1);
  if (link == std::string::npos) {
    HOST_LOG(Warn, kTag, RatingWithoutLink, argument.c_str());
    return;
  }
  // For "Rate us,Good, isn't it?,LINK,1" the last two commas enclose LINK, and the comma in the
  // message does no harm. The length leaves out both commas.
  opener_.openLink(storeWebPage(argument.substr(link + 1, flag - link - 1)));
}

// key|address: the page opens; the key is the service's and stays out of the log.
void DesktopShellBridge::openParentsPage(const std::string& argument) const {
  const std::size_t bar = argument.find('|');
  if (bar == std::string::npos || !opener_.openLink(argument.substr(bar + 1))) {
    HOST_LOG(Warn, kTag, ParentsPageNotOpened, loggableText(ShellAction::kParentsPage, argument).c_str());
  }
}

// Writes the message into the documents folder and returns its path, or an empty string on
// failure. Millisecond time in the file name keeps drafts apart, and the MIME boundary is made
// from the clock too.
std::string DesktopShellBridge::writeMail(const std::string& fields) const {
  std::error_code error;
  fs::create_directories(folders_.documents, error);
  const std::string path = withSlash(folders_.documents) + "MibboHospital-mail-" +
                           std::to_string(engine::Clock::nowMilliseconds()) + ".eml";
  const std::string boundary = "mibbo-" + std::to_string(engine::Clock::nowMicroseconds());
  const std::string mail = DesktopMail::compose(DesktopMail::parse(fields), boundary);
  // A folder error recorded above also counts as failure, and is tested first so that no write is
  // tried.
  if (error || !engine::FileUtils::getInstance()->writeFileAtomically(path, mail)) {
    MB_LOGW(kTag, "cannot write the e-mail %s", path.c_str());
    return "";
  }
  MB_LOGI(kTag, "e-mail written to %s", path.c_str());
  return path;
}

// The folder is checked anew at every request, as it may have been removed or changed since the
// last one.
std::string DesktopShellBridge::temporaryFolder() const {
  if (ensurePrivateFolder(folders_.temporary)) return folders_.temporary;
  MB_LOGW(kTag, "temporary folder %s is not usable", folders_.temporary.c_str());
  return "";
}

std::string DesktopShellBridge::galleryFolder(const std::string& album) const {
  const fs::path folder = fs::path(folders_.pictures) / albumName(album);
  std::error_code error;
  fs::create_directories(folder, error);
  // A failure is only logged: the caller still gets the path and will notice when it writes there.
  if (error) MB_LOGW(kTag, "cannot create the gallery %s: %s", folder.c_str(), error.message().c_str());
  return folder.string();
}

// "folder|suffix": the names in that resource folder ending in suffix, each followed by '|'.
std::string DesktopShellBridge::listPackagedFolder(const std::string& argument) const {
  const std::size_t bar = argument.find('|');
  // Without a bar, substr(0, npos) takes the whole argument as the folder.
  const fs::path folder = argument.substr(0, bar);
  const std::string suffix = bar == std::string::npos ? "" : argument.substr(bar + 1);
  if (!isInsideResources(folder)) return "";
  std::vector<std::string> names;
  std::error_code error;
  // With the error argument a folder that cannot be opened yields no entries, so the answer is
  // empty instead of an exception.
  for (const auto& entry : fs::directory_iterator(fs::path(engine::FileUtils::getInstance()->getResourceRoot()) / folder, error)) {
    const std::string name = entry.path().filename().string();
    // The length is compared first, because for a name shorter than the suffix the subtraction
    // below would wrap around.
    if (entry.is_regular_file() && name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      names.push_back(name);
    }
  }
  // Directory order is unspecified, so sorting makes the answer repeatable: "pics|.png" may give
  // "a.png|b.png|".
  std::sort(names.begin(), names.end());
  std::string answer;
  for (const std::string& name : names) answer += name + "|";
  return answer;
}

}  // namespace mibbo::desktop
