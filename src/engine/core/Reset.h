// Test-only reset of process-wide state: every singleton and service registers how to forget itself,
// and the test main calls ResetAll() before each test so that tests start fresh.
#pragma once

#include <functional>

namespace engine {

/// Registers a reset action; actions run in reverse registration order (last made, first reset).
/// Returns true so that it can initialise a static: `static bool r = engine::RegisterReset(...)`.
bool RegisterReset(std::function<void()> action);
/// Runs every registered reset action. Tests only; never called by the game.
void ResetAll();

} // namespace engine
