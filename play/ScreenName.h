#pragma once

#include <string>

namespace mibbo::play {

// What the child sees now, by the running scene and the card over it: "title", "hall",
// "case card", "treatment", "completion card", "task board", "upgrade", "dress-up", ...; for
// frame figures per screen.
std::string screenName();

}  // namespace mibbo::play
