// Class names for objects made by the singleton bases.
#include "framework/ClassName.h"

#include "engine/core/ComponentRegistry.h"

#include <cstdlib>
#include <cxxabi.h>

std::string ClassSimpleName(std::type_index type) {
    if (const engine::ComponentType* t = engine::ComponentRegistry::Instance().Find(type)) return t->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    // "ns::Outer<ns::Arg>" -> "Outer<ns::Arg>": cut the namespaces before the template arguments.
    const size_t args = name.find('<');
    const size_t colon = name.rfind("::", args);
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}
