#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where files are found and written. Resource names are plain relative paths looked up in the
// search paths (relative ones taken from the resource root), then in the root itself; absolute
// paths are used as they are. Main thread for configuration; lookups and reads may come from the
// loader threads once configured.
class FileUtils {
 public:
  static FileUtils* getInstance();
  static void destroyInstance();

  // The folder of the resource tree (a relative one is taken from the working folder now); also
  // resets the search paths.
  void setResourceRoot(const std::string& root);
  const std::string& getResourceRoot() const { return resourceRoot_; }
  // A folder searched before the root, in the order added; relative paths are under the root.
  void addSearchPath(const std::string& path);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // The first existing file for the name, or "" (with a log line) when it is nowhere.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;

  // The folder the game writes into, ending in '/'. Default: $XDG_DATA_HOME/MibboHospital/ or
  // ~/.local/share/MibboHospital/. Created when asked for.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);

  // Whole-file reads of a resource name or path; none (with a log line) when unreadable.
  std::optional<std::string> getFileData(const std::string& name) const;
  std::optional<std::vector<unsigned char>> getFileBytes(const std::string& name) const;

  // Replaces the file at path (an absolute path or one relative to the working folder); see
  // AtomicFile for what a failure leaves behind.
  bool writeFileAtomically(const std::string& path, std::string_view bytes) const;

 private:
  FileUtils();
  std::string existingPath(const std::string& name) const;

  std::string resourceRoot_;
  std::vector<std::string> searchPaths_;  // absolute or relative to the working folder, end in '/'
  std::string writablePath_;
};

}  // namespace engine
