// The build orders the AI rivals queue to copy the player's purchases, and who carries them out. The
// rivals' building plans install the runner; until they do, an order is logged and dropped.
#pragma once

#include "data/BuildingData.h"
#include "match/screens/BuildListRules.h"

#include <functional>

class AIController;

namespace RivalOrders {

using Runner = std::function<void(AIController&, BuildListRules::RivalOrder, const BuildingData&)>;

/// Carries out one queued order for `rival` through the runner in force.
void Run(AIController& rival, BuildListRules::RivalOrder order, const BuildingData& bd);
/// Sets the runner (empty: the default). Cleared by the test reset.
void Install(Runner runner);

} // namespace RivalOrders
