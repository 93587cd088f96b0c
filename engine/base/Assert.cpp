#include "engine/base/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Assertions may fail on worker threads (the texture decoder) while a test installs a handler.
struct Installed {
  std::mutex mutex;
  Assertions::Handler handler;
};

Installed& installed() {
  static Installed one;
  return one;
}

}  // namespace

void Assertions::failed(LogId id, const char* condition, const char* file, int line) {
  if (!kActive) return;
  Handler current;
  {
    std::lock_guard lock(installed().mutex);
    current = installed().handler;
  }
  if (current) {
    current(id, condition, file, line);
    return;
  }
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
  std::abort();
}

Assertions::Handler Assertions::setHandler(Handler replacement) {
  std::lock_guard lock(installed().mutex);
  return std::exchange(installed().handler, std::move(replacement));
}

}  // namespace engine
