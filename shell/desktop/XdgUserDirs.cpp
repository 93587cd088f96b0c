/*
 * Finds a user folder by trying three sources in order: an absolute path in the environment, the
 * matching line of user-dirs.dirs, and the fallback name under home. find() reads the file,
 * parse() picks the line and unquote() strips its shell quoting; an empty string tells the caller
 * that nothing usable was found.
 */
#include "XdgUserDirs.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace mibbo::desktop {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A file that can't be opened reads as empty text, so find() goes on to the fallback.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string XdgUserDirs::find(const std::string& key, const std::string& home, const std::string& fallback) {
  if (std::string value = environment(key.c_str()); !value.empty() && value[0] == '/') return value;
  const std::string config = environment("XDG_CONFIG_HOME").empty() ? home + "/.config" : environment("XDG_CONFIG_HOME");
  std::string found = parse(readFile(config + "/user-dirs.dirs"), key, home);
  return found.empty() ? home + "/" + fallback : found;
}

std::string XdgUserDirs::parse(const std::string& content, const std::string& key, const std::string& home) {
  std::istringstream lines(content);
  for (std::string line; std::getline(lines, line);) {
    if (line.compare(0, key.size() + 1, key + "=") != 0) continue;  // comments and other keys
    const std::string value = unquote(line.substr(key.size() + 1));
    // substr(5) drops "$HOME" and keeps the slash: "$HOME/Bilder" with home "/home/me" gives
    // "/home/me/Bilder".
    if (value.starts_with("$HOME/") || value == "$HOME") return home + value.substr(5);
    if (value.starts_with("/")) return value;
    return "";  // relative or unquoted: not a folder we can trust
  }
  return "";
}

std::string XdgUserDirs::unquote(const std::string& value) {
  if (value.size() < 2 || value.front() != '"') return "";
  std::string out;
  for (std::size_t i = 1; i < value.size(); ++i) {
    // Only blanks may follow the closing quote; accepting \r lets files with Windows line ends
    // pass.
    if (value[i] == '"') return value.find_first_not_of(" \t\r", i + 1) == std::string::npos ? out : "";
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    out += value[i];
  }
  return "";  // no closing quote
}

}  // namespace mibbo::desktop
