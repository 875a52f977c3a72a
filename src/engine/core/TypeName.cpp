#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledTypeName(const std::type_info& info) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> raw(
        abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && raw) ? std::string(raw.get()) : std::string(info.name());
    // Drop the namespace qualification of the outermost name only: "game::Grid_Layer" ->
    // "Grid_Layer". Template arguments (rare for components) are kept as they are.
    size_t angle = full.find('<');
    std::string head = full.substr(0, angle);
    size_t colons = head.rfind("::");
    if (colons != std::string::npos) full.erase(0, colons + 2);
    return full;
}

}  // namespace engine
