// Strings, paths and folder listings.

#include "platform/QVUtils.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/ShellAction.h"
#include "platform/ShellBridge.h"

namespace {

// Builds and takes apart texts and paths, reads numbers out of texts and lists folders, without
// keeping state between calls. The copying forms of stringAddInt and replace copy their input and
// hand it to the in-place forms, and addFileSuffix starts from the result of removeFileSuffix.
// getFolderFiles chooses its source by the folder's prefix: folders under the app data path are
// read directly, others are asked of the shell. Both sources append to the caller's list, and
// ordering comes last.
constexpr const char* kAppDataPrefix = "/data/data/";

// Names answered by the shell, each followed by '|'; a final name without '|' is dropped.
void appendShellListing(const std::string& folder, const std::string& suffix,
                        std::vector<std::string>& list) {
  // The suffix goes to the shell with the folder and is not tested again here. An answer
  // "a.png|b.png|" appends folder/a.png and folder/b.png; an empty answer appends nothing.
  std::string answer =
      ShellBridge::current().actionReturnString(ShellAction::kListFolder, folder + "|" + suffix);
  std::size_t start = 0;
  for (std::size_t bar = answer.find('|'); bar != std::string::npos; bar = answer.find('|', start)) {
    list.push_back(folder + "/" + answer.substr(start, bar - start));
    start = bar + 1;
  }
}

void appendDirectoryListing(const std::string& folder, const std::string& suffix,
                            std::vector<std::string>& list) {
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be opened leaves the list as it was.
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    // The leading dot test drops "." and ".." as well as hidden files.
    if (name.empty() || name[0] == '.' || !QVUtils::endWith(name, suffix)) continue;
    std::string path = folder + "/" + name;
    struct stat info {};
    // stat follows links, so a link to a folder is left out too. An entry whose stat fails is
    // kept.
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    list.push_back(path);
  }
  closedir(dir);
}

}  // namespace

std::string QVUtils::stringAddInt(const std::string& prefix, int n, int width) {
  std::string text = prefix;
  stringAddInt(&text, n, width);
  return text;
}

void QVUtils::stringAddInt(std::string* text, int n, int width) {
  char digits[32];
  // The width counts a minus sign: -3 with width 3 gives "-03". At most 31 characters fit, and
  // snprintf cuts off the rest.
  std::snprintf(digits, sizeof digits, "%0*d", width, n);
  text->append(digits);
}

bool QVUtils::startWith(const std::string& text, const std::string& prefix) {
  return text.starts_with(prefix);
}

bool QVUtils::endWith(const std::string& text, const std::string& suffix) {
  return text.ends_with(suffix);
}

bool QVUtils::replace(std::string* text, const std::string& from, const std::string& to) {
  // An empty from is found at 0, so to is then inserted at the front and the answer is true.
  std::size_t at = text->find(from);
  if (at == std::string::npos) return false;
  text->replace(at, from.size(), to);
  return true;
}

std::string QVUtils::replace(const std::string& text, const std::string& from,
                             const std::string& to) {
  std::string result = text;
  replace(&result, from, to);
  return result;
}

std::string QVUtils::getFileName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string QVUtils::getFilePath(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Cuts from the last occurrence of suffix up to the last dot. For "img/a_12.png" and "_", at is 5
// and dot is 8, so three characters go and "img/a.png" remains. A path without a dot or without
// the suffix comes back unchanged.
std::string QVUtils::removeFileSuffix(const std::string& path, const std::string& suffix) {
  std::size_t at = path.rfind(suffix);
  std::size_t dot = path.rfind('.');
  std::size_t slash = path.rfind('/');
  if (at == std::string::npos || dot == std::string::npos) return path;
  if (slash != std::string::npos && at <= slash) return path;  // only in the folder part
  std::string result = path;
  // Text between the suffix and the extension goes too.
  result.erase(at, dot > at ? dot - at : std::string::npos);
  return result;
}

std::string QVUtils::addFileSuffix(const std::string& path, const std::string& suffix,
                                   const std::string& extra) {
  // Removing first keeps repeated calls from piling up: "img/a_12.png" with "_" and "3" becomes
  // "img/a_3.png". A result without a dot gets nothing inserted.
  std::string result = removeFileSuffix(path, suffix);
  std::size_t dot = result.rfind('.');
  if (dot != std::string::npos) result.insert(dot, suffix + extra);
  return result;
}

std::string QVUtils::addFileSuffix(const std::string& path, const std::string& suffix, int extra) {
  return addFileSuffix(path, suffix, std::to_string(extra));
}

void QVUtils::parsePositionCString(const char* text, float& x, float& y) {
  if (text) parsePositionString(text, x, y);
}

void QVUtils::parsePositionString(const std::string& text, float& x, float& y) {
  std::size_t comma = text.find(',');
  if (comma == std::string::npos) return;
  // For "{12,34}" the comma is at 3, so first is "12" and second is "34}" until its last character
  // is dropped. Text that is not a number reads as 0.
  std::string first = text.substr(1, comma - 1);
  std::string second = text.substr(comma + 1);
  if (!second.empty()) second.pop_back();  // the closing brace
  x = static_cast<float>(std::strtod(first.c_str(), nullptr));
  y = static_cast<float>(std::strtod(second.c_str(), nullptr));
}

// Appends to list without clearing it. For "3,0,12" the commas at 1 and 3 end the first two
// fields, and the text after the last comma is pushed after the loop.
void QVUtils::parseIntString(const std::string& text, std::vector<int>& list) {
  if (text.empty()) return;
  std::size_t start = 0;
  // Each search starts two characters after the previous comma, so ",," yields no empty field.
  for (std::size_t comma = text.find(',', 1); comma != std::string::npos;
       comma = text.find(',', comma + 2)) {
    list.push_back(std::atoi(text.substr(start, comma - start).c_str()));
    start = comma + 1;
  }
  list.push_back(std::atoi(text.substr(start).c_str()));
}

void QVUtils::vectorToArray(const std::vector<std::string>& strings, const char** array) {
  // The pointers stay valid only while strings and its elements are neither changed nor destroyed.
  for (std::size_t i = 0; i < strings.size(); ++i) array[i] = strings[i].c_str();
}

void QVUtils::getFolderFiles(const std::string& folder, std::vector<std::string>& list,
                             const std::string& suffix, int order) {
  if (startWith(folder, kAppDataPrefix)) {
    appendDirectoryListing(folder, suffix, list);
  } else {
    appendShellListing(folder, suffix, list);
  }
  // Entries that were in the list before the call are reordered along with the new ones.
  if (order == 1) std::sort(list.begin(), list.end());
  if (order == 2) std::reverse(list.begin(), list.end());
}
