/*
 * Turns the values in a node's JSON object into constants or blackboard bindings. Bind, Require
 * and Literal fetch each value through Take, which also notes the name asked for; the value is
 * then checked as a binding or handed to the ParseLiteral overload of the parameter's type.
 * Problems are collected in errors_ and do not stop the reading, so one pass can report several.
 * Unused compares the node's keys with the noted names, so call it after the factory has read its
 * parameters.
 */
#include "engine/ai/NodeArgs.h"

#include <cmath>
#include <limits>

#include "engine/util/Json.h"

namespace engine {

using nlohmann::json;

// The node and the board are kept by reference, so both must outlive this object.
NodeArgs::NodeArgs(const json& node, Blackboard& board, std::string where)
    : node_(node), board_(board), where_(std::move(where)) {}

std::string NodeArgs::actionName() const {
    return GetString(node_, "name", "");
}

bool NodeArgs::Has(std::string_view param) const {
    return node_.is_object() && node_.find(param) != node_.end();
}

const json* NodeArgs::Take(std::string_view param) {
    // The name is noted even when the node lacks it. The returned pointer leads into the node's
    // own JSON, not to a copy.
    taken_.emplace(param);
    if (!node_.is_object()) return nullptr;
    auto it = node_.find(param);
    return it == node_.end() ? nullptr : &*it;
}

void NodeArgs::Fail(std::string_view message) {
    errors_.push_back(where_ + ": " + std::string(message));
}

std::vector<std::string> NodeArgs::Unused() const {
    std::vector<std::string> out;
    if (!node_.is_object()) return out;
    for (auto it = node_.begin(); it != node_.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "name" || key == "comment") continue;
        if (taken_.find(key) == taken_.end()) out.push_back(key);
    }
    return out;
}

bool NodeArgs::IsVariable(const json& v, std::string& key) {
    // No literal form is a JSON object, so each object is treated as a binding; a missing "var" is
    // left for CheckVariable to report.
    if (!v.is_object()) return false;
    key = GetString(v, "var", "");
    return true;
}

bool NodeArgs::CheckVariable(std::string_view param, const std::string& key, BlackboardKind kind) {
    const std::string p = "parameter \"" + std::string(param) + "\"";
    if (key.empty()) {
        Fail(p + ": a binding must be {\"var\": \"<blackboard entry>\"}");
        return false;
    }
    auto have = board_.KindOf(key);
    if (!have) {
        Fail(p + ": blackboard entry \"" + key + "\" is not declared");
        return false;
    }
    // Kinds must match exactly: an int entry cannot feed a float parameter, although the literal
    // 12 is accepted for one.
    if (*have != kind) {
        Fail(p + " needs a " + BlackboardKindName(kind) + ", but blackboard entry \"" + key +
             "\" is a " + BlackboardKindName(*have));
        return false;
    }
    return true;
}

void NodeArgs::WrongKind(std::string_view param, BlackboardKind kind, const json& v) {
    std::string shown = DumpJson(v);
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    Fail("parameter \"" + std::string(param) + "\" needs a " + BlackboardKindName(kind) + ", got " +
         shown);
}

bool NodeArgs::ParseLiteral(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The range is tested before narrowing: 1e39 is finite as a double but beyond the largest
    // float, about 3.4e38.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool NodeArgs::ParseLiteral(const json& v, int& out) {
    if (!v.is_number()) return false;
    constexpr double kLo = std::numeric_limits<int>::min();
    constexpr double kHi = std::numeric_limits<int>::max();
    double d = 0.0;
    // Large unsigned values are turned away while still integers, before any rounding to double.
    // Every int fits a double exactly, so 2147483647 passes and 2147483648 fails.
    if (v.is_number_unsigned()) {
        const auto u = v.get<json::number_unsigned_t>();
        if (u > static_cast<json::number_unsigned_t>(kHi)) return false;
        d = static_cast<double>(u);
    } else if (v.is_number_integer()) {
        d = static_cast<double>(v.get<json::number_integer_t>());
    } else {
        d = v.get<double>();
    }
    // 12.0 counts as 12; 12.5 is not an integer.
    if (!std::isfinite(d) || std::trunc(d) != d || d < kLo || d > kHi) return false;
    out = static_cast<int>(d);
    return true;
}

bool NodeArgs::ParseLiteral(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool NodeArgs::ParseLiteral(const json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool NodeArgs::ParseLiteral(const json& v, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    // Filled as a local first, so a bad component, as in [1, true, 3], leaves out unchanged.
    glm::vec3 r;
    for (int i = 0; i < 3; ++i)
        if (!ParseLiteral(v[static_cast<size_t>(i)], r[i])) return false;
    out = r;
    return true;
}

bool NodeArgs::ParseLiteral(const json& v, Ref<GameObject>& out) {
    if (!v.is_null()) return false;
    out.reset();
    return true;
}

bool NodeArgs::ParseLiteral(const json& v, Ref<Transform>& out) {
    if (!v.is_null()) return false;
    out.reset();
    return true;
}

}  // namespace engine
