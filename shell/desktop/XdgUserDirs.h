#pragma once

#include <string>

namespace mibbo::desktop {

// The user's special folders (pictures, documents) as the desktop names them: the environment
// variable, else the line of xdg-user-dirs' user-dirs.dirs, else a folder under the home folder.
class XdgUserDirs {
 public:
  // key is the variable's name, e.g. "XDG_PICTURES_DIR"; fallback a name under home ("Pictures").
  static std::string find(const std::string& key, const std::string& home, const std::string& fallback);
  // The folder that key names in the text of a user-dirs.dirs file (KEY="$HOME/Bilder" or
  // KEY="/absolute/path", shell-quoted); "" when the key is missing or its line is malformed.
  static std::string parse(const std::string& content, const std::string& key, const std::string& home);

 private:
  static std::string unquote(const std::string& value);  // "" when not one quoted word
};

}  // namespace mibbo::desktop
