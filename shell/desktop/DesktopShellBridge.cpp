#include "DesktopShellBridge.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "DesktopMail.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

extern char** environ;

namespace mibbo::desktop {
namespace {

namespace fs = std::filesystem;
constexpr const char* kTag = "shell";

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// A folder only this user can enter; an existing one must be a real folder (not a link) of this
// user, and loses any access of others.
bool ensurePrivateFolder(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();  // a trailing '/' follows links
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return mkdir(path.c_str(), 0700) == 0;
  if (!S_ISDIR(info.st_mode) || info.st_uid != getuid()) return false;
  return (info.st_mode & 077) == 0 || chmod(path.c_str(), 0700) == 0;
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

// A relative path inside the resource tree: no root, no "..".
bool isInsideResources(const fs::path& folder) {
  if (folder.is_absolute()) return false;
  return std::none_of(folder.begin(), folder.end(), [](const fs::path& part) { return part == ".."; });
}

}  // namespace

DesktopShellBridge::DesktopShellBridge(Folders folders, bool openLinks)
    : folders_(std::move(folders)), openLinks_(openLinks) {}

DesktopShellBridge::Folders DesktopShellBridge::defaultFolders() {
  const std::string tmp = environment("TMPDIR").empty() ? "/tmp" : environment("TMPDIR");
  std::string pictures = environment("XDG_PICTURES_DIR");
  if (pictures.empty()) pictures = (environment("HOME").empty() ? tmp : environment("HOME")) + "/Pictures";
  return {withSlash(tmp) + "mibbo-hospital-" + std::to_string(getuid()) + "/", pictures};
}

bool DesktopShellBridge::isOpenableLink(const std::string& address) {
  const bool web = startsWithIgnoringCase(address, "https://") || startsWithIgnoringCase(address, "http://");
  const bool clean = std::none_of(address.begin(), address.end(),
                                  [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; });
  return web && clean;
}

std::string DesktopShellBridge::albumName(const std::string& requested) {
  const bool plain = !requested.empty() && requested.size() <= 64 &&
                     std::all_of(requested.begin(), requested.end(), [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_';
                     });
  return plain ? requested : "MibboHospital";
}

void DesktopShellBridge::actionVoid(int action, const std::string& text) {
  switch (action) {
    case kOpenUrl: openLink(text); break;
    case kSendMail: writeMail(text); break;
    case kRatingOnStartup:
    case kRatingNow: MB_LOGI(kTag, "rating prompt (%s): %s", action == kRatingNow ? "now" : "start-up", text.c_str()); break;
    case kSavedToGallery: MB_LOGI(kTag, "saved to the gallery: %s", text.c_str()); break;
    case kParentsPage: MB_LOGI(kTag, "parents' page: %s", text.c_str()); break;
    default: MB_LOGI(kTag, "action %d: %s", action, text.c_str()); break;
  }
}

std::string DesktopShellBridge::actionReturnString(int action, const std::string& text) {
  switch (action) {
    case kGalleryFolder: return galleryFolder(text);
    case kVersion: return "1.0";
    case kListFolder: return listPackagedFolder(text);
    case kDeviceType: return "Desktop";
    case kTemporaryFolder: return temporaryFolder();
    default:
      MB_LOGI(kTag, "question %d (%s): no answer on the desktop", action, text.c_str());
      return "";
  }
}

void DesktopShellBridge::openLink(const std::string& address) const {
  if (!isOpenableLink(address)) {
    MB_LOGW(kTag, "not opening \"%s\": only http and https links open", address.c_str());
    return;
  }
  if (!openLinks_) {
    MB_LOGI(kTag, "link (not opened headless): %s", address.c_str());
    return;
  }
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    MB_LOGW(kTag, "xdg-open cannot start: %s", address.c_str());
    return;
  }
  int status = 0;
  waitpid(child, &status, 0);  // xdg-open hands the link over and returns at once
}

void DesktopShellBridge::writeMail(const std::string& fields) const {
  const std::string folder = temporaryFolder();
  if (folder.empty()) return;
  const std::string path = folder + "mail-" + std::to_string(engine::Clock::nowMilliseconds()) + ".eml";
  const std::string boundary = "mibbo-" + std::to_string(engine::Clock::nowMicroseconds());
  std::ofstream out(path, std::ios::binary);
  out << DesktopMail::compose(DesktopMail::parse(fields), boundary);
  if (!out) {
    MB_LOGW(kTag, "cannot write the e-mail %s", path.c_str());
    return;
  }
  MB_LOGI(kTag, "e-mail written to %s", path.c_str());
}

std::string DesktopShellBridge::temporaryFolder() const {
  if (ensurePrivateFolder(folders_.temporary)) return folders_.temporary;
  MB_LOGW(kTag, "temporary folder %s is not usable", folders_.temporary.c_str());
  return "";
}

std::string DesktopShellBridge::galleryFolder(const std::string& album) const {
  const fs::path folder = fs::path(folders_.pictures) / albumName(album);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) MB_LOGW(kTag, "cannot create the gallery %s: %s", folder.c_str(), error.message().c_str());
  return folder.string();
}

// "folder|suffix": the names in that resource folder ending in suffix, each followed by '|'.
std::string DesktopShellBridge::listPackagedFolder(const std::string& argument) const {
  const std::size_t bar = argument.find('|');
  const fs::path folder = argument.substr(0, bar);
  const std::string suffix = bar == std::string::npos ? "" : argument.substr(bar + 1);
  if (!isInsideResources(folder)) return "";
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(engine::FileUtils::getInstance()->getResourceRoot()) / folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  std::string answer;
  for (const std::string& name : names) answer += name + "|";
  return answer;
}

}  // namespace mibbo::desktop
