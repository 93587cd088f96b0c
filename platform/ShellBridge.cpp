#include "platform/ShellBridge.h"

#include <atomic>

#include "engine/base/Log.h"
#include "platform/PlatformLogMessages.h"
#include "platform/ShellAction.h"

namespace {

// Stands in for a host that has no shell: every action is logged and has no effect.
class LoggingShellBridge final : public ShellBridge {
 public:
  void actionVoid(int action, const std::string& text) override {
    PLATFORM_LOG(Debug, "QVUtils", ShellActionWithoutShell, loggableText(action, text).c_str(), action);
  }
  std::string actionReturnString(int action, const std::string& text) override {
    MB_LOGD("QVUtils", "%s: %s %d", "actionReturnString (no shell)",
            loggableText(action, text).c_str(), action);
    return "";
  }
};

LoggingShellBridge& loggingBridge() {
  static LoggingShellBridge bridge;
  return bridge;
}

// Installed on the engine thread or before it starts; atomic so that a JNI library that installs
// its bridge from the Java thread that loads it is not a race.
std::atomic<ShellBridge*> installed{nullptr};

}  // namespace

void ShellBridge::actionVoidCallback(int action, int id, const std::string& text) {
  MB_LOGD("QVUtils", "%s: %s %d", "actionVoidCallback (no answer)", loggableText(action, text).c_str(),
          action);
}

ShellBridge& ShellBridge::current() {
  ShellBridge* bridge = installed.load(std::memory_order_acquire);
  return bridge ? *bridge : loggingBridge();
}

void ShellBridge::install(ShellBridge* bridge) { installed.store(bridge, std::memory_order_release); }

std::string ShellBridge::loggableText(int action, const std::string& text) {
  if (action != ShellAction::kParentsPage) return text;
  std::size_t bar = text.find('|');
  return bar == std::string::npos ? "***" : "***" + text.substr(bar);
}
