/*
 * Turns a JSON document into a BehaviourGraph, or into a list of messages that say where the
 * document is wrong. FromFile reads the text, FromText parses it and FromJson builds the result,
 * so each step can end the load with its own error. A Builder first fills the new graph's
 * blackboard, then builds the node tree from the root down, gathering errors as it goes instead of
 * stopping at the first. The graph is handed out only when that list is empty.
 */
#include "engine/ai/BehaviourGraphLoader.h"

#include <fstream>
#include <sstream>

#include "engine/ai/NodeArgs.h"
#include "engine/ai/NodeRegistry.h"
#include "engine/ai/ParallelNode.h"
#include "engine/ai/RepeatNode.h"
#include "engine/ai/SelectorNode.h"
#include "engine/ai/SequenceNode.h"
#include "engine/util/Json.h"

namespace engine {

using nlohmann::json;

// The newline goes in front of every message but the first, so the text has no trailing newline
// and is empty when there are no errors.
std::string GraphLoadResult::ErrorText() const {
    std::string out;
    for (const auto& e : errors) {
        if (!out.empty()) out += '\n';
        out += e;
    }
    return out;
}

namespace {

// Deeper than any graph a person writes; keeps a generated document from exhausting the stack.
constexpr int kMaxDepth = 64;

// Only used in error texts; a type added to the chain in Build has to be added here as well.
const char* const kTypes = "Sequence, Selector, Parallel, Repeat, Action";

// Works on one document. It keeps a reference to the graph, which must outlive it. A build method
// that returns nullptr has recorded at least one error, and one that returns a node found nothing
// wrong in that node or below it.
class Builder {
public:
    Builder(std::string source, BehaviourGraph& graph)
        : source_(std::move(source)), graph_(graph) {}

    std::vector<std::string> errors;

    // With the source "a.json", the path "/root/children/0" and the type "Repeat" this gives
    // "a.json: node /root/children/0 (Repeat)". An empty path is shown as "/".
    std::string Where(const std::string& path, const std::string& what) const {
        std::string where = source_ + ": node " + (path.empty() ? "/" : path);
        if (!what.empty()) where += " (" + what + ")";
        return where;
    }

    void Error(const std::string& path, const std::string& what, const std::string& message) {
        errors.push_back(Where(path, what) + ": " + message);
    }

    void DocError(const std::string& message) { errors.push_back(source_ + ": " + message); }

    void DeclareBlackboard(const json& entries) {
        if (!entries.is_object()) {
            DocError("\"blackboard\" must be an object of entries");
            return;
        }
        for (auto it = entries.begin(); it != entries.end(); ++it) Declare(it.key(), it.value());
    }

    // The depth test comes before any recursion, which is what bounds the stack. The root has
    // depth 0, so a node at depth 64 is still built and one at 65 is refused.
    std::unique_ptr<BehaviourNode> Build(const json& node, const std::string& path, int depth) {
        if (depth > kMaxDepth) {
            Error(path, "", "the graph is nested deeper than " + std::to_string(kMaxDepth));
            return nullptr;
        }
        if (!node.is_object()) {
            Error(path, "", "a node must be a JSON object, got " + Shown(node));
            return nullptr;
        }
        auto type = node.find("type");
        if (type == node.end() || !type->is_string()) {
            Error(path, "", "a node needs \"type\" (one of " + std::string(kTypes) + ")");
            return nullptr;
        }
        const std::string t = type->get<std::string>();
        if (t == "Action") return BuildAction(node, path);
        if (t == "Sequence") return BuildComposite<SequenceNode>(node, path, t, depth);
        if (t == "Selector") return BuildComposite<SelectorNode>(node, path, t, depth);
        if (t == "Parallel") return BuildComposite<ParallelNode>(node, path, t, depth);
        if (t == "Repeat") return BuildRepeat(node, path, depth);
        Error(path, "", "unknown node type \"" + t + "\" (known: " + std::string(kTypes) + ")");
        return nullptr;
    }

private:
    // Text of up to 40 characters is kept whole; 41 or more become the first 37 and three dots, 40
    // in all.
    static std::string Shown(const json& v) {
        std::string s = DumpJson(v);
        return s.size() > 40 ? s.substr(0, 37) + "..." : s;
    }

