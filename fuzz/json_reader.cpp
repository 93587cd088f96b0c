// Feeds arbitrary bytes to the JSON reader: parsed with a length bound (libFuzzer's buffer is
// exactly the input, so any read past it is caught) and again as terminated text, which must give
// the same result. The trees are walked and looked up the way the layout loader does.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "framework/json/Json.h"

namespace {

bool sameNode(const zf::Json* a, const zf::Json* b) {
  if (a->type != b->type || a->valueInt != b->valueInt) return false;
  if (std::memcmp(&a->valueFloat, &b->valueFloat, sizeof(float)) != 0) return false;
  if ((a->name == nullptr) != (b->name == nullptr)) return false;
  if (a->name && std::strcmp(a->name, b->name) != 0) return false;
  if ((a->valueString == nullptr) != (b->valueString == nullptr)) return false;
  return !a->valueString || std::strcmp(a->valueString, b->valueString) == 0;
}

// Both trees in lockstep, without recursion (trees may be 10000 levels deep).
bool sameTree(const zf::Json* a, const zf::Json* b) {
  std::vector<std::pair<const zf::Json*, const zf::Json*>> pending{{a, b}};
  while (!pending.empty()) {
    auto [x, y] = pending.back();
    pending.pop_back();
    if (!x || !y) {
      if (x != y) return false;
      continue;
    }
    if (!sameNode(x, y)) return false;
    if (x->next && x->next->prev != x) return false;
    pending.push_back({x->next, y->next});
    pending.push_back({x->child, y->child});
  }
  return true;
}

void lookUpEveryMember(const zf::Json* root) {
  std::vector<const zf::Json*> pending{root};
  while (!pending.empty()) {
    const zf::Json* node = pending.back();
    pending.pop_back();
    int size = zf::Json_getSize(node);
    for (int i = 0; i < size; ++i) {
      const zf::Json* child = zf::Json_getItemAt(node, i);
      if (!zf::Json_getItem(node, child->name)) __builtin_trap();
      zf::Json_getString(node, child->name, nullptr);
      zf::Json_getBool(node, child->name, false);
      pending.push_back(child);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  zf::Json* bounded = zf::Json_create(text, size);
  const char* error = zf::Json_getError();
  if (bounded && error) __builtin_trap();
  if (!bounded && error && (error < text || error > text + size)) __builtin_trap();

  std::string copy(text, size);
  zf::Json* terminated = zf::Json_create(copy.c_str());
  const char* terminatedError = zf::Json_getError();
  if ((bounded == nullptr) != (terminated == nullptr)) __builtin_trap();
  if (!bounded && (error - text) != (terminatedError - copy.c_str())) __builtin_trap();
  if (bounded && !sameTree(bounded, terminated)) __builtin_trap();

  if (bounded) lookUpEveryMember(bounded);
  zf::Json_dispose(bounded);
  zf::Json_dispose(terminated);
  return 0;
}
