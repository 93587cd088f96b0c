/*
 * Makes chosen steps of AtomicFile::write fail and checks what is left on disk: the old content
 * when the failure comes at or before the rename, the new content when it comes after. The failure
 * hook is static state of AtomicFile, so the fixture clears it after each test; otherwise it would
 * reach later writes in the same process. Counting the folder's entries shows whether a temporary
 * file stayed behind, and the captured log shows which step was reported.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "engine/base/AtomicFile.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

using mibbo::testing::LogCapture;
using mibbo::testing::TemporaryFolder;
using Step = AtomicFile::Step;

class AtomicFileTest : public ::testing::Test {
 protected:
  void TearDown() override { AtomicFile::setFailureHook({}); }
  void failAt(Step failing, int error) {
    // The hook answers 0 to let a step go ahead, or an errno value to make that step fail with it.
    AtomicFile::setFailureHook([=](Step step) { return step == failing ? error : 0; });
  }
  TemporaryFolder folder;
  LogCapture log;
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNothingElse) {
  std::string path = folder.write("data.txt", "a much longer old content than the new one");
  ASSERT_TRUE(AtomicFile::write(path, "new"));
  EXPECT_EQ(folder.read("data.txt"), "new");
  EXPECT_EQ(folder.countEntries(), 1);
  ASSERT_TRUE(AtomicFile::write(folder.file("fresh.txt"), ""));
  EXPECT_TRUE(folder.exists("fresh.txt"));
}

// A failure at any step up to the rename keeps the old file whole, removes the temporary file
// and is reported with the step and the system's reason.
TEST_F(AtomicFileTest, FailureBeforeTheRenameKeepsTheOldContent) {
  struct Case { Step step; int error; const char* logged; };
  const Case cases[] = {
      {Step::Open, EACCES, "at open"},   {Step::Write, ENOSPC, "at write"},
      {Step::Sync, EIO, "at fsync"},     {Step::Close, EIO, "at close"},
      {Step::Rename, EXDEV, "at rename"}};
  std::string path = folder.write("roster.plist", "old content");
  for (const auto& c : cases) {
    SCOPED_TRACE(AtomicFile::stepName(c.step));
    // Without this, a message left by the previous case could satisfy the log checks below.
    log.clear();
    failAt(c.step, c.error);
    EXPECT_FALSE(AtomicFile::write(path, "new content"));
    EXPECT_EQ(folder.read("roster.plist"), "old content");
    EXPECT_EQ(folder.countEntries(), 1) << "temporary file left behind";
    EXPECT_TRUE(log.has(LogId::AtomicWriteFailed, c.logged));
    EXPECT_TRUE(log.has(LogId::AtomicWriteFailed, std::strerror(c.error)));
  }
}

TEST_F(AtomicFileTest, FolderSyncFailureComesAfterTheRenameAndIsStillReported) {
  std::string path = folder.write("roster.plist", "old");
  failAt(Step::SyncFolder, EIO);
  // The result is false although the new content is already in place, so false alone does not tell
  // a caller that the old file survived.
  EXPECT_FALSE(AtomicFile::write(path, "new"));
  EXPECT_EQ(folder.read("roster.plist"), "new");
  EXPECT_EQ(folder.countEntries(), 1);
  EXPECT_TRUE(log.has(LogId::AtomicWriteFailed, "folder fsync"));
}

TEST_F(AtomicFileTest, LeftoversOfKilledWritesAreRemovedAndNothingElse) {
  std::string path = folder.write("roster.plist", "current");
  folder.write("roster.plist.tmp.4242.0", "half writ");
  folder.write("roster.plist.tmp.4243.7", "");
  folder.write("other.plist.tmp.1.0", "another file's");
  folder.write("roster.plist.bak", "kept");
  EXPECT_EQ(AtomicFile::removeLeftovers(path), 2);
  // Five files were written and two removed. The other .tmp file belongs to a different target and
  // the .bak lacks the .tmp part, so both stay.
  EXPECT_EQ(folder.countEntries(), 3);
  EXPECT_EQ(folder.read("roster.plist"), "current");
  EXPECT_TRUE(folder.exists("other.plist.tmp.1.0"));
  EXPECT_EQ(AtomicFile::removeLeftovers(folder.file("missing/x")), 0);
}

TEST_F(AtomicFileTest, MissingFolderFailsWithoutCreatingIt) {
  EXPECT_FALSE(AtomicFile::write(folder.file("missing/file.txt"), "x"));
  EXPECT_FALSE(folder.exists("missing"));
  EXPECT_TRUE(log.has(LogId::AtomicWriteFailed, "at open"));
}

}  // namespace
}  // namespace engine
