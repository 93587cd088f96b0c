/*
 * Turns resource names into file paths, reads files whole and chooses the folder for the game's
 * own data. Both read methods go through `fullPathForFilename` and then `readWholeFile`, so they
 * share one lookup order and its log lines. The root must be set before search paths are added,
 * since setting it clears them and relative ones are joined to it when added. The instance is
 * created without a lock, so the first `getInstance` call must come before loader threads use it.
 */
#include "engine/base/FileUtils.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "FileUtils";
FileUtils* instance = nullptr;

std::string withTrailingSlash(std::string path) {
  // An empty path stays empty, meaning the working folder; a slash would turn it into the file
  // system's root.
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string defaultWritablePath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A variable set to nothing counts as unset. With HOME=/home/u the fallback is
  // /home/u/.local/share/MibboHospital/.
  if (dataHome && *dataHome) return withTrailingSlash(dataHome) + "MibboHospital/";
  const char* home = std::getenv("HOME");
  return withTrailingSlash(home && *home ? home : ".") + ".local/share/MibboHospital/";
}

std::optional<std::string> readWholeFile(const std::string& path) {
  // Folders are refused first, because opening one as a stream can succeed and fail only on
  // reading.
  if (!isRegularFile(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  // The last read is usually short and sets the fail state, so `gcount` decides whether bytes
  // remain: 100000 bytes arrive as 65536 and then 34464. An empty file gives an empty string, not
  // none.
  char buffer[64 * 1024];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.append(buffer, in.gcount());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  if (!instance) instance = new FileUtils();
  return instance;
}

void FileUtils::destroyInstance() {
  // Pointers obtained earlier dangle from here on, and the next `getInstance` starts again with
  // default settings.
  delete instance;
  instance = nullptr;
}

FileUtils::FileUtils() : writablePath_(defaultWritablePath()) {}

// Kept absolute: a resolved path handed back to the lookup must not gain the root twice.
void FileUtils::setResourceRoot(const std::string& root) {
  std::error_code error;
  std::string absolute = root.empty() ? root : std::filesystem::absolute(root, error).string();
  // If the working folder cannot be determined, the root is kept as given.
  resourceRoot_ = withTrailingSlash(error ? root : absolute);
  searchPaths_.clear();
}

void FileUtils::addSearchPath(const std::string& path) {
  std::string full = isAbsolute(path) ? path : resourceRoot_ + path;
  searchPaths_.push_back(withTrailingSlash(full));
}

std::string FileUtils::existingPath(const std::string& name) const {
  if (name.empty()) return {};
  if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();
  for (const auto& folder : searchPaths_)
    if (isRegularFile(folder + name)) return folder + name;
  if (isRegularFile(resourceRoot_ + name)) return resourceRoot_ + name;
  return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (isAbsolute(name)) return name;
  std::string path = existingPath(name);
  if (path.empty()) MB_WARN(kTag, FileNotFound, name.c_str());
  return path;
}

bool FileUtils::isFileExist(const std::string& name) const { return !existingPath(name).empty(); }

std::string FileUtils::getWritablePath() const {
  std::error_code error;
  // Runs on each request, so a folder deleted meanwhile comes back. On failure the path is still
  // returned, and the later write reports its own error.
  std::filesystem::create_directories(writablePath_, error);
  if (error)
    MB_LOGE(kTag, "cannot create %s: %s", writablePath_.c_str(), error.message().c_str());
  return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withTrailingSlash(path); }

std::optional<std::string> FileUtils::getFileData(const std::string& name) const {
  std::string path = fullPathForFilename(name);
  if (path.empty()) return std::nullopt;
  auto data = readWholeFile(path);
  // Also reached for an absolute path that does not exist, since the lookup returns absolute names
  // without checking them.
  if (!data) MB_LOGW(kTag, "getFileData: cannot read %s", path.c_str());
  return data;
}

std::optional<std::vector<unsigned char>> FileUtils::getFileBytes(const std::string& name) const {
  auto data = getFileData(name);
  if (!data) return std::nullopt;
  return std::vector<unsigned char>(data->begin(), data->end());
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view bytes) const {
  return AtomicFile::write(path, bytes);
}

}  // namespace engine
