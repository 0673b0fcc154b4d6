// The toolkit's event (a button's onClick, a slider's onValueChanged): runtime listeners added and
// removed by code, plus persistent calls (a registered method of a component, set by scene files)
// that a copy keeps and Instantiate points at the copy's own objects. Copying drops runtime
// listeners: they capture the original's state, and screens wire their copies themselves.
// In scene files: "onClick": [{"target": "../Counter", "component": "ClickCounter", "method": "Add"}]
// (without "component", the first component of the target with that method).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefJson.h"

#include <string>
#include <vector>

namespace engine {

template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Connection = typename Event<Args...>::Connection;
    struct PersistentCall {
        Ref<GameObject> target;
        std::string component;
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
        persistent_.push_back({Ref<GameObject>(target->gameObject()), target->TypeName(), std::move(method)});
    }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    void SetPersistentCalls(std::vector<PersistentCall> calls) { persistent_ = std::move(calls); }

    /// Persistent calls first (a missing target is skipped), then runtime listeners in order.
    void Invoke(Args... args) const {
        auto calls = persistent_;
        for (const PersistentCall& p : calls)
            if (Component* c = Receiver(p)) {
                if constexpr (sizeof...(Args) == 1)
                    ComponentRegistry::Instance().Call(*c, p.method, std::any(args...));
                else
                    ComponentRegistry::Instance().Call(*c, p.method);
            }
        runtime_.Invoke(args...);
    }

    /// The component a persistent call goes to: by type name, else the first with the method;
    /// nullptr (logged) when the target is gone or has none.
    static Component* Receiver(const PersistentCall& p) {
        GameObject* g = p.target.get();
        if (!g) return nullptr;
        auto& reg = ComponentRegistry::Instance();
        for (const auto& c : g->components()) {
            if (!c || !c->IsAlive()) continue;
            if (p.component.empty() ? reg.FindMethod(*c, p.method) != nullptr : c->TypeName() == p.component)
                return c.get();
        }
        LogError("ui", Str("\"", g->name(), "\" has no ", p.component.empty() ? "component" : p.component,
                           " for the call ", p.method));
        return nullptr;
    }

private:
    std::vector<PersistentCall> persistent_;
    Event<Args...> runtime_;
};

} // namespace engine

namespace nlohmann {
template <class... Args> struct adl_serializer<engine::UIEvent<Args...>> {
    using Call = typename engine::UIEvent<Args...>::PersistentCall;
    template <class J> static void to_json(J& j, const engine::UIEvent<Args...>& e) {
        j = J::array();
        for (const Call& c : e.persistentCalls())
            j.push_back(J{{"target", c.target}, {"component", c.component}, {"method", c.method}});
    }
    template <class J> static void from_json(const J& j, engine::UIEvent<Args...>& e) {
        if (!j.is_array()) throw std::invalid_argument("an event is a list of calls");
        std::vector<Call> calls;
        for (const auto& item : j) {
            Call c;
            c.target = item.at("target").template get<engine::Ref<engine::GameObject>>();
            c.component = item.value("component", std::string());
            c.method = item.at("method").template get<std::string>();
            calls.push_back(std::move(c));
        }
        e.SetPersistentCalls(std::move(calls));
    }
};
} // namespace nlohmann
