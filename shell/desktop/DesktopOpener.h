#pragma once

#include <string>

namespace mibbo::desktop {

// Hands links and files to the system opener (xdg-open). The opener is started directly with the
// link as its one argument (no shell ever reads it) and reaped on a thread of its own, so the
// game never waits for it.
class DesktopOpener {
 public:
  // enabled false: nothing is started, only logged (headless runs).
  explicit DesktopOpener(bool enabled, std::string program = "xdg-open");

  // http, https and mailto links without blanks or control characters.
  static bool isOpenableLink(const std::string& address);
  // False when the link is refused or the opener could not start.
  bool openLink(const std::string& address) const;
  bool openFile(const std::string& path) const;  // an absolute path the shell wrote

 private:
  bool start(const std::string& argument) const;

  bool enabled_;
  std::string program_;
};

}  // namespace mibbo::desktop
