#pragma once

#include <functional>

namespace mibbo::desktop {

// The desktop's question before the game's back action ends it, asked in the game's own look: the
// confirm dialog ("Leave Mibbo Hospital?") over the running scene. "yes" calls leave; "no" keeps
// playing. Without a running scene the game is left at once.
void askToLeaveInTheGame(const std::function<void()>& leave);

}  // namespace mibbo::desktop
