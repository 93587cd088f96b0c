#include "engine/skeleton/TextFile.h"

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace engine::skeleton {

bool readTextFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    MB_LOGW("skeleton", "cannot read %s", path.c_str());
    return false;
  }
  std::ostringstream content;
  content << file.rdbuf();
  text = content.str();
  return true;
}

std::string directoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace engine::skeleton