    // An entry is either a bare literal, whose JSON kind picks the type, or an object with "type"
    // and an optional "value". An entry that fails is reported and not stored, and the remaining
    // entries are still read.
    void Declare(const std::string& key, const json& v) {
        const std::string where = "blackboard entry \"" + key + "\"";
        // The graph's constructor has already made this entry and SetSelf overwrites it, so a
        // declared value would not last.
        if (key == Blackboard::kSelf) {
            DocError(where + ": \"Self\" is the runner's object and cannot be declared");
            return;
        }
        BlackboardValue value;
        bool ok = true;
        if (v.is_object()) {
            const std::string kind = GetString(v, "type", "");
            // Stands in for an absent "value". It is a named variable because the reference below
            // may bind to it and is used again in the error text.
            const json none;
            auto found = v.find("value");
            const json& given = found == v.end() ? none : *found;
            const bool has = found != v.end();
            if (kind == "float")
                ok = Literal<float>(given, has, value);
            else if (kind == "int")
                ok = Literal<int>(given, has, value);
            else if (kind == "bool")
                ok = Literal<bool>(given, has, value);
            else if (kind == "string")
                ok = Literal<std::string>(given, has, value);
            else if (kind == "vec3")
                ok = Literal<glm::vec3>(given, has, value);
            else if (kind == "object")
                ok = Literal<Ref<GameObject>>(given, has, value);
            else if (kind == "transform")
                ok = Literal<Ref<Transform>>(given, has, value);
            else {
                DocError(where +
                         ": \"type\" must be one of float, int, bool, string, vec3, "
                         "object, transform");
                return;
            }
            if (!ok) {
                DocError(where + ": the value " + Shown(given) + " does not fit the kind " + kind);
                return;
            }
        } else if (v.is_number()) {
            // Every bare number becomes a float, even a whole one: 3 is stored as 3.0. An int
            // entry needs {"type": "int", "value": 3}.
            ok = Literal<float>(v, true, value);
        } else if (v.is_boolean()) {
            ok = Literal<bool>(v, true, value);
        } else if (v.is_string()) {
            ok = Literal<std::string>(v, true, value);
        } else if (v.is_array()) {
            ok = Literal<glm::vec3>(v, true, value);
        } else {
            ok = false;
        }
        if (!ok) {
            DocError(where + ": cannot tell the kind of " + Shown(v) +
                     "; write {\"type\": ..., \"value\": ...}");
            return;
        }
        graph_.blackboard().SetValue(key, std::move(value));
    }

    // Without a value the entry gets T's default, such as 0, false or an empty text, and that
    // counts as success. The type is named explicitly so that the variant holds exactly T and no
    // conversion picks another alternative. On failure out is left as it was.
    template <class T>
    static bool Literal(const json& v, bool has, BlackboardValue& out) {
        T parsed{};
        if (has && !NodeArgs::ParseLiteral(v, parsed)) return false;
        out = BlackboardValue(std::in_place_type<T>, std::move(parsed));
        return true;
    }

    // Goes through all keys even after a bad one, so a node with two misspelt keys yields two
    // errors. Actions don't come through here; their leftover keys are found through NodeArgs.
    bool CheckKeys(const json& node, const std::string& path, const std::string& what,
                   std::initializer_list<const char*> allowed) {
        bool ok = true;
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& k = it.key();
            bool known = k == "type" || k == "name" || k == "comment";
            for (const char* a : allowed) known = known || k == a;
            if (!known) {
                Error(path, what, "unknown key \"" + k + "\"");
                ok = false;
            }
        }
        auto name = node.find("name");
        if (name != node.end() && !name->is_string()) {
            Error(path, what, "\"name\" must be a text");
            ok = false;
        }
        return ok;
    }

