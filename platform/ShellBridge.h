#pragma once

#include <string>

// The numbered actions the core sends to the platform shell (numbers in ShellAction.h). QVUtils
// sends through the installed bridge; until a host installs one, a logging bridge answers every
// text action with "". The shell answers callback actions later through ShellCallback::receive.
// All calls come from the engine thread.
class ShellBridge {
 public:
  virtual ~ShellBridge() = default;

  virtual void actionVoid(int action, const std::string& text) = 0;
  // The shell answers later with the same id; a bridge that cannot answer only logs.
  virtual void actionVoidCallback(int action, int id, const std::string& text);
  virtual std::string actionReturnString(int action, const std::string& text) = 0;

  static ShellBridge& current();
  // The host keeps ownership; null puts the logging bridge back.
  static void install(ShellBridge* bridge);

  // The argument text as it may be logged: the parents' page key is replaced by "***".
  static std::string loggableText(int action, const std::string& text);
};
