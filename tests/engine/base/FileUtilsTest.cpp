/*
 * Checks how FileUtils turns names into paths, reads files and chooses its writable folder, using
 * real files in temporary folders. Each test gets a new FileUtils instance whose resource root is
 * the fixture's folder, and destroying it afterwards keeps added search paths and roots from
 * reaching the next test. Relative names go through the search paths and then the root, while
 * absolute paths skip that lookup. Some tests also change the working folder or the environment,
 * which belong to the whole process, and put them back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

using mibbo::testing::LogCapture;
using mibbo::testing::TemporaryFolder;

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files = FileUtils::getInstance();
    files->setResourceRoot(root.path());
  }
  void TearDown() override { FileUtils::destroyInstance(); }
  TemporaryFolder root;
  FileUtils* files = nullptr;
  LogCapture log;
};

TEST_F(FileUtilsTest, SearchPathsComeBeforeTheRootInTheOrderAdded) {
  root.write("hd/a.png", "hd");
  root.write("sd/a.png", "sd");
  root.write("sd/b.png", "sd");
  root.write("c.png", "root");
  files->addSearchPath("hd");
  // One path is added without a closing slash and one with it; both must join correctly with the
  // file name.
  files->addSearchPath("sd/");
  EXPECT_EQ(files->fullPathForFilename("a.png"), root.file("hd/a.png"));
  EXPECT_EQ(files->fullPathForFilename("b.png"), root.file("sd/b.png"));
  EXPECT_EQ(files->fullPathForFilename("c.png"), root.file("c.png"));
  EXPECT_EQ(files->getFileData("b.png"), "sd");
}

TEST_F(FileUtilsTest, AbsolutePathsAreUsedAsTheyAre) {
  TemporaryFolder elsewhere;
  std::string path = elsewhere.write("x.txt", "outside");
  EXPECT_EQ(files->fullPathForFilename(path), path);
  EXPECT_TRUE(files->isFileExist(path));
  EXPECT_EQ(files->getFileData(path), "outside");
  // An absolute path comes back unchanged even when no file is there, so a non-empty result does
  // not prove existence; isFileExist has to be asked.
  EXPECT_EQ(files->fullPathForFilename(elsewhere.file("none")), elsewhere.file("none"));
  EXPECT_FALSE(files->isFileExist(elsewhere.file("none")));
}

TEST_F(FileUtilsTest, ARelativeRootIsTakenFromTheWorkingFolderAndResolvedPathsResolveToThemselves) {
  root.write("game/a.json", "{}");
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(root.path());
  files->setResourceRoot(".");
  std::filesystem::current_path("/");  // the root stays where it was given
  std::string path = files->fullPathForFilename("game/a.json");
  EXPECT_EQ(std::filesystem::weakly_canonical(path),
            std::filesystem::weakly_canonical(root.file("game/a.json")));
  EXPECT_EQ(files->fullPathForFilename(path), path);
  EXPECT_EQ(files->getFileData(path), "{}");
  // The working folder is shared by every test in the process and must not stay at "/".
  std::filesystem::current_path(previous);
}

TEST_F(FileUtilsTest, MissingOrUnreadableNamesGiveNothingAndALogLine) {
  root.write("folder/inside.txt", "x");
  for (std::string name : {"missing.png", "", "folder"}) {
    SCOPED_TRACE(name);
    log.clear();
    EXPECT_EQ(files->fullPathForFilename(name), "");
    EXPECT_FALSE(files->isFileExist(name));
    EXPECT_FALSE(files->getFileData(name).has_value());
    EXPECT_FALSE(files->getFileBytes(name).has_value());
    EXPECT_TRUE(log.has(LogId::FileNotFound, "\"" + name + "\""));
  }
  // An absolute folder path passes the lookup unchanged, so here the refusal has to come from the
  // read itself.
  EXPECT_FALSE(files->getFileData(root.file("folder")).has_value());
}

TEST_F(FileUtilsTest, ReadsWholeBinaryFiles) {
  // The explicit length 8 is needed because the bytes contain a zero, where a plain C string would
  // end after four characters.
  std::string bytes("\x89PNG\0\r\n\xff", 8);
  bytes += std::string(200000, 'z');
  root.write("big.bin", bytes);
  auto read = files->getFileBytes("big.bin");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(std::string(read->begin(), read->end()), bytes);
  root.write("empty.txt", "");
  // An empty file gives an empty string, not the missing value that stands for a failed read.
  EXPECT_EQ(files->getFileData("empty.txt"), "");
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnDemandAndEndsWithASlash) {
  TemporaryFolder data;
  files->setWritablePath(data.file("deep/writable"));
  EXPECT_EQ(files->getWritablePath(), data.file("deep/writable/"));
  EXPECT_TRUE(data.exists("deep/writable"));
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgDataHome) {
  // SetUp has already made an instance, so it is dropped to let the next one be created with the
  // changed variable in place.
  FileUtils::destroyInstance();
  TemporaryFolder data;
  const char* saved = std::getenv("XDG_DATA_HOME");
  // The text is copied before setenv, which may invalidate the pointer from getenv. Afterwards the
  // pointer serves only to tell an unset variable from an empty one.
  std::string previous = saved ? saved : "";
  setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), data.path() + "MibboHospital/");
  if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
