// The toolkit's event (a button's onClick, a slider's onValueChanged): runtime listeners added and
// removed by code, plus persistent calls (a method name on a component, set by scene files) that a
// copy keeps and Instantiate points at the copy's own components. Copying drops runtime listeners:
// they capture the original's state, and screens wire their copies themselves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace engine {

template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Connection = typename Event<Args...>::Connection;
    struct PersistentCall {
        Ref<Component> target;
        std::string method;
    };

    UIEvent() = default;
    UIEvent(const UIEvent& o) : persistent_(o.persistent_) {}
    UIEvent& operator=(const UIEvent& o) {
        persistent_ = o.persistent_;
        runtime_.Clear();
        return *this;
    }

    Connection AddListener(Listener fn) { return runtime_.Add(std::move(fn)); }
    template <class C> Connection AddListener(C* obj, void (C::*method)(Args...)) {
        return runtime_.Add(obj, method);
    }
    bool RemoveListener(Connection c) { return runtime_.Remove(c); }
    template <class C> bool RemoveListener(C* obj, void (C::*method)(Args...)) {
        return runtime_.Remove(obj, method);
    }
    /// Removes the runtime listeners (persistent calls stay, as they do in scene files).
    void RemoveAllListeners() { runtime_.Clear(); }
    size_t listenerCount() const { return runtime_.size(); }

    void AddPersistentCall(Component* target, std::string method) {
        persistent_.push_back({Ref<Component>(target), std::move(method)});
    }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

    /// Persistent calls first (a missing target is skipped), then runtime listeners in order.
    void Invoke(Args... args) const {
        for (const PersistentCall& p : persistent_)
            if (Component* c = p.target.get()) {
                if constexpr (sizeof...(Args) == 0)
                    ComponentRegistry::Instance().Call(*c, p.method);
                else if constexpr (sizeof...(Args) == 1)
                    ComponentRegistry::Instance().Call(*c, p.method, std::any(args...));
                else
                    ComponentRegistry::Instance().Call(*c, p.method);
            }
        runtime_.Invoke(args...);
    }

private:
    std::vector<PersistentCall> persistent_;
    Event<Args...> runtime_;
};

} // namespace engine
