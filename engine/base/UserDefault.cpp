#include "engine/base/UserDefault.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "UserDefault";
UserDefault* instance = nullptr;
int busyTimeout = 1000;
UserDefault::StepHook stepHook;

void step(const char* name) {
  if (stepHook) stepHook(name);
}

// Runs on each open, so the table is created only if absent. The value column has no declared
// type, so SQLite keeps an integer, a real or a text just as it was bound.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";

bool isCorruption(int result) {
  // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
  // and 779 & 0xff is 11, SQLITE_CORRUPT.
  int primary = result & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs "PRAGMA quick_check"; SQLITE_CORRUPT unless the one answer is "ok".
int quickCheck(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
  if (result == SQLITE_OK) {
    result = sqlite3_step(statement);
    if (result == SQLITE_ROW) {
      // The text belongs to the statement, so it must be compared before the finalize below.
      auto answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      result = answer && std::string(answer) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }
  }
  sqlite3_finalize(statement);
  return result;
}

// Copies the whole database from into to; SQLITE_OK or the failure.
int copyDatabase(sqlite3* from, sqlite3* to) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) return sqlite3_errcode(to);
  int result = sqlite3_backup_step(backup, -1);
  int finished = sqlite3_backup_finish(backup);
  return result == SQLITE_DONE ? finished : result;
}

// Copies the database at from (checked first when asked) into a database file at to.
int copyDatabaseFile(sqlite3* from, const std::string& to) {
  sqlite3* target = nullptr;
  int result = sqlite3_open_v2(to.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
  if (result == SQLITE_OK) result = copyDatabase(from, target);
  sqlite3_close_v2(target);
  return result;
}

// The column as an int: a larger number (integer or real) is held at the nearest bound, a text
// or a NaN counts as 0.
int integerOf(sqlite3_stmt* statement) {
  if (sqlite3_column_type(statement, 0) == SQLITE_FLOAT) {
    const double real = sqlite3_column_double(statement, 0);
    if (!(real == real)) return 0;
    return real <= INT_MIN ? INT_MIN : real >= INT_MAX ? INT_MAX : static_cast<int>(real);
  }
  const std::int64_t integer = sqlite3_column_int64(statement, 0);
  return integer < INT_MIN ? INT_MIN : integer > INT_MAX ? INT_MAX : static_cast<int>(integer);
}

}  // namespace

UserDefault::Transaction::Transaction()
    : store_(*UserDefault::getInstance()), lock_(store_.mutex_) {
  store_.begin();
}

UserDefault::Transaction::~Transaction() {
  if (!done_) store_.finish(false);
}

bool UserDefault::Transaction::commit() {
  if (done_) return false;
  done_ = true;
  return store_.finish(true);
}

void UserDefault::setStepHook(StepHook hook) { stepHook = std::move(hook); }

UserDefault* UserDefault::getInstance() {
  if (!instance) instance = new UserDefault(FileUtils::getInstance()->getWritablePath() + fileName());
  return instance;
}

void UserDefault::destroyInstance() {
  delete instance;
  instance = nullptr;
}

// The value is read in `open`, so a change applies to connections opened later, not to the current
// one.
void UserDefault::setBusyTimeoutMilliseconds(int milliseconds) { busyTimeout = milliseconds; }

UserDefault::UserDefault(std::string path) : path_(std::move(path)) {}

UserDefault::~UserDefault() { close(); }

// Opens on first use and again after a failure, so a store that was locked at start-up works once
// the lock is gone.
// Inside a transaction a store closed by a failure stays closed: sets must not land one by one.
bool UserDefault::ensureOpen() {
  if (db_) return true;
  if (transactionDepth_ > 0) return false;
  int result = open();
  if (isCorruption(result)) {
    MB_ERROR(kTag, StoreCorrupt, path_.c_str(), sqlite3_errstr(result));
    close();
    setAside();
    result = open();
  }
  if (result == SQLITE_OK) {
    writeBackup();
    return true;
  }
  MB_LOGE(kTag, "cannot open %s: %s", path_.c_str(), sqlite3_errstr(result));
  close();
  return false;
}

int UserDefault::open() {
  // SQLite usually hands back a handle even when opening fails, so after an error the caller must
  // still call `close`.
  int result = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
  if (result != SQLITE_OK) return result;
  sqlite3_extended_result_codes(db_, 1);
  // Set before the schema runs, so that those statements already wait for another process's lock.
  sqlite3_busy_timeout(db_, busyTimeout);
  if ((result = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return result;
  if ((result = quickCheck(db_)) != SQLITE_OK) return result;
  result = sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &select_,
                              nullptr);
  if (result != SQLITE_OK) return result;
  return sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1,
                            &upsert_, nullptr);
}

void UserDefault::close() {
  // Statements go before their connection. All three calls accept null, so this also works on a
  // half-opened store or a second time.
  sqlite3_finalize(select_);
  sqlite3_finalize(upsert_);
  sqlite3_close_v2(db_);
  select_ = upsert_ = nullptr;
  db_ = nullptr;
}

