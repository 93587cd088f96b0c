#pragma once

#include <string>

namespace mibbo::testing {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it on destruction.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }  // ends in '/'
  std::string file(const std::string& name) const { return path_ + name; }
  // Writes a file (creating its folders) and answers its full path.
  std::string write(const std::string& name, const std::string& content) const;
  std::string read(const std::string& name) const;  // "" when missing
  bool exists(const std::string& name) const;
  int countEntries() const;  // files and folders directly inside

 private:
  std::string path_;
};

}  // namespace mibbo::testing
