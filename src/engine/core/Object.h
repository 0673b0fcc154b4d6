// Base of everything a scene owns (game objects and components), and engine::Ref<T>, the weak handle
// that tests as missing once its target is destroyed. Never keep a raw pointer across frames.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

/// Shared between an object and every handle to it; cleared when the object is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};

/// Thrown when code reaches through a handle whose target is gone; the loop logs it and drops the
/// callback that threw.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object();
    virtual ~Object();
    /// Copies give a new identity: a copy is a different object for every handle.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }

    /// False once destroyed (by Destroy at the end of the frame, or by DestroyImmediate).
    bool IsAlive() const { return life_->object != nullptr; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

protected:
    friend class World;
    /// Marks the object destroyed for every handle. The memory is freed later by its owner.
    void MarkDestroyed() { life_->object = nullptr; }

private:
    std::shared_ptr<ObjectLife> life_;
};

namespace detail {
/// While an Instantiate copies components, handles copied into the clone are recorded here so that
/// they can be pointed at the clone's own parts once every part exists.
struct CloneContext {
    struct Tracked {
        void* ref;
        void (*remap)(void* ref, const std::unordered_map<const Object*, Object*>& map);
    };
    std::vector<Tracked> refs;
    std::unordered_map<const Object*, Object*> map;
};
CloneContext*& ActiveCloneContext();
} // namespace detail

/// A weak handle to an Object (or a type derived from it). Copying is cheap. Inside an Instantiate,
/// handles that point into the original are redirected to the matching part of the clone.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->Life();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.get()) {}
    Ref(const Ref& o) : life_(o.life_), ptr_(o.ptr_) { Track(); }
    Ref& operator=(const Ref& o) = default;
    Ref(Ref&& o) noexcept = default;
    Ref& operator=(Ref&& o) noexcept = default;

    /// The target, or nullptr once it is destroyed.
    T* get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
    /// The target; throws MissingReference when it is gone.
    T* operator->() const {
        T* p = get();
        if (!p) throw MissingReference("reference to a destroyed or missing object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

private:
    void Track() {
        if (auto* ctx = detail::ActiveCloneContext(); ctx && ptr_) ctx->refs.push_back({this, &Remap});
    }
    static void Remap(void* self, const std::unordered_map<const Object*, Object*>& map) {
        auto* r = static_cast<Ref*>(self);
        auto it = map.find(static_cast<const Object*>(r->ptr_));
        if (it == map.end()) return;
        *r = Ref(dynamic_cast<T*>(it->second));
    }

    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

} // namespace engine
