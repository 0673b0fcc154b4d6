// Named runners of routines: each is a component on an object of its own, made on first use and kept
// across scene changes, so a routine started on it (a request, a time-out) outlives the screen that
// started it. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <map>
#include <string>

namespace Orv {

class RoutineRunner : public engine::Component {
public:
    /// The runner stored under `name`, made (on an object named "[<name> Runner]") when there is none
    /// or its object has been destroyed.
    static RoutineRunner* GetRunner(const std::string& name);
    /// Starts `routine` on that runner; its first step runs now.
    static engine::RoutineHandle RunRoutine(const std::string& name, engine::Routine routine);
    static void CancelRoutine(const std::string& name, const engine::RoutineHandle& handle);
    static void CancelAllRoutines(const std::string& name);
    /// Runs `callback` once after `ms` milliseconds of scaled game time.
    static engine::RoutineHandle SetTimeout(const std::string& name, std::function<void()> callback,
                                            unsigned int ms);
    /// The same as CancelRoutine.
    static void ClearTimeout(const std::string& name, const engine::RoutineHandle& handle);

private:
    /// Every runner made so far, by name, for the whole run.
    static std::map<std::string, engine::Ref<RoutineRunner>>& routineRunners();
};

} // namespace Orv
