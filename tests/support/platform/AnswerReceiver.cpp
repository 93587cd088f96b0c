/*
 * Each answer and its calling thread land at the same index.
 */
#include "support/platform/AnswerReceiver.h"

namespace mibbo::testing {

void AnswerReceiver::onAnswer(int id, const char* value) {
  answers.emplace_back(id, value);
  threads.push_back(std::this_thread::get_id());
}

}  // namespace mibbo::testing
