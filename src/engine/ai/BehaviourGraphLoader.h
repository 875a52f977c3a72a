#pragma once
// Builds behaviour graphs from JSON. A document is either a node, or a graph with declared
// blackboard entries:
//
//   {"blackboard": {"Range": 400, "FieldOfView": 90, "Player": {"type": "object"}},
//    "root": {"type": "Repeat", "forever": true, "children": [
//        {"type": "Parallel", "children": [
//            {"type": "Action", "name": "Avoid Obstacles",
//             "Agent": {"var": "Self"}, "Range": {"var": "Range"}}]}]}}
//
// Node types: "Sequence", "Selector", "Parallel" (with "children", an array), "Repeat" (exactly
// one child, and either "forever": true or "count": n >= 1) and "Action" ("name": a name
// registered in NodeRegistry; every other key is a parameter of the action). Any node may carry
// a "name" (a label) and a "comment". Blackboard entries are literals (a number is a float; a
// text, true/false, [x, y, z]) or {"type": "float"|"int"|"bool"|"string"|"vec3"|"object"|
// "transform", "value": ...}; "Self" is always there and holds the runner's object.
//
// A document that does not fit gives no graph and a list of messages, each naming the source
// and the node's path (a JSON pointer such as /root/children/0/children/2); nothing is logged
// and nothing throws.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ai/BehaviourGraph.h"

namespace engine {

struct GraphLoadResult {
    /// The graph, or nullptr when there were errors.
    std::unique_ptr<BehaviourGraph> graph;
    std::vector<std::string> errors;

    bool ok() const { return graph != nullptr; }
    /// The errors, one per line.
    std::string ErrorText() const;
};

class BehaviourGraphLoader {
public:
    /// `source` names the document in messages (a file name).
    static GraphLoadResult FromText(std::string_view text, std::string_view source);
    static GraphLoadResult FromJson(const nlohmann::json& document, std::string_view source);
    static GraphLoadResult FromFile(const std::string& path);
};

}  // namespace engine
