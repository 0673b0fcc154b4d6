// The base of every match behaviour that halts while the match is paused: build spots, characters,
// abilities, talents and skills. The engine drives two fixed entries, one each frame and one each
// physics step; they decide from the pause flag and the behaviour's own stop flag which hooks run.
// Subclasses override the four hooks, never the entries.
#pragma once

#include "engine/core/Component.h"

class Ability : public engine::Component {
public:
    /// Stopped: ProcessAbility and FixedProcessAbility are skipped; ProcessInStop and ProcessInPause run.
    bool IsStop() const { return isStop_; }
    void SetIsStop(bool stop) { isStop_ = stop; }

    /// The match pause flag of the popup hub, read afresh on every call.
    static bool IsMatchPaused();

    // The engine's entries.
    void Update() final { OnFrame(); }
    void FixedUpdate() final { OnPhysicsStep(); }

    /// FixedProcessAbility unless paused or stopped.
    void OnPhysicsStep();
    /// ProcessInPause; then, unless paused, ProcessInStop; then ProcessAbility unless stopped (tested
    /// after ProcessInStop, so a stun that ends there lets the normal work run in the same frame).
    void OnFrame();

    virtual void FixedProcessAbility() {}
    virtual void ProcessAbility() {}
    virtual void ProcessInStop() {}
    virtual void ProcessInPause() {}

private:
    bool isStop_ = false;
};