    // A failed child doesn't end the loop, so mistakes in its later siblings are reported in the
    // same load. An empty array passes; a node type that needs children has to check the number
    // itself, as BuildRepeat does.
    bool BuildChildren(const json& node, const std::string& path, const std::string& what,
                       int depth, CompositeNode& into) {
        auto children = node.find("children");
        if (children == node.end() || !children->is_array()) {
            Error(path, what, "\"children\" must be an array of nodes");
            return false;
        }
        bool ok = true;
        for (size_t i = 0; i < children->size(); ++i) {
            // The index in the path is the position in the JSON array, so the third child of
            // "/root" is "/root/children/2" even if an earlier one failed.
            auto child = Build((*children)[i], path + "/children/" + std::to_string(i), depth + 1);
            if (child)
                into.Add(std::move(child));
            else
                ok = false;
        }
        return ok;
    }

    static void Label(const json& node, BehaviourNode& built, const std::string& fallback) {
        built.SetName(GetString(node, "name", fallback));
    }

    template <class T>
    std::unique_ptr<BehaviourNode> BuildComposite(const json& node, const std::string& path,
                                                  const std::string& type, int depth) {
        bool ok = CheckKeys(node, path, type, {"children"});
        auto built = std::make_unique<T>();
        // BuildChildren stands to the left of && so that it runs even when the keys were wrong;
        // the other way round its errors would be lost.
        ok = BuildChildren(node, path, type, depth, *built) && ok;
        if (!ok) return nullptr;
        Label(node, *built, type);
        return built;
    }

    // Exactly one of "forever" and "count" must be given. {"count": 3} sets times to 3, while
    // "forever": true leaves it at kForever.
    std::unique_ptr<BehaviourNode> BuildRepeat(const json& node, const std::string& path,
                                               int depth) {
        const std::string what = "Repeat";
        bool ok = CheckKeys(node, path, what, {"children", "forever", "count"});
        const auto forever = node.find("forever");
        const auto count = node.find("count");
        int times = RepeatNode::kForever;
        if (forever != node.end() && count != node.end()) {
            Error(path, what, "give either \"forever\": true or \"count\", not both");
            ok = false;
        } else if (forever != node.end()) {
            // False is refused as well, because it wouldn't say how often to repeat.
            if (!forever->is_boolean() || !forever->get<bool>()) {
                Error(path, what, "\"forever\" must be true (use \"count\" for a bounded repeat)");
                ok = false;
            }
        } else if (count != node.end()) {
            int n = 0;
            if (!NodeArgs::ParseLiteral(*count, n) || n < 1) {
                Error(path, what,
                      "\"count\" must be a whole number of at least 1, got " + Shown(*count));
                ok = false;
            } else {
                times = n;
            }
        } else {
            Error(path, what, "a Repeat needs \"forever\": true or \"count\": n");
            ok = false;
        }
        // Built even after a bad count, as the children need a parent to be checked under; the
        // node is dropped below if anything failed.
        auto built = std::make_unique<RepeatNode>(times);
        const bool childrenOk = BuildChildren(node, path, what, depth, *built);
        ok = childrenOk && ok;
        // The number is tested only when all children were built. A failed child is never added,
        // so a single faulty one would otherwise also be reported as "it has 0".
        if (childrenOk && built->children().size() != 1) {
            Error(path, what,
                  "a Repeat needs exactly one child, it has " +
                      std::to_string(built->children().size()));
            ok = false;
        }
        if (!ok) return nullptr;
        Label(node, *built, what);
        return built;
    }

