/*
 * Creates a uniquely named folder, resolves names inside it by simple concatenation, and deletes
 * the whole tree at the end.
 */
#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mibbo::testing {

TemporaryFolder::TemporaryFolder() {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/mibbo-test-XXXXXX";
  // mkdtemp replaces the six X's in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern + "/";
}

TemporaryFolder::~TemporaryFolder() {
  // With an error code remove_all reports a failed deletion there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::write(const std::string& name, const std::string& content) const {
  std::filesystem::path full(file(name));
  // Names may contain subfolders, and an output stream does not create them.
  std::filesystem::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << content;
  return full.string();
}

std::string TemporaryFolder::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool TemporaryFolder::exists(const std::string& name) const {
  return std::filesystem::exists(file(name));
}

int TemporaryFolder::countEntries() const {
  auto entries = std::filesystem::directory_iterator(path_);
  return static_cast<int>(std::distance(begin(entries), end(entries)));
}

}  // namespace mibbo::testing
