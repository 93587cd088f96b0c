#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/ShellAction.h"
#include "platform/ShellBridge.h"
#include "support/TemporaryFolder.h"

namespace mibbo::testing {

// The desktop shell behind the grown-up questions: records what it was asked to do, names a
// private temporary folder and a pictures folder inside the given folder.
class RecordingShell : public ShellBridge {
 public:
  using Action = std::pair<int, std::string>;

  explicit RecordingShell(const TemporaryFolder& folder) : folder_(folder) {}
  void actionVoid(int action, const std::string& text) override { done.emplace_back(action, text); }
  std::string actionReturnString(int action, const std::string& text) override {
    if (action == ShellAction::kTemporaryFolder) return folder_.file("tmp/");
    if (action != ShellAction::kGalleryFolder) return "";
    std::filesystem::create_directories(folder_.file("Pictures/" + text));
    return folder_.file("Pictures/" + text);
  }
  std::vector<Action> done;

 private:
  const TemporaryFolder& folder_;
};

}  // namespace mibbo::testing
