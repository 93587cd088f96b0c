/*
 * Keeps the shell calls in arrival order, whatever their kind, so a test can compare the list with
 * expected entries, and answers text actions from a table.
 */
#include "support/platform/RecordingShell.h"

#include <ostream>

namespace mibbo::testing {

RecordingShell::RecordingShell() { ShellBridge::install(this); }

// Clears the installed shell so the bridge does not keep pointing at a destroyed object.
RecordingShell::~RecordingShell() { ShellBridge::install(nullptr); }

void RecordingShell::actionVoid(int action, const std::string& text) {
  sent_.push_back({Kind::Void, action, text});
}

void RecordingShell::actionVoidCallback(int action, int id, const std::string& text) {
  sent_.push_back({Kind::Callback, action, text, id});
}

// Recorded before the lookup, so an action without a prepared answer still shows in the list and
// returns an empty string.
std::string RecordingShell::actionReturnString(int action, const std::string& text) {
  sent_.push_back({Kind::ReturnString, action, text});
  auto found = answers_.find(action);
  return found == answers_.end() ? "" : found->second;
}

std::ostream& operator<<(std::ostream& out, const RecordingShell::Sent& sent) {
  // Indexed by the value of Kind, so the names must keep the order of its enumerators:
  // ReturnString is 2 and prints "retstr".
  static constexpr const char* kKinds[] = {"void", "callback", "retstr"};
  return out << kKinds[static_cast<int>(sent.kind)] << " " << sent.action << " id " << sent.id
             << " \"" << sent.text << "\"";
}

}  // namespace mibbo::testing
