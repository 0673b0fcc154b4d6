// engine::Event<Args...>: a multicast callback list. The same handler may be added twice; removing
// removes one. Handlers added during a call are not called by it; handlers removed during a call are
// not called after their removal. A handler that throws is logged; the others still run.
#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    struct Connection {
        uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
    };

    /// Adds a handler; keep the connection to remove exactly this one.
    Connection Add(Handler h) { return AddKeyed(nullptr, nullptr, std::move(h)); }
    /// Adds obj->method as a handler, removable by the same pair.
    template <class C> Connection Add(C* obj, void (C::*method)(Args...)) {
        return AddKeyed(obj, MethodKey(method),
                        [obj, method](Args... a) { (obj->*method)(std::forward<Args>(a)...); });
    }
    bool Remove(Connection c) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if ((*it)->id == c.id) {
                (*it)->removed = true;
                handlers_.erase(it);
                return true;
            }
        return false;
    }
    /// Removes the most recently added copy of obj->method.
    template <class C> bool Remove(C* obj, void (C::*method)(Args...)) {
        auto key = MethodKey(method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if ((*it)->obj == obj && (*it)->method == key) {
                (*it)->removed = true;
                handlers_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    void Clear() {
        for (auto& h : handlers_)
            h->removed = true;
        handlers_.clear();
    }
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (auto& h : snapshot) {
            if (h->removed) continue;
            try {
                h->fn(args...);
            } catch (const std::exception& e) {
                LogError("event", Str("handler threw: ", e.what()));
            } catch (...) {
                LogError("event", "handler threw");
            }
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        uint64_t id;
        const void* obj;
        std::vector<unsigned char> method;
        Handler fn;
        bool removed = false;
    };
    template <class M> static std::vector<unsigned char> MethodKey(M m) {
        std::vector<unsigned char> k(sizeof(M));
        std::memcpy(k.data(), &m, sizeof(M));
        return k;
    }
    static std::vector<unsigned char> MethodKey(std::nullptr_t) { return {}; }
    Connection AddKeyed(const void* obj, std::vector<unsigned char> key, Handler h) {
        auto e = std::make_shared<Entry>(Entry{++next_, obj, std::move(key), std::move(h)});
        handlers_.push_back(e);
        return Connection{e->id};
    }
    std::vector<std::shared_ptr<Entry>> handlers_;
    uint64_t next_ = 0;
};

} // namespace engine
