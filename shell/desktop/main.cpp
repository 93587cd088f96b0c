// The desktop host of Mibbo Hospital: `mibbo --help` lists the options.
#include <cstdio>
#include <string>

#include "DesktopHost.h"
#include "HostOptions.h"

int main(int argc, char** argv) {
  std::string error;
  std::optional<mibbo::desktop::HostOptions> options = mibbo::desktop::parseHostOptions(argc, argv, error);
  // A bad command line prints the usage to stderr and exits with 2, while --help prints it to
  // stdout and counts as success.
  if (!options) {
    std::fprintf(stderr, "mibbo: %s\n%s", error.c_str(), mibbo::desktop::hostUsage().c_str());
    return 2;
  }
  if (options->help) {
    std::printf("%s", mibbo::desktop::hostUsage().c_str());
    return 0;
  }
  // Filled in before the host is built, since the host is constructed from these options.
  if (options->resources.empty()) options->resources = MIBBO_DEFAULT_RESOURCES;
  mibbo::desktop::DesktopHost host(*options);
  return host.run();
}
