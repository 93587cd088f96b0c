#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file replacement that a crash or power cut cannot leave half written: the bytes go to a
// temporary file in the same folder, which is synced, renamed over the target, and the folder is
// synced. Readers see the old content or the new content, never a mix.
class AtomicFile {
 public:
  // The system calls of one write, in order. Tests inject a failure at any of them.
  enum class Step { Open, Write, Sync, Close, Rename, SyncFolder };

  // Returns false with a log line on any failure. A failure before Rename leaves the old file
  // intact and removes the temporary file. A failure at SyncFolder comes after the rename: the new
  // content is in place but may not survive a power cut, and the write is still reported failed.
  static bool write(const std::string& path, std::string_view bytes);

  // Removes the temporary files that writes of path killed part-way left beside it; answers how
  // many. Only for a file no other process is writing at the same time.
  static int removeLeftovers(const std::string& path);

  // Test seam: called before each step; a non-zero answer is taken as that step's errno.
  using FailureHook = std::function<int(Step)>;
  static void setFailureHook(FailureHook hook);  // empty hook: no injected failures

  static const char* stepName(Step step);
};

}  // namespace engine
