// Any user-dirs.dirs text yields no folder or an absolute one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/desktop/XdgUserDirs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  const std::string folder = mibbo::desktop::XdgUserDirs::parse(content, "XDG_PICTURES_DIR", "/home/kid");
  if (!folder.empty() && folder[0] != '/') std::abort();
  return 0;
}
