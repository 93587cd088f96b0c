#pragma once

#include <cstdint>

// A scene layer that wants to know when the application went to the background while it ran
// (the treatment room: its clock must not count the time away). The application delegate finds
// it as the child with tag 100 of a running scene with tag 100.
class PausableRoom {
 public:
  virtual ~PausableRoom() = default;
  virtual void setPauseMoment(std::int64_t milliseconds) = 0;  // QVUtils::millisecond()
};
