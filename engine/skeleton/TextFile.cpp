/*
 * Reads whole files through FileUtils, leaving the caller's text untouched on failure, and splits
 * the directory off a path.
 */
#include "engine/skeleton/TextFile.h"

#include "engine/base/FileUtils.h"

namespace engine::skeleton {

bool readTextFile(const std::string& path, std::string& text) {
  std::optional<std::string> data = FileUtils::getInstance()->getFileData(path);
  if (!data) return false;  // FileUtils wrote the log line
  text = std::move(*data);
  return true;
}

std::string directoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // The slash is kept, so a file name can be appended directly.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace engine::skeleton
