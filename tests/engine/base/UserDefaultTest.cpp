/*
 * Checks that UserDefault keeps settings in its SQLite store through reopening, damage, locks held
 * by other connections and killed processes. Each test points the writable path at its own folder,
 * and the store is one shared instance that must be destroyed before its file is replaced or the
 * process forks. Reopening is how the tests tell what reached the disk from what the live
 * connection shows. Some tests use a second connection as an outside observer or to hold a lock,
 * and the last ones kill child processes in the middle of writing and inspect the file from the
 * parent.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <random>

#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "support/LogCapture.h"
#include "support/StoreLock.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

using mibbo::testing::LogCapture;
using mibbo::testing::TemporaryFolder;

class UserDefaultTest : public ::testing::Test {
 protected:
  // The old instance goes first, so the next getInstance opens its store in this test's folder and
  // not at an earlier path.
  void SetUp() override {
    UserDefault::destroyInstance();
    FileUtils::getInstance()->setWritablePath(folder.path());
  }
  // Runs before the fixture's members are destroyed, so the store is closed while its folder still
  // exists. The busy timeout is static and outlives the instance, so the tests that shorten it
  // rely on the reset here.
  void TearDown() override {
    UserDefault::destroyInstance();
    UserDefault::setBusyTimeoutMilliseconds(1000);
  }
  // Destroys the instance, so pointers fetched earlier are dangling afterwards; callers must use
  // the returned one or ask getInstance again.
  UserDefault* reopen() {
    UserDefault::destroyInstance();
    return UserDefault::getInstance();
  }
  std::string storePath() const { return folder.file(UserDefault::fileName()); }
  // A key as another connection sees it.
  int peekFromOutside(const char* key) const {
    sqlite3* other = nullptr;
    sqlite3_open(storePath().c_str(), &other);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(other, "SELECT value FROM settings WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_TRANSIENT);
    // A missing row also gives 0, so callers should look for values other than 0.
    int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one open.
    sqlite3_finalize(statement);
    sqlite3_close(other);
    return value;
  }

  TemporaryFolder folder;
  LogCapture log;
};

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefault) {
  auto* store = UserDefault::getInstance();
  EXPECT_EQ(store->getIntegerForKey("level", 1), 1);
  EXPECT_EQ(store->getIntegerForKey("nextLevel", -1), -1);
  EXPECT_TRUE(store->getBoolForKey("isFirstRunAfterInstall", true));
  EXPECT_EQ(store->getStringForKey("weather", "clear"), "clear");
  EXPECT_FLOAT_EQ(store->getFloatForKey("volume", 0.5f), 0.5f);
  EXPECT_EQ(store->filePath(), storePath());
}

TEST_F(UserDefaultTest, ValuesAreVisibleAtOnceAndSurviveAReopen) {
  auto* store = UserDefault::getInstance();
  store->setIntegerForKey("heartNum", -3);
  store->setIntegerForKey("level", 2);
  store->setIntegerForKey("level", 6);
  store->setBoolForKey("isShowEx", true);
  store->setBoolForKey("isGetAward", false);
  store->setStringForKey("codeNum", "zaffo-0301-0042");
  store->setStringForKey("empty", "");
  // Quotes and SQL inside a value must be stored as plain text and not end or extend the
  // statement.
  store->setStringForKey("unicode", "caf\xc3\xa9 \"quoted\" 'x'; DROP TABLE settings;");
  store->setFloatForKey("volume", 0.25f);
  EXPECT_EQ(store->getIntegerForKey("level", 1), 6);
  // The first pass reads through the connection that made the sets, the second through a new one
  // that can only see what was stored.
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "after reopening" : "before reopening");
    UserDefault* current = reopened ? reopen() : store;
    EXPECT_EQ(current->getIntegerForKey("heartNum", 0), -3);
    EXPECT_EQ(current->getIntegerForKey("level", 1), 6);
    EXPECT_TRUE(current->getBoolForKey("isShowEx", false));
    EXPECT_FALSE(current->getBoolForKey("isGetAward", true));
    EXPECT_EQ(current->getStringForKey("codeNum", ""), "zaffo-0301-0042");
    // A stored empty string is a value of its own and must not be replaced by the default, as an
    // absent key would be.
    EXPECT_EQ(current->getStringForKey("empty", "default"), "");
    EXPECT_EQ(current->getStringForKey("unicode", ""),
              "caf\xc3\xa9 \"quoted\" 'x'; DROP TABLE settings;");
    EXPECT_FLOAT_EQ(current->getFloatForKey("volume", 1.0f), 0.25f);
  }
}

TEST_F(UserDefaultTest, CorruptStoreIsMovedAsideAndStartsEmpty) {
  std::string garbage(8192, '\x5a');
  // The text is the start of SQLite's file signature, but the filler follows where the signature's
  // closing zero byte belongs, so the file is not a valid database.
  folder.write(UserDefault::fileName(), "SQLite format 3" + garbage);
  auto* store = UserDefault::getInstance();
  EXPECT_EQ(store->getIntegerForKey("level", 1), 1);
  EXPECT_TRUE(log.has(LogId::StoreCorrupt));
  // The damaged bytes are kept unchanged under the new name, not deleted.
  EXPECT_EQ(folder.read(UserDefault::fileName() + ".corrupt"), "SQLite format 3" + garbage);
  store->setIntegerForKey("level", 3);
  EXPECT_EQ(reopen()->getIntegerForKey("level", 1), 3);
}

// Damage after a good opening: the copy that opening kept comes back in its place.
TEST_F(UserDefaultTest, DamagedStoreRecoversTheLastGoodCopy) {
  UserDefault::getInstance()->setIntegerForKey("level", 4);
  reopen()->setIntegerForKey("heartNum", 9);  // this opening keeps level 4, heartNum not yet
  UserDefault::destroyInstance();
  // Two kinds of damage: a file overwritten throughout, and one cut to its first 100 bytes, which
  // is the size of SQLite's header, so the header is intact but the pages are gone.
  for (const std::string& damage : {std::string("SQLite format 3") + std::string(8192, '\x5a'),
                                    folder.read(UserDefault::fileName()).substr(0, 100)}) {
    SCOPED_TRACE(damage.size());
    // A write-ahead log left from the sound store must not be applied to the damaged file. If
    // there is none, remove fails and the result is ignored.
    std::remove((storePath() + "-wal").c_str());
    folder.write(UserDefault::fileName(), damage);
    auto* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("level", 1), 4);
    EXPECT_TRUE(log.has(LogId::StoreRecovered));
    UserDefault::destroyInstance();
  }
  // With the backup unusable as well, the store starts empty, so "level" gives its default 1 and
  // not the earlier 4.
  folder.write(UserDefault::backupName(), "not a database");
  folder.write(UserDefault::fileName(), "SQLite format 3" + std::string(8192, '\x5a'));
  EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("level", 1), 1);
  EXPECT_TRUE(log.has(LogId::StoreNotRecovered));
}

TEST_F(UserDefaultTest, ATransactionLandsWholeOrNotAtAll) {
  auto* store = UserDefault::getInstance();
  store->setIntegerForKey("a", 1);
  {
    UserDefault::Transaction transaction;
    store->setIntegerForKey("a", 2);
    store->setStringForKey("b", "two");
    EXPECT_EQ(store->getIntegerForKey("a", 0), 2) << "the transaction reads its own sets";
  }  // no commit: rolled back
  EXPECT_EQ(reopen()->getIntegerForKey("a", 0), 1);
  // The reopen above destroyed the instance this pointer referred to, so it is fetched again
  // before use.
  store = UserDefault::getInstance();
  EXPECT_EQ(store->getStringForKey("b", "none"), "none");
  {
    UserDefault::Transaction outer;
    store->setIntegerForKey("a", 3);
    {
      UserDefault::Transaction inner;
      store->setStringForKey("b", "three");
      // The inner commit reports success, yet its value lands only with the outer commit, as the
      // outside read of "a" below shows: still 1, not 3.
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(peekFromOutside("a"), 1) << "nothing lands before the outer commit";
    EXPECT_TRUE(outer.commit());
  }
  EXPECT_EQ(reopen()->getIntegerForKey("a", 0), 3);
  EXPECT_EQ(UserDefault::getInstance()->getStringForKey("b", ""), "three");
  {
    UserDefault::Transaction outer;
    UserDefault::getInstance()->setIntegerForKey("a", 4);
    { UserDefault::Transaction inner; }  // an inner one given up spoils the whole
    EXPECT_FALSE(outer.commit());
  }
  EXPECT_EQ(reopen()->getIntegerForKey("a", 0), 3);
}

TEST_F(UserDefaultTest, ASetThatFailsInATransactionFailsItsCommit) {
  UserDefault::getInstance()->setIntegerForKey("a", 1);
  // Set before the reopen so the new connection starts with the short wait; the blocked write then
  // gives up quickly.
  UserDefault::setBusyTimeoutMilliseconds(20);
  auto* store = reopen();
  mibbo::testing::StoreLock lock(storePath());
  ASSERT_TRUE(lock.isLocked());
  {
    UserDefault::Transaction transaction;
    // The set returns nothing, so the failed commit below is how the caller learns that it did not
    // take.
    store->setIntegerForKey("a", 2);
    EXPECT_FALSE(transaction.commit());
  }
  // The lock is released before the reopen, so the final read shows the stored value and is not
  // disturbed by the lock.
  lock.release();
  EXPECT_EQ(reopen()->getIntegerForKey("a", 0), 1);
}

// A kill before any set or before the commit leaves the transaction's keys as they were.
TEST_F(UserDefaultTest, AKilledTransactionLeavesTheStateOfBefore) {
  UserDefault::getInstance()->setIntegerForKey("a", 1);
  // An SQLite connection must not be carried across a fork, so the parent closes its own before
  // the child of EXPECT_EXIT starts.
  UserDefault::destroyInstance();
  // The child dies at the first, second or third call of the step hook. If the hook were called
  // fewer times than that, the child would reach _exit(1) and the expected exit code 0 would not
  // come.
  for (int stop = 1; stop <= 3; ++stop) {
    SCOPED_TRACE(stop);
    EXPECT_EXIT(
        {
          int steps = 0;
          UserDefault::setStepHook([&](const char*) {
            // _exit ends the process without running destructors, so the transaction gets no
            // chance to roll back and recovery is left to the next opening.
            if (++steps == stop) _exit(0);
          });
          UserDefault::Transaction transaction;
          UserDefault::getInstance()->setIntegerForKey("a", 2);
          UserDefault::getInstance()->setIntegerForKey("b", 2);
          transaction.commit();
          _exit(1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("a", 0), 1);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("b", 0), 0);
    UserDefault::destroyInstance();
  }
}

TEST_F(UserDefaultTest, LockedStoreKeepsTheLastCommitAndRecoversWhenReleased) {
  UserDefault::getInstance()->setIntegerForKey("level", 4);
  UserDefault::setBusyTimeoutMilliseconds(20);
  auto* store = reopen();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(storePath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->setIntegerForKey("level", 5);
  EXPECT_TRUE(log.has(LogId::StoreWriteFailed, "set \"level\" failed: database is locked"));
  // The failed set leaves no trace in later reads: the live connection still answers 4, not 5.
  EXPECT_EQ(store->getIntegerForKey("level", 1), 4);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store->setIntegerForKey("level", 5);
  EXPECT_EQ(reopen()->getIntegerForKey("level", 1), 5);
  // A locked store must not be mistaken for a corrupt one and moved aside.
  EXPECT_FALSE(folder.exists(UserDefault::fileName() + ".corrupt"));
}

// The variable sets how many kill rounds run, 1000 if it is unset. Text that is not a number gives
// 0 rounds, and then the final check for a generation above 0 fails.
int crashIterations() {
  const char* value = std::getenv("MIBBO_CRASH_ITERATIONS");
  return value ? std::atoi(value) : 1000;
}

// Writes generation after generation, reporting each one after its set has returned.
[[noreturn]] void writeGenerations(int first, int report) {
  auto* store = UserDefault::getInstance();
  for (int generation = first;; ++generation) {
    store->setIntegerForKey("generation", generation);
    // The report follows the set, so every number in the pipe belongs to a set that has returned.
    // A write this small goes into a pipe whole, so the reader does not meet half a number.
    if (write(report, &generation, sizeof generation) != sizeof generation) _exit(1);
  }
}

// Kills the writer at a random moment; answers the last generation it reported.
int runAndKillWriter(int confirmed, std::mt19937& random) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    // Does not return, so the child cannot run on into the parent's part below.
    writeGenerations(confirmed + 1, fds[1]);
  }
  // The parent's copy of the write end must be closed, or the read loop would not see the end of
  // the pipe after the child dies.
  close(fds[1]);
  usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
  kill(child, SIGKILL);
  // Reports written before the kill stay in the pipe and are read now. If there are none, the
  // answer remains the generation passed in.
  int reported = confirmed, next = 0;
  while (read(fds[0], &next, sizeof next) == sizeof next) reported = next;
  close(fds[0]);
  // Reaps the child, so it is gone, along with its file locks, before the caller opens the store.
  waitpid(child, nullptr, 0);
  return reported;
}

TEST_F(UserDefaultTest, KilledWriterLeavesTheLastOrTheNextGeneration) {
  UserDefault::destroyInstance();  // the children open their own connection
  // The fixed seed repeats the same delays in each run, but where a kill lands still depends on
  // scheduling.
  std::mt19937 random(20200101);
  int confirmed = 0;
  for (int i = 0, n = crashIterations(); i < n; ++i) {
    int reported = runAndKillWriter(confirmed, random);
    auto* store = UserDefault::getInstance();
    int stored = store->getIntegerForKey("generation", 0);
    UserDefault::destroyInstance();
    // A kill between the set and its report leaves the store one ahead: reported 41 with 42 stored
    // is fine. A stored 40 would be a lost write, and 43 cannot follow from a last report of 41.
    ASSERT_TRUE(stored == reported || stored == reported + 1)
        << "iteration " << i << ": reported " << reported << ", stored " << stored;
    // Takes the stored number, not the reported one, so the next child starts at a generation the
    // store does not hold yet.
    confirmed = stored;
  }
  EXPECT_FALSE(folder.exists(UserDefault::fileName() + ".corrupt"));
  EXPECT_GT(confirmed, 0);
  RecordProperty("generations", confirmed);
}

}  // namespace
}  // namespace engine