// Keeps the broken file (and its log) for inspection instead of deleting the player's data; the
// shared-memory index is only a cache of the log. The last good copy takes its place.
void UserDefault::setAside() {
  std::rename(path_.c_str(), (path_ + ".corrupt").c_str());
  std::rename((path_ + "-wal").c_str(), (path_ + ".corrupt-wal").c_str());
  std::remove((path_ + "-shm").c_str());
  if (restoreBackup()) MB_WARN(kTag, StoreRecovered, path_.c_str());
  else MB_ERROR(kTag, StoreNotRecovered, path_.c_str());
}

std::string UserDefault::backupPath() const {
  return path_.substr(0, path_.size() - fileName().size()) + backupName();
}

// The backup, when it is sound, copied to the store's place.
bool UserDefault::restoreBackup() {
  sqlite3* backup = nullptr;
  int result = sqlite3_open_v2(backupPath().c_str(), &backup, SQLITE_OPEN_READONLY, nullptr);
  if (result == SQLITE_OK) result = quickCheck(backup);
  if (result == SQLITE_OK) result = copyDatabaseFile(backup, path_);
  sqlite3_close_v2(backup);
  if (result == SQLITE_OK) return true;
  std::remove(path_.c_str());
  return false;
}

// A copy of the sound store beside it, replaced whole: written to a temporary file, then renamed.
void UserDefault::writeBackup() {
  const std::string backup = backupPath(), temporary = backup + ".tmp";
  std::remove(temporary.c_str());
  int result = copyDatabaseFile(db_, temporary);
  if (result == SQLITE_OK && std::rename(temporary.c_str(), backup.c_str()) == 0) return;
  MB_LOGW(kTag, "cannot keep a copy of %s: %s", path_.c_str(), sqlite3_errstr(result));
  std::remove(temporary.c_str());
}

bool UserDefault::execute(const char* sql, const char* operation) {
  return succeeded(db_ ? sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) : SQLITE_MISUSE,
                   operation, "");
}

bool UserDefault::begin() {
  if (transactionDepth_ > 0) {
    ++transactionDepth_;
    return !transactionFailed_;
  }
  transactionFailed_ = !ensureOpen() || !execute("BEGIN IMMEDIATE", "begin");
  ++transactionDepth_;
  return !transactionFailed_;
}

// The outermost end commits (or rolls back); an inner one only records a rollback.
bool UserDefault::finish(bool commit) {
  if (!commit) transactionFailed_ = true;
  if (--transactionDepth_ > 0) return !transactionFailed_;
  if (!db_) return false;
  if (!transactionFailed_) {
    step("commit");
    if (execute("COMMIT", "commit")) return true;
  }
  execute("ROLLBACK", "rollback");
  return false;
}

// Logs a failed step; a store found corrupt is closed and set aside on the next access.
bool UserDefault::succeeded(int result, const char* operation, const std::string& key) {
  if (result == SQLITE_OK || result == SQLITE_DONE || result == SQLITE_ROW) return true;
  MB_ERROR(kTag, StoreWriteFailed, operation, key.c_str(), sqlite3_errstr(result));
  if (transactionDepth_ > 0) transactionFailed_ = true;
  if (isCorruption(result)) {
    close();
    setAside();
  }
  return false;
}

template <typename Extract>
bool UserDefault::read(const std::string& key, Extract extract) {
  std::lock_guard lock(mutex_);
  if (!ensureOpen()) return false;
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int result = sqlite3_step(select_);
  bool found = result == SQLITE_ROW;
  // Column values are valid only until the statement is reset, so the extractor must copy what it
  // needs here.
  if (found) extract(select_);
  sqlite3_reset(select_);
  // Comes after the reset because on corruption `succeeded` closes the store, which finalizes the
  // statement.
  return succeeded(result, "get", key) && found;
}

void UserDefault::write(const std::string& key, const Stored& value) {
  std::lock_guard lock(mutex_);
  step("set");
  if (!ensureOpen()) {
    if (transactionDepth_ > 0) transactionFailed_ = true;
    return;
  }
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* integer = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(upsert_, 2, *integer);
  if (auto* real = std::get_if<double>(&value)) sqlite3_bind_double(upsert_, 2, *real);
  if (auto* text = std::get_if<std::string>(&value))
    sqlite3_bind_text(upsert_, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
  int result = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  succeeded(result, "set", key);
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
  int value = defaultValue;
  read(key, [&](sqlite3_stmt* s) { value = integerOf(s); });
  return value;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
  write(key, std::int64_t{value});
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
  bool value = defaultValue;
  read(key, [&](sqlite3_stmt* s) { value = sqlite3_column_int64(s, 0) != 0; });
  return value;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  write(key, std::int64_t{value ? 1 : 0});
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
  float value = defaultValue;
  // A float widens to double without loss when stored, so narrowing it here gives back the same
  // float.
  read(key, [&](sqlite3_stmt* s) { value = static_cast<float>(sqlite3_column_double(s, 0)); });
  return value;
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
  write(key, double{value});
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
  std::string value = defaultValue;
  read(key, [&](sqlite3_stmt* s) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The length is asked for after the text, so that it counts the bytes of the UTF-8 form just
    // fetched.
    value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
  });
  return value;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  write(key, value);
}

void UserDefault::clear() {
  std::lock_guard lock(mutex_);
  if (!ensureOpen()) return;
  succeeded(sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, nullptr), "clear", "*");
}

// Every set has already committed (and SQLite checkpoints its log on its own); a checkpoint here
// would triple the cost of the writers that flush after every set.
void UserDefault::flush() {}

}  // namespace engine
