#pragma once

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace mibbo::testing {

// A receiver of the shell's answers: records each answer and the thread it arrived on.
class AnswerReceiver : public engine::Ref {
 public:
  static AnswerReceiver* create() { return engine::createAutoreleased<AnswerReceiver>(); }
  bool init() { return true; }
  void onAnswer(int id, const char* value);

  std::vector<std::pair<int, std::string>> answers;
  std::vector<std::thread::id> threads;
};

}  // namespace mibbo::testing
