#pragma once

#include <string>

namespace engine::skeleton {

// Reads a whole resource file (a name under the resource root, or a path) into `text`; false
// (and a log line) when it cannot be read.
bool readTextFile(const std::string& path, std::string& text);

// "a/b/c.atlas" -> "a/b/"; "c.atlas" -> "".
std::string directoryOf(const std::string& path);

}  // namespace engine::skeleton
