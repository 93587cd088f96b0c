#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ShellBridge.h"

namespace mibbo::testing {

// A shell that records every action it receives and answers text actions from a table. It
// installs itself for its lifetime.
class RecordingShell : public ShellBridge {
 public:
  enum class Kind { Void, Callback, ReturnString };
  struct Sent {
    Kind kind;
    int action;
    std::string text;
    int id = 0;  // callback actions only
    bool operator==(const Sent&) const = default;
  };

  RecordingShell();
  ~RecordingShell() override;

  void actionVoid(int action, const std::string& text) override;
  void actionVoidCallback(int action, int id, const std::string& text) override;
  std::string actionReturnString(int action, const std::string& text) override;

  void answer(int action, std::string text) { answers_[action] = std::move(text); }
  const std::vector<Sent>& sent() const { return sent_; }
  void clear() { sent_.clear(); }

 private:
  std::vector<Sent> sent_;
  std::map<int, std::string> answers_;
};

std::ostream& operator<<(std::ostream& out, const RecordingShell::Sent& sent);

}  // namespace mibbo::testing
