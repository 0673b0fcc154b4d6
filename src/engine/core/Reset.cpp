// Registry of reset actions for tests.
#include "engine/core/Reset.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
// Collects reset actions in one locked list and runs them on request. The list and its mutex are
// function-local statics, so static initialisers in other files can register before this one is
// initialised.
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Actions() {
    static std::vector<std::function<void()>> a;
    return a;
}
} // namespace

bool RegisterReset(std::function<void()> action) {
    std::lock_guard lock(Mutex());
    Actions().push_back(std::move(action));
    return true;
}

void ResetAll() {
    std::vector<std::function<void()>> copy;
    {
        // Copied so that the actions run unlocked; one that registers another would otherwise
        // deadlock.
        std::lock_guard lock(Mutex());
        copy = Actions();
    }
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        (*it)();
}

} // namespace engine
