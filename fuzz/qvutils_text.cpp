// Texts that layouts and catalogues carry into QVUtils: points, integer lists, file names with
// suffixes. The input is split at the first newline into a text and a suffix.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/QVUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t newline = input.find('\n');
  std::string text = input.substr(0, newline);
  std::string suffix = newline == std::string::npos ? "_s" : input.substr(newline + 1);

  float x = 0, y = 0;
  QVUtils::parsePositionString(text, x, y);
  QVUtils::parsePositionCString(text.c_str(), x, y);
  std::vector<int> numbers;
  QVUtils::parseIntString(text, numbers);
  std::string removed = QVUtils::removeFileSuffix(text, suffix);
  std::string added = QVUtils::addFileSuffix(text, suffix, "1");
  if (removed.size() > text.size() || added.size() > text.size() + suffix.size() + 1) std::abort();
  QVUtils::getFileName(text);
  QVUtils::getFilePath(text);
  QVUtils::replace(text, suffix, "x");
  return 0;
}
