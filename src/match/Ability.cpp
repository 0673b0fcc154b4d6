// The pause- and stop-gated entries of match behaviours.
#include "match/Ability.h"

#include "engine/core/ComponentRegistry.h"
#include "match/MatchScreens.h"

KM_REGISTER_COMPONENT(Ability);

bool Ability::IsMatchPaused() {
    return MatchScreens::Current().IsPause();
}

void Ability::OnPhysicsStep() {
    if (IsMatchPaused() || isStop_) return;
    FixedProcessAbility();
}

void Ability::OnFrame() {
    // Runs before the pause test, so this hook is called on every frame, paused or not.
    ProcessInPause();
    // Leaving here also skips ProcessInStop, so countdowns kept there stand still during a pause.
    if (IsMatchPaused()) return;
    ProcessInStop();
    if (!isStop_) ProcessAbility();
}
