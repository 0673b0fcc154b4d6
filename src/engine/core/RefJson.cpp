// The active reference resolver and the helpers behind the JSON form of Ref<T>.
#include "engine/core/RefJson.h"

#include "engine/core/ComponentRegistry.h"

#include <cxxabi.h>

namespace engine {

RefResolver*& ActiveRefResolver() {
    static thread_local RefResolver* resolver = nullptr;
    return resolver;
}

namespace detail {
std::string ComponentTypeName(std::type_index type) {
    if (const ComponentType* t = ComponentRegistry::Instance().Find(type)) return t->name;
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string n = (status == 0 && d) ? d : type.name();
    std::free(d);
    return n;
}

std::string ScenePathOf(const GameObject* g) {
    std::string path;
    for (; g; g = g->parentObject())
        path = "/" + g->name() + path;
    return path;
}
} // namespace detail

} // namespace engine
