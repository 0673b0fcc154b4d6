// The rewarded-ad gate as the match screens call it.
#include "match/screens/ScreenAds.h"

#include "engine/core/Reset.h"
#include "services/RewardAdGate.h"

namespace ScreenAds {
namespace {
// Routes each offer to the installed gate or, while the slot is empty, to RewardAdGate. Both
// Install overloads write the same slot, so the latest call wins.
FailingGate& Slot() {
    static FailingGate gate;
    static const bool reset = engine::RegisterReset([] { gate = nullptr; });
    (void)reset;
    return gate;
}
} // namespace

void RewardGate(const std::string& scene, std::function<void()> grant, std::function<void()> onFail) {
    if (FailingGate& gate = Slot()) {
        gate(scene, std::move(grant), std::move(onFail));
        return;
    }
    RewardAdGate::Click(scene, std::move(grant), std::move(onFail));
}

void Install(Gate gate) {
    // An empty Gate must be caught before the wrapping below: the lambda would make the slot
    // non-empty, and RewardGate would then call an empty function.
    if (!gate) {
        Slot() = nullptr;
        return;
    }
    Slot() = [gate = std::move(gate)](const std::string& scene, std::function<void()> grant,
                                      std::function<void()>) { gate(scene, std::move(grant)); };
}

void Install(FailingGate gate) {
    Slot() = std::move(gate);
}

} // namespace ScreenAds
