// Named messages with an optional value, delivered synchronously to listeners in registration order.
// A listener may remove itself or others during a delivery (removed ones are not called after that);
// listeners added during a delivery hear only later messages. A listener tied to a component dies
// with it.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Messenger {
public:
    using ListenerId = uint64_t;

    /// `owner` (optional): the listener is dropped once that object is destroyed.
    static ListenerId AddListener(std::string_view name, std::function<void()> fn,
                                  const Object* owner = nullptr);
    static ListenerId AddListener(std::string_view name, std::function<void(const std::any&)> fn,
                                  const Object* owner = nullptr);
    /// A listener for a value of type T; a message whose value is not a T logs an error and skips it.
    template <class T>
    static ListenerId AddListener(std::string_view name, std::function<void(T)> fn,
                                  const Object* owner = nullptr) {
        std::string n(name);
        return AddListener(
            name, std::function<void(const std::any&)>([fn = std::move(fn), n](const std::any& v) {
                using V = std::decay_t<T>;
                if (const V* p = std::any_cast<V>(&v)) {
                    fn(*p);
                } else {
                    LogError("messenger", Str("message \"", n, "\" carries a value of another type"));
                }
            }),
            owner);
    }
    static void RemoveListener(ListenerId id);
    /// Removes every listener tied to `owner`.
    static void RemoveListeners(const Object* owner);

    static void Broadcast(std::string_view name, const std::any& value = {});
    static size_t ListenerCount(std::string_view name);
};

} // namespace engine
