/*
 * Checks a link or file path and then starts the opener program on it as a separate process.
 * openLink and openFile each apply their own test and share start, which either logs or spawns
 * according to enabled_. A true result means the process was started, or that opening is disabled;
 * the program's own exit status is discarded.
 */
#include "DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

extern char** environ;

namespace mibbo::desktop {
namespace {

constexpr const char* kTag = "shell";

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  // The length test must come first, since std::equal reads as many characters of text as prefix
  // has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

DesktopOpener::DesktopOpener(bool enabled, std::string program)
    : enabled_(enabled), program_(std::move(program)) {}

bool DesktopOpener::isOpenableLink(const std::string& address) {
  static constexpr const char* kSchemes[] = {"https://", "http://", "mailto:"};
  const bool known = std::any_of(std::begin(kSchemes), std::end(kSchemes), [&](const std::string& scheme) {
    return address.size() > scheme.size() && startsWithIgnoringCase(address, scheme);
  });
  const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
    return std::iscntrl(static_cast<unsigned char>(c)) || c == ' ';
  });
  return known && clean;
}

bool DesktopOpener::openLink(const std::string& address) const {
  if (!isOpenableLink(address)) {
    MB_LOGW(kTag, "not opening \"%s\": only http, https and mailto links open", address.c_str());
    return false;
  }
  return start(address);
}

bool DesktopOpener::openFile(const std::string& path) const {
  if (path.empty() || path[0] != '/') return false;  // never read as an option or a link
  return start(path);
}

bool DesktopOpener::start(const std::string& argument) const {
  if (!enabled_) {
    MB_LOGI(kTag, "not opened (headless): %s", argument.c_str());
    // Reports success, so callers do not take a disabled opener for a failure.
    return true;
  }
  // argv needs writable char pointers, hence local copies of both const strings; they live until
  // the spawn call has returned.
  std::string program = program_, copy = argument;
  std::vector<char*> argv{program.data(), copy.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    MB_LOGW(kTag, "%s cannot start for %s", program_.c_str(), argument.c_str());
    return false;
  }
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();  // no zombie, no wait
  return true;
}

}  // namespace mibbo::desktop
