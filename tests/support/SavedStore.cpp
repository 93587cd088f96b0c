/*
 * Opens the settings database read-only and copies its rows into a map. A file that cannot be
 * opened gives an empty map, and a null value becomes empty text.
 */
#include "support/SavedStore.h"

#include <sqlite3.h>

#include "engine/base/UserDefault.h"

namespace mibbo::testing {

std::map<std::string, std::string> savedKeys() {
  std::map<std::string, std::string> keys;
  sqlite3* db = nullptr;
  const std::string& path = engine::UserDefault::getInstance()->filePath();
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "SELECT key, value FROM settings",
        [](void* out, int, char** values, char**) {
          (*static_cast<std::map<std::string, std::string>*>(out))[values[0]] = values[1] ? values[1] : "";
          return 0;
        },
        &keys, nullptr);
  }
  // Called after a failed open as well, because SQLite normally hands out a handle even then.
  sqlite3_close(db);
  return keys;
}

}  // namespace mibbo::testing
