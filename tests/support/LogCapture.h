#pragma once

#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace mibbo::testing {

// Collects every log line written while it lives ("W/Tag: message"), with its message id;
// restores stderr after.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  bool contains(const std::string& fragment) const;  // some line holds the fragment
  // Some line is the message `id` and names `argument` (any, when empty).
  bool has(engine::LogId id, const std::string& argument = "") const;
  int count(engine::LogId id) const;
  void clear();

 private:
  struct Line {
    engine::LogId id;
    std::string text;
  };
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

// Every text of a table of messages is non-empty and none appears twice, so that two messages
// told apart by id also read apart. The texts: `const char* texts[] = {TABLE(MB_TEXT_OF_MESSAGE)}`.
bool distinctTexts(std::span<const char* const> texts);
#define MB_TEXT_OF_MESSAGE(name, text) text,
// A table's ids, numbered from `first` (one per text), stay below `next`, the next layer's first.
bool idsStayBelow(std::span<const char* const> texts, engine::LogId first, engine::LogId next);

}  // namespace mibbo::testing
