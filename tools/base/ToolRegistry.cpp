/*
 * Keeps one table from tool number to factory, filled by static registration objects while the
 * library loads and read when a tool is created. Registering swaps in the new factory and hands
 * back the old one, so a caller can restore it later. The numbers come out ascending because the
 * table is an ordered map.
 */
#include "tools/base/ToolRegistry.h"

#include <map>

#include "engine/base/Log.h"
#include "platform/QVUtils.h"
#include "tools/base/PBase.h"

namespace {

// Function-local so that registrations from other files' static objects find it built.
std::map<int, ToolRegistry::Factory>& factories() {
  static std::map<int, ToolRegistry::Factory> table;
  return table;
}

bool inRange(int toolNo) { return toolNo >= 1 && toolNo <= ToolRegistry::kLastToolNo; }

}  // namespace

ToolRegistry::Factory ToolRegistry::registerTool(int toolNo, Factory factory) {
  if (!inRange(toolNo)) {
    MB_LOGE(QVUtils::kLogTag, "registerTool: tool number %d is out of range", toolNo);
    return {};
  }
  Factory previous = std::move(factories()[toolNo]);
  factories()[toolNo] = std::move(factory);
  // An empty factory takes the number out, so hasTool and createTool do not meet an entry that
  // cannot be called.
  if (!factories()[toolNo]) factories().erase(toolNo);
  return previous;
}

bool ToolRegistry::hasTool(int toolNo) { return factories().count(toolNo) != 0; }

std::vector<int> ToolRegistry::toolNumbers() {
  std::vector<int> numbers;
  for (const auto& [toolNo, factory] : factories()) numbers.push_back(toolNo);
  return numbers;
}

PBase* ToolRegistry::createTool(int toolNo) {
  auto found = factories().find(toolNo);
  if (found == factories().end()) {
    MB_LOGW(QVUtils::kLogTag, "createToolByNo: no tool class for %d", toolNo);
    return nullptr;
  }
  return found->second();
}
