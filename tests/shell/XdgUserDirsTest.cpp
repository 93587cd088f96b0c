/*
 * Checks how a user folder is looked up: parse reads one entry from the text of a user-dirs file,
 * and find chooses between the environment, that file and a folder under the home.
 */
#include "shell/desktop/XdgUserDirs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/render/HeadlessGL.h"

namespace {

using mibbo::desktop::XdgUserDirs;

TEST(XdgUserDirsTest, ReadsTheFoldersOfUserDirsFiles) {
  struct Case { const char* content; const char* folder; };
  // A value counts only if it is quoted, closed and absolute, or starts with $HOME as a whole path
  // component, so $HOMEWORK is refused. Escaped quotes are unescaped, and blanks or a carriage
  // return after the closing quote are tolerated.
  const Case cases[] = {
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/kid/Bilder"},
      {"XDG_PICTURES_DIR=\"/media/photos\"", "/media/photos"},
      {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Photos\"  \r\n", "/home/kid/My \"Best\" Photos"},
      {"XDG_PICTURES_DIR=\"$HOME\"", "/home/kid"},
      {"#XDG_PICTURES_DIR=\"/commented\"\n", ""},
      {"XDG_PICTURES_DIR=relative/path", ""},
      {"XDG_PICTURES_DIR=\"relative\"", ""},
      {"XDG_PICTURES_DIR=\"$HOMEWORK\"", ""},
      {"XDG_PICTURES_DIR=\"/unclosed", ""},
      {"XDG_PICTURES_DIR=\"/a\" trailing", ""},
      {"XDG_PICTURES_DIRS=\"/other\"", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(XdgUserDirs::parse(c.content, "XDG_PICTURES_DIR", "/home/kid"), c.folder) << c.content;
  }
}

TEST(XdgUserDirsTest, TheEnvironmentComesFirstThenTheFileThenTheHomeFolder) {
  mibbo::testing::TempFolder folder;
  std::filesystem::create_directories(folder.file("config"));
  std::ofstream(folder.file("config/user-dirs.dirs")) << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // Points the lookup at the test's own file; the two unset calls are needed because a variable
  // from the caller's environment would win over it.
  setenv("XDG_CONFIG_HOME", folder.file("config").c_str(), 1);
  unsetenv("XDG_PICTURES_DIR");
  unsetenv("XDG_DOCUMENTS_DIR");
  EXPECT_EQ(XdgUserDirs::find("XDG_PICTURES_DIR", "/home/kid", "Pictures"), "/home/kid/Bilder");
  // The file has no documents entry, so the answer is the home plus the fallback name.
  EXPECT_EQ(XdgUserDirs::find("XDG_DOCUMENTS_DIR", "/home/kid", "Documents"), "/home/kid/Documents");
  setenv("XDG_PICTURES_DIR", "/srv/pictures", 1);
  EXPECT_EQ(XdgUserDirs::find("XDG_PICTURES_DIR", "/home/kid", "Pictures"), "/srv/pictures");
  // The environment belongs to the whole process, so later tests would still see these values.
  unsetenv("XDG_PICTURES_DIR");
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
