// The rivals' copies of the player's purchases.
#include "match/screens/RivalOrders.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

namespace RivalOrders {
namespace {
// Keeps one process-wide runner that Install replaces and Run calls. The reset hook is registered
// once, on first use, and empties the slot again.
Runner& Slot() {
    static Runner runner;
    static const bool reset = engine::RegisterReset([] { runner = nullptr; });
    (void)reset;
    return runner;
}
} // namespace

void Run(AIController& rival, BuildListRules::RivalOrder order, const BuildingData& bd) {
    // With an empty slot the order is dropped, not kept for a later Install.
    if (Runner& r = Slot()) {
        r(rival, order, bd);
        return;
    }
    engine::LogOnce(engine::LogLevel::Info, "ai", "the rivals cannot follow build orders yet");
}

void Install(Runner runner) {
    Slot() = std::move(runner);
}

} // namespace RivalOrders
