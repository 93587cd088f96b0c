#include "engine/base/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex& handlerMutex() {
  static std::mutex m;
  return m;
}

Assertions::Handler& handler() {
  static Assertions::Handler installed;
  return installed;
}

}  // namespace

void Assertions::failed(LogId id, const char* condition, const char* file, int line) {
  if (!kActive) return;
  Handler current;
  {
    std::lock_guard lock(handlerMutex());
    current = handler();
  }
  if (current) {
    current(id, condition, file, line);
    return;
  }
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
  std::abort();
}

Assertions::Handler Assertions::setHandler(Handler replacement) {
  std::lock_guard lock(handlerMutex());
  return std::exchange(handler(), std::move(replacement));
}

}  // namespace engine
