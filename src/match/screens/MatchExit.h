// The one way out of a running match to the menu, shared by the pause popup's exit and the game-over
// screen's close: speed 1, the talent unlock flag, the "Round_Time" event with the display's match clock,
// then the menu scene. The pause flag is left as the caller set it; the old match must not run on while
// the menu loads.
#pragma once

#include "engine/core/Task.h"

namespace MatchExit {

/// Resumable; completes once the menu scene has started loading.
engine::Task<void> ToMenu();

} // namespace MatchExit
