// The simple name of a class ("GameLoader"), by which the singleton bases name the objects they make.
#pragma once

#include <string>
#include <typeindex>

/// The name the component registry knows the type by, else its C++ name without namespaces.
std::string ClassSimpleName(std::type_index type);
template <class T> std::string ClassSimpleName() {
    return ClassSimpleName(typeid(T));
}
