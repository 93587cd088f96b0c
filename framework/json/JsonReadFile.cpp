#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "engine/base/FileUtils.h"
#include "framework/json/Json.h"

namespace zf {

char* _Util_readFile(const char* path, int* length) {
  if (length) *length = 0;
  if (!path) return nullptr;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string fullPath = files->fullPathForFilename(path);
  if (fullPath.empty()) return nullptr;
  std::optional<std::string> data = files->getFileData(fullPath);
  if (!data || data->size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  // One byte more than the data: a terminator, so the buffer also reads as text.
  auto* buffer = static_cast<char*>(_malloc(data->size() + 1));
  if (!buffer) return nullptr;
  std::memcpy(buffer, data->data(), data->size());
  buffer[data->size()] = '\0';
  if (length) *length = static_cast<int>(data->size());
  return buffer;
}

}  // namespace zf
