// The rewarded-ad gate as the match screens call it.
#include "ui/match/ScreenAds.h"

#include "engine/core/Reset.h"
#include "services/RewardAdGate.h"

namespace ScreenAds {
namespace {
Gate& Slot() {
    static Gate gate;
    static const bool reset = engine::RegisterReset([] { gate = nullptr; });
    (void)reset;
    return gate;
}
} // namespace

void RewardGate(const std::string& scene, std::function<void()> grant) {
    if (Gate& gate = Slot()) {
        gate(scene, std::move(grant));
        return;
    }
    RewardAdGate::Click(scene, std::move(grant));
}

void Install(Gate gate) {
    Slot() = std::move(gate);
}

} // namespace ScreenAds
