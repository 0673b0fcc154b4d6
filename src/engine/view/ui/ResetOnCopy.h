// A cached value that a copy of its owner starts without: caches inside components (a parent
// lookup, a text layout) must not follow a component into its clone.
#pragma once

namespace engine {

template <class T> struct ResetOnCopy {
    T value{};
    ResetOnCopy() = default;
    ResetOnCopy(const ResetOnCopy&) {}
    ResetOnCopy& operator=(const ResetOnCopy&) {
        value = T{};
        return *this;
    }
};

} // namespace engine
