#pragma once
// What a node factory reads its parameters from while a graph is loaded: the node's JSON
// object. A parameter is given either as a literal (a number, true/false, a text, [x, y, z]) or
// bound to a blackboard entry as {"var": "Name"}; the entry must be declared in the graph's
// "blackboard" (or be "Self") with the parameter's kind. A factory reports problems through
// Fail; the loader adds the file and node path to every message.
//
//   NodeRegistry::Register("Avoid Obstacles", [](NodeArgs& args) {
//       auto node = std::make_unique<AvoidObstaclesAction>();
//       args.Require("Agent", node->Agent);
//       args.Bind("Range", node->Range);
//       return node;
//   });

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ai/Blackboard.h"
#include "engine/ai/Shared.h"

namespace engine {

class NodeArgs {
public:
    NodeArgs(const nlohmann::json& node, Blackboard& board, std::string where);

    /// The action's registered name.
    std::string actionName() const;

    /// Binds `param` when the node gives it; when it is absent the parameter keeps its default.
    template <class T>
    void Bind(std::string_view param, Shared<T>& target) {
        BindImpl(param, target, false);
    }
    /// The same, but an absent parameter is an error.
    template <class T>
    void Require(std::string_view param, Shared<T>& target) {
        BindImpl(param, target, true);
    }
    /// A plain (never shared) literal parameter, or nullopt when it is absent or wrong (an
    /// error when wrong).
    template <class T>
    std::optional<T> Literal(std::string_view param) {
        const nlohmann::json* v = Take(param);
        if (!v) return std::nullopt;
        T out{};
        if (!ParseLiteral(*v, out)) {
            WrongKind(param, BlackboardKindOf<T>(), *v);
            return std::nullopt;
        }
        return out;
    }

    bool Has(std::string_view param) const;
    /// Records an error about this node.
    void Fail(std::string_view message);
    const std::vector<std::string>& errors() const { return errors_; }
    /// Parameters the node gave that no Bind, Require or Literal asked for.
    std::vector<std::string> Unused() const;
    /// "file: node /children/0 (Action "X")": the prefix of this node's messages.
    const std::string& where() const { return where_; }

    /// Literal forms: any finite number for a float (within the float range), an integral
    /// number for an int, true/false, a text, an array of three numbers for a vec3. Objects and
    /// transforms have no literal form but null (no object).
    static bool ParseLiteral(const nlohmann::json& v, float& out);
    static bool ParseLiteral(const nlohmann::json& v, int& out);
    static bool ParseLiteral(const nlohmann::json& v, bool& out);
    static bool ParseLiteral(const nlohmann::json& v, std::string& out);
    static bool ParseLiteral(const nlohmann::json& v, glm::vec3& out);
    /// Objects and transforms have no literal form but null (no object).
    static bool ParseLiteral(const nlohmann::json& v, Ref<GameObject>& out);
    static bool ParseLiteral(const nlohmann::json& v, Ref<Transform>& out);

private:
    template <class T>
    void BindImpl(std::string_view param, Shared<T>& target, bool required) {
        const nlohmann::json* v = Take(param);
        if (!v) {
            if (required) Fail("parameter \"" + std::string(param) + "\" is missing");
            return;
        }
        std::string key;
        if (IsVariable(*v, key)) {
            if (CheckVariable(param, key, BlackboardKindOf<T>())) target.Bind(board_, key);
            return;
        }
        T out{};
        if (ParseLiteral(*v, out))
            target.SetConstant(std::move(out));
        else
            WrongKind(param, BlackboardKindOf<T>(), *v);
    }

    const nlohmann::json* Take(std::string_view param);
    bool IsVariable(const nlohmann::json& v, std::string& key);
    bool CheckVariable(std::string_view param, const std::string& key, BlackboardKind kind);
    void WrongKind(std::string_view param, BlackboardKind kind, const nlohmann::json& v);

    const nlohmann::json& node_;
    Blackboard& board_;
    std::string where_;
    std::set<std::string, std::less<>> taken_;
    std::vector<std::string> errors_;
};

}  // namespace engine
