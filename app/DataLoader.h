#pragma once

#include <json/value.h>

// Reads the JSON catalogues of the resource tree.
class DataLoader {
 public:
  // Reads the whole file (a resource name) and parses it into value, comments not collected.
  // A missing file or text that is not JSON logs, leaves value null and answers false.
  static bool readData(const char* path, Json::Value& value);
};
