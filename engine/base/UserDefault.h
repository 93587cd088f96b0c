#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The saved-settings store: one SQLite database, "UserDefault.sqlite" in the writable folder, in
// write-ahead-log mode with synchronous=FULL so that a crash or kill in the middle of a write
// leaves the last committed state. Outside a Transaction every set commits at once, so a value set
// is saved before the call returns and `flush` has nothing left to do. A store locked by another
// process (after the busy timeout) keeps a set from landing and logs it; reads still see the last
// commit. Each opening that finds the store sound copies it to "UserDefault.sqlite.backup"; a
// corrupt store is moved aside as "UserDefault.sqlite.corrupt" and the store starts again from
// that last good copy (or empty without one). Failures only log; nothing throws or crashes.
class UserDefault {
 public:
  // Several sets that land together or not at all: while the object lives, this thread's sets
  // and gets on the store go into one SQLite transaction (other threads wait); commit() makes
  // them durable, destruction without it rolls them back. Inside another Transaction it joins the
  // outer one, which alone commits. A set that fails makes the commit fail.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool commit();  // true when everything set has landed (an inner one: when nothing failed yet)

   private:
    UserDefault& store_;
    std::unique_lock<std::recursive_mutex> lock_;
    bool done_ = false;
  };

  static UserDefault* getInstance();
  static void destroyInstance();  // closes the file; the next getInstance opens it again

  int getIntegerForKey(const std::string& key, int defaultValue = 0);
  void setIntegerForKey(const std::string& key, int value);
  bool getBoolForKey(const std::string& key, bool defaultValue = false);
  void setBoolForKey(const std::string& key, bool value);
  float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
  void setFloatForKey(const std::string& key, float value);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
  void setStringForKey(const std::string& key, const std::string& value);
  void flush();
  // Removes every key in one transaction: afterwards the store reads as a new one.
  void clear();

  static std::string fileName() { return "UserDefault.sqlite"; }
  const std::string& filePath() const { return path_; }
  // How long a read or write waits for another process's lock before giving up.
  static void setBusyTimeoutMilliseconds(int milliseconds);
  static std::string backupName() { return fileName() + ".backup"; }

  // Test seam: called before every write and every commit, with "set" or "commit".
  using StepHook = std::function<void(const char* step)>;
  static void setStepHook(StepHook hook);

  UserDefault(const UserDefault&) = delete;
  UserDefault& operator=(const UserDefault&) = delete;

 private:
  explicit UserDefault(std::string path);
  ~UserDefault();

  using Stored = std::variant<std::int64_t, double, std::string>;
  bool ensureOpen();
  int open();
  void close();
  void setAside();
  std::string backupPath() const;
  bool restoreBackup();
  void writeBackup();
  bool execute(const char* sql, const char* operation);
  bool begin();
  bool finish(bool commit);
  template <typename Extract>
  bool read(const std::string& key, Extract extract);
  void write(const std::string& key, const Stored& value);
  bool succeeded(int result, const char* operation, const std::string& key);

  std::recursive_mutex mutex_;  // the bridge thread may restore volumes while the game reads settings
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  int transactionDepth_ = 0;
  bool transactionFailed_ = false;
};

}  // namespace engine
