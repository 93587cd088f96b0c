#pragma once

#include <string>

// The numbered actions the core sends to the platform shell. QVUtils sends through the installed
// bridge; until a host installs one, a logging bridge answers every text action with "".
class ShellBridge {
 public:
  virtual ~ShellBridge() = default;

  virtual void actionVoid(int action, const std::string& text) = 0;
  virtual std::string actionReturnString(int action, const std::string& text) = 0;

  static ShellBridge& current();
  // The host keeps ownership; null puts the logging bridge back.
  static void install(ShellBridge* bridge);
};
