#pragma once
// Exact, namespace-free type names of components ("Screen_Gameplay", not "game::Screen_Gameplay").
// Screens and managers are looked up by this name, so a derived class never matches its base.

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

/// Demangles a type and drops its namespaces and template arguments' namespaces kept as written.
std::string DemangledTypeName(const std::type_info& info);

/// The exact type name of T, computed once.
template <class T>
const std::string& TypeNameOf() {
    static const std::string name = DemangledTypeName(typeid(T));
    return name;
}

}  // namespace engine
