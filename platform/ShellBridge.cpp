#include "platform/ShellBridge.h"

#include "engine/base/Log.h"

namespace {

// Stands in for a host that has no shell: every action is logged and has no effect.
class LoggingShellBridge final : public ShellBridge {
 public:
  void actionVoid(int action, const std::string& text) override {
    MB_LOGD("QVUtils", "%s: %s %d", "actionVoid (no shell)", text.c_str(), action);
  }
  std::string actionReturnString(int action, const std::string& text) override {
    MB_LOGD("QVUtils", "%s: %s %d", "actionReturnString (no shell)", text.c_str(), action);
    return "";
  }
};

LoggingShellBridge& loggingBridge() {
  static LoggingShellBridge bridge;
  return bridge;
}

ShellBridge* installed = nullptr;

}  // namespace

ShellBridge& ShellBridge::current() { return installed ? *installed : loggingBridge(); }

void ShellBridge::install(ShellBridge* bridge) { installed = bridge; }
