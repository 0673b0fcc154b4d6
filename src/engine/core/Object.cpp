// Object identity and the clone context used by Instantiate.
#include "engine/core/Object.h"

namespace engine {

Object::Object() : life_(std::make_shared<ObjectLife>()) {
    life_->object = this;
}
Object::Object(const Object&) : Object() {}
Object::~Object() {
    life_->object = nullptr;
}

namespace detail {
CloneContext*& ActiveCloneContext() {
    static thread_local CloneContext* ctx = nullptr;
    return ctx;
}
} // namespace detail

} // namespace engine
