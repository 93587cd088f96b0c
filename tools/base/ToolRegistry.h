#pragma once

#include <functional>
#include <vector>

class PBase;

// The tool classes by tool number. Each tool registers its factory when the library loads
// (MIBBO_REGISTER_TOOL in its .cpp), so the treatment room knows every tool without a list of its
// own. Only numbers 1 to 44 can be registered.
class ToolRegistry {
 public:
  using Factory = std::function<PBase*()>;
  static constexpr int kLastToolNo = 44;

  // Registers (or replaces) the factory of a number; answers the previous one (empty if none).
  static Factory registerTool(int toolNo, Factory factory);
  static bool hasTool(int toolNo);
  static std::vector<int> toolNumbers();  // ascending
  // A new autoreleased tool; null for a number without a class (logged).
  static PBase* createTool(int toolNo);
};

struct ToolRegistration {
  ToolRegistration(int toolNo, ToolRegistry::Factory factory) {
    ToolRegistry::registerTool(toolNo, std::move(factory));
  }
};

// In the tool's .cpp: MIBBO_REGISTER_TOOL(P001, 1) registers P001::create under tool number 1.
#define MIBBO_REGISTER_TOOL(Type, toolNo) \
  static const ::ToolRegistration mibbo_tool_registration_##Type(toolNo, [] { return Type::create(); })
