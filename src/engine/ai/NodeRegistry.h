#pragma once
// The action nodes a graph file may name: {"type": "Action", "name": "Avoid Obstacles", ...}.
// Game code registers a factory per name once at start-up, before loading graphs; the factory
// makes the node and reads its parameters from NodeArgs.
//
//   NodeRegistry::Register("AI Attack Mode", [](NodeArgs& args) {
//       auto node = std::make_unique<AIAttackModeAction>();
//       args.Require("Agent", node->Agent);
//       return node;
//   });
//   // or, for a node class with `void BindParameters(engine::NodeArgs&)`:
//   NodeRegistry::Register<AIAttackModeAction>("AI Attack Mode");

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ai/BehaviourNode.h"
#include "engine/ai/NodeArgs.h"

namespace engine {

using NodeFactory = std::function<std::unique_ptr<BehaviourNode>(NodeArgs&)>;

class NodeRegistry {
public:
    /// Registers (or replaces, with a warning) the factory for `name`. An empty name or
    /// factory is refused (logged).
    static void Register(std::string name, NodeFactory factory);
    /// Registers T, default-constructed, with its BindParameters(NodeArgs&) when it has one.
    template <class T>
    static void Register(std::string name) {
        Register(std::move(name), [](NodeArgs& args) -> std::unique_ptr<BehaviourNode> {
            auto node = std::make_unique<T>();
            if constexpr (requires(T & t, NodeArgs & a) { t.BindParameters(a); })
                node->BindParameters(args);
            return node;
        });
    }
    static bool Unregister(std::string_view name);
    static bool Has(std::string_view name);
    /// Every registered name, sorted.
    static std::vector<std::string> Names();
    /// The factory for `name`, or nullptr.
    static const NodeFactory* Find(std::string_view name);
};

}  // namespace engine
