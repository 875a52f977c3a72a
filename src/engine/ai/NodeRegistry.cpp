/*
 * Keeps the node factories in one map shared by the whole program, sorted by name, which is what
 * gives Names its order.
 */
#include "engine/ai/NodeRegistry.h"

#include <map>

#include "engine/util/Log.h"

namespace engine {

namespace {
// Built on first use, so a registration made during another source file's static initialisation
// still finds a constructed map.
std::map<std::string, NodeFactory, std::less<>>& Factories() {
    static std::map<std::string, NodeFactory, std::less<>> factories;
    return factories;
}
}  // namespace

void NodeRegistry::Register(std::string name, NodeFactory factory) {
    if (name.empty() || !factory) {
        log::Error("NodeRegistry: a node needs a name and a factory; registration refused");
        return;
    }
    auto& f = Factories();
    if (f.find(name) != f.end())
        log::Warning("NodeRegistry: the node \"" + name +
                     "\" was registered again; the new "
                     "factory replaces the old one");
    // Replacing assigns into the existing entry, so a pointer from an earlier Find stays valid and
    // then leads to the new factory.
    f[std::move(name)] = std::move(factory);
}

bool NodeRegistry::Unregister(std::string_view name) {
    auto& f = Factories();
    auto it = f.find(name);
    if (it == f.end()) return false;
    // This destroys the factory, so a pointer that Find returned for the name must not be used
    // afterwards.
    f.erase(it);
    return true;
}

bool NodeRegistry::Has(std::string_view name) {
    return Find(name) != nullptr;
}

std::vector<std::string> NodeRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : Factories()) out.push_back(name);
    return out;
}

const NodeFactory* NodeRegistry::Find(std::string_view name) {
    auto& f = Factories();
    auto it = f.find(name);
    return it == f.end() ? nullptr : &it->second;
}

}  // namespace engine
