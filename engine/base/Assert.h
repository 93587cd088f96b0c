#pragma once

#include <functional>

#include "engine/base/Log.h"

namespace engine {

// What a failed MB_ASSERT does after its message is logged. Debug and sanitizer builds (NDEBUG
// not defined) stop at the fault by default; release builds log and go on as before. A test
// that provokes a programmer's error on purpose installs a handler that records it instead.
class Assertions {
 public:
  using Handler = std::function<void(LogId id, const char* condition, const char* file, int line)>;

  static constexpr bool kActive =
#ifdef NDEBUG
      false;
#else
      true;
#endif

  static void failed(LogId id, const char* condition, const char* file, int line);
  // An empty handler restores the default (abort where active). Returns the previous one.
  static Handler setHandler(Handler handler);
};

}  // namespace engine

// A programmer's error: when `condition` does not hold, the table's message `name` (what is wrong
// and how to fix it) is logged as an error, then Assertions::failed runs. The caller's own
// handling of the fault follows, for release builds.
#define MB_ASSERT(condition, tag, name, ...)                                                  \
  do {                                                                                       \
    if (!(condition)) {                                                                      \
      MB_ERROR(tag, name __VA_OPT__(, ) __VA_ARGS__);                                        \
      ::engine::Assertions::failed(::engine::LogId::name, #condition, __FILE__, __LINE__);   \
    }                                                                                        \
  } while (false)
