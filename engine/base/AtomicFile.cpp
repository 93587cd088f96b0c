/*
 * Writes a file's new content beside it and then renames it into place. The system calls pass
 * through `runStep` or `closeError`, which ask the shared failure hook first, so that injected and
 * real errors take the same way out: an errno value that `fail` logs with the step's name.
 * `removeLeftovers` finds abandoned files by the name pattern that `temporaryPathFor` builds, so
 * the two must change together.
 */
#include "engine/base/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "AtomicFile";

std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}
AtomicFile::FailureHook& hook() {
  static AtomicFile::FailureHook h;
  return h;
}

int injectedError(AtomicFile::Step step) {
  // The lock is held while the hook runs, so a hook must not call `setFailureHook`: that would
  // deadlock.
  std::lock_guard lock(hookMutex());
  return hook() ? hook()(step) : 0;
}

// Runs one step: an injected errno wins over the real call. Returns false with errno set.
template <typename Call>
bool runStep(AtomicFile::Step step, Call call) {
  if (int error = injectedError(step)) {
    errno = error;
    return false;
  }
  return call();
}

// "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".".
std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr const char* kTemporaryMark = ".tmp.";

// Unique per process and per call, so concurrent writers never share a temporary file.
std::string temporaryPathFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  // For "save.dat" in process 812 the first name is "save.dat.tmp.812.0". It stays in the target's
  // folder because a rename cannot cross file systems.
  return path + kTemporaryMark + std::to_string(getpid()) + "." + std::to_string(counter++);
}

bool writeAll(int fd, std::string_view bytes) {
  // One call may accept only part of the bytes, so the rest is offered again until none is left.
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A zero result sets no errno, so one is supplied for the log line.
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
  // `close` may overwrite errno, which the caller reads for its message.
  int saved = errno;
  ::close(fd);
  errno = saved;
  return ok;
}

bool fail(AtomicFile::Step step, const std::string& path, int error) {
  MB_ERROR(kTag, AtomicWriteFailed, path.c_str(), AtomicFile::stepName(step), std::strerror(error));
  return false;
}

// Closes fd whatever happens; answers the injected or real close error, 0 when it closed cleanly.
int closeError(int fd) {
  int injected = injectedError(AtomicFile::Step::Close);
  int real = ::close(fd) == 0 ? 0 : errno;
  return injected ? injected : real;
}

// Writes and syncs the temporary file; on failure it is removed.
bool writeTemporary(const std::string& temporary, std::string_view bytes) {
  using Step = AtomicFile::Step;
  int fd = -1;
  if (!runStep(Step::Open, [&] {
        // `O_EXCL` makes the open fail if the name already exists, rather than writing into a file
        // left by another process.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        return fd >= 0;
      }))
    return fail(Step::Open, temporary, errno);
  Step failed = Step::Write;
  int error = 0;
  if (!runStep(Step::Write, [&] { return writeAll(fd, bytes); })) {
    error = errno;
  } else if (!runStep(Step::Sync, [&] { return ::fsync(fd) == 0; })) {
    failed = Step::Sync;
    error = errno;
  }
  // The file is closed even after a failed write or sync, but the earlier error is the one
  // reported, being nearer the cause.
  if (int closing = closeError(fd); closing && !error) {
    failed = Step::Close;
    error = closing;
  }
  if (!error) return true;
  ::unlink(temporary.c_str());
  return fail(failed, temporary, error);
}

}  // namespace

bool AtomicFile::write(const std::string& path, std::string_view bytes) {
  std::string temporary = temporaryPathFor(path);
  if (!writeTemporary(temporary, bytes)) return false;
  if (!runStep(Step::Rename, [&] { return ::rename(temporary.c_str(), path.c_str()) == 0; })) {
    // Saved before `unlink`, which may change errno.
    int error = errno;
    ::unlink(temporary.c_str());
    return fail(Step::Rename, path, error);
  }
  // The temporary name is gone after the rename, so this failure has nothing to remove.
  if (!runStep(Step::SyncFolder, [&] { return syncFolder(folderOf(path)); }))
    return fail(Step::SyncFolder, path, errno);
  return true;
}

int AtomicFile::removeLeftovers(const std::string& path) {
  namespace fs = std::filesystem;
  // For "/data/save.dat" the prefix is "save.dat.tmp.", which does not match temporary files of
  // "save.dat2".
  std::string prefix = fs::path(path).filename().string() + kTemporaryMark;
  std::error_code error;
  int removed = 0;
  // The error-code forms throughout: nothing here may throw.
  for (fs::directory_iterator it(folderOf(path), error), end; !error && it != end; it.increment(error)) {
    if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
    // A separate error code, so that one file that cannot be removed does not end the loop.
    std::error_code ignored;
    if (fs::remove(it->path(), ignored)) ++removed;
  }
  if (removed) MB_LOGW(kTag, "removed %d temporary files of unfinished writes of %s", removed, path.c_str());
  return removed;
}

void AtomicFile::setFailureHook(FailureHook h) {
  std::lock_guard lock(hookMutex());
  hook() = std::move(h);
}

const char* AtomicFile::stepName(Step step) {
  // Indexed by the value of `Step`, so the order must follow the enum.
  static constexpr const char* kNames[] = {"open", "write", "fsync", "close", "rename",
                                           "folder fsync"};
  return kNames[static_cast<int>(step)];
}

}  // namespace engine