    // For an action "name" is the key into the registry and therefore required, whereas for the
    // other types it is an optional label.
    std::unique_ptr<BehaviourNode> BuildAction(const json& node, const std::string& path) {
        auto nameIt = node.find("name");
        if (nameIt == node.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
            Error(path, "Action", "an Action needs \"name\", the name of a registered action");
            return nullptr;
        }
        const std::string name = nameIt->get<std::string>();
        const std::string what = "Action \"" + name + "\"";
        if (node.find("children") != node.end()) {
            Error(path, what, "an Action has no children");
            return nullptr;
        }
        const NodeFactory* factory = NodeRegistry::Find(name);
        if (!factory) {
            std::string known;
            for (const auto& n : NodeRegistry::Names()) known += (known.empty() ? "" : ", ") + n;
            Error(path, what,
                  "no action is registered under this name (registered: " +
                      (known.empty() ? std::string("none") : known) + ")");
            return nullptr;
        }
        // The factory takes its parameters from args, so the errors and the unused keys can only
        // be collected after it has run.
        NodeArgs args(node, graph_.blackboard(), Where(path, what));
        std::unique_ptr<BehaviourNode> built = (*factory)(args);
        bool ok = args.errors().empty();
        // Added without Error because args was given the node's location when it was made.
        for (const auto& e : args.errors()) errors.push_back(e);
        for (const auto& unused : args.Unused()) {
            Error(path, what, "unknown parameter \"" + unused + "\"");
            ok = false;
        }
        if (!built) {
            Error(path, what, "the action's factory made no node");
            ok = false;
        }
        if (!ok) return nullptr;
        built->SetName(name);
        return built;
    }

    std::string source_;
    BehaviourGraph& graph_;
};

}  // namespace

// Accepts a graph object with "root" and an optional "blackboard", or a bare node as the whole
// document. On failure the result carries at least one error and its graph is not set.
GraphLoadResult BehaviourGraphLoader::FromJson(const json& document, std::string_view source) {
    GraphLoadResult result;
    auto graph = std::make_unique<BehaviourGraph>();
    Builder builder(std::string(source), *graph);
    std::unique_ptr<BehaviourNode> root;
    // A document that has "type" is taken as a bare node even if it also has "root". Its path is
    // empty, so its first child is "/children/0".
    if (document.is_object() && document.find("root") != document.end() &&
        document.find("type") == document.end()) {
        for (auto it = document.begin(); it != document.end(); ++it)
            if (it.key() != "root" && it.key() != "blackboard" && it.key() != "comment")
                builder.DocError("unknown key \"" + it.key() +
                                 "\" (a graph has \"blackboard\" and \"root\")");
        auto board = document.find("blackboard");
        // Must come before the nodes are built, since the actions' NodeArgs are given this
        // blackboard.
        if (board != document.end()) builder.DeclareBlackboard(*board);
        // The lookup on a const document requires the key to exist, which the condition above
        // ensures.
        root = builder.Build(document["root"], "/root", 0);
    } else {
        root = builder.Build(document, "", 0);
    }
    result.errors = std::move(builder.errors);
    // One error anywhere rejects the whole graph, so a bad blackboard entry is enough even if the
    // tree was built.
    if (!result.errors.empty() || !root) {
        if (result.errors.empty()) result.errors.push_back(std::string(source) + ": no graph");
        return result;
    }
    graph->SetRoot(std::move(root));
    result.graph = std::move(graph);
    return result;
}

GraphLoadResult BehaviourGraphLoader::FromText(std::string_view text, std::string_view source) {
    auto doc = ParseJson(text);
    if (!doc) {
        GraphLoadResult result;
        result.errors.push_back(std::string(source) + ": not valid JSON");
        return result;
    }
    return FromJson(*doc, source);
}

// Reads the file in one go and uses its path as the source named in every message. Binary mode
// hands the bytes to the parser without newline translation.
GraphLoadResult BehaviourGraphLoader::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        GraphLoadResult result;
        result.errors.push_back(path + ": cannot be read");
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str(), path);
}

}  // namespace engine
