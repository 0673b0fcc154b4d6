// Named message delivery.
#include "engine/core/Messenger.h"

#include "engine/core/Reset.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <vector>

namespace engine {
namespace {
// Keeps a process-wide table of listeners keyed by message name and calls them synchronously when
// that name is broadcast. Entries are shared pointers, so a delivery can walk a copy of the list
// while callbacks change the real one. Removal sets a flag as well as erasing the entry; the flag
// is how a delivery already under way learns of it. The table has no lock, so calls from several
// threads need synchronising by the caller.
struct Listener {
    Messenger::ListenerId id;
    std::function<void(const std::any&)> fn;
    std::shared_ptr<ObjectLife> owner; // null: not tied to an object
    bool removed = false;
};
using ListenerList = std::vector<std::shared_ptr<Listener>>;
struct State {
    std::map<std::string, ListenerList, std::less<>> byName;
    Messenger::ListenerId next = 0;
};
State& S() {
    static State s;
    return s;
}
// Flags the listeners before dropping them, so a delivery in progress skips the rest. The id
// counter keeps running, so an old id cannot match a later listener.
const bool g_reset = RegisterReset([] {
    for (auto& [n, list] : S().byName)
        for (auto& l : list)
            l->removed = true;
    S().byName.clear();
});

bool Dead(const Listener& l) {
    return l.removed || (l.owner && !l.owner->object);
}
} // namespace

Messenger::ListenerId Messenger::AddListener(std::string_view name, std::function<void()> fn,
                                             const Object* owner) {
    return AddListener(
        name, std::function<void(const std::any&)>([fn = std::move(fn)](const std::any&) { fn(); }), owner);
}

Messenger::ListenerId Messenger::AddListener(std::string_view name, std::function<void(const std::any&)> fn,
                                             const Object* owner) {
    auto l = std::make_shared<Listener>();
    // Incrementing first makes the first id 1, so 0 is not handed out.
    l->id = ++S().next;
    l->fn = std::move(fn);
    if (owner) l->owner = owner->Life();
    auto it = S().byName.find(name);
    if (it == S().byName.end()) it = S().byName.emplace(std::string(name), ListenerList{}).first;
    it->second.push_back(l);
    return l->id;
}

void Messenger::RemoveListener(ListenerId id) {
    for (auto& [n, list] : S().byName)
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)->id == id) {
                (*it)->removed = true;
                list.erase(it);
                return;
            }
}

void Messenger::RemoveListeners(const Object* owner) {
    if (!owner) return;
    auto life = owner->Life();
    for (auto& [n, list] : S().byName)
        std::erase_if(list, [&](const std::shared_ptr<Listener>& l) {
            // An untied listener has a null owner here, which differs from any object's life, so
            // it stays.
            if (l->owner != life) return false;
            l->removed = true;
            return true;
        });
}

void Messenger::Broadcast(std::string_view name, const std::any& value) {
    auto it = S().byName.find(name);
    if (it == S().byName.end()) return;
    // Listeners whose owner has died are dropped here, at the next broadcast of their name, not
    // when the owner dies.
    std::erase_if(it->second, [](const std::shared_ptr<Listener>& l) { return Dead(*l); });
    // The copy also keeps a listener's function alive while it runs, even if it removes itself.
    ListenerList snapshot = it->second;
    for (auto& l : snapshot) {
        // Checked again because an earlier callback in this loop may have removed this listener or
        // destroyed its owner.
        if (Dead(*l)) continue;
        try {
            l->fn(value);
        } catch (const std::exception& e) {
            LogError("messenger", Str("listener of \"", name, "\" threw: ", e.what()));
        } catch (...) {
            LogError("messenger", Str("listener of \"", name, "\" threw"));
        }
    }
}

size_t Messenger::ListenerCount(std::string_view name) {
    auto it = S().byName.find(name);
    if (it == S().byName.end()) return 0;
    return size_t(std::count_if(it->second.begin(), it->second.end(), [](auto& l) { return !Dead(*l); }));
}

} // namespace engine
