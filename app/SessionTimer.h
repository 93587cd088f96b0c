#pragma once

#include "engine/base/Ref.h"

// The two one-shot callbacks of the session, 2 s after launch and 2 s after a return from 30 s
// or more in the background, on the director's scheduler.
class SessionTimer : public engine::Ref {
 public:
  static constexpr float kDelaySeconds = 2.0f;
  static constexpr const char* kRatingMessage =
      "If you like this game please rate it to keep free updates coming. Thanks!";

  static SessionTimer* create() { return engine::createAutoreleased<SessionTimer>(); }
  bool init() { return true; }
  ~SessionTimer() override;

  void sessionStart();   // onSessionStartTimer, once, after 2 s
  void sessionResume();  // onSessionResumeTimer, once, after 2 s
  void onSessionStartTimer(float dt);   // rating check, then the first-run defaults
  void onSessionResumeTimer(float dt);  // rating check

  // Writes the first-run defaults unless they were written before; answers whether it wrote.
  static bool writeFirstRunDefaults();
};
