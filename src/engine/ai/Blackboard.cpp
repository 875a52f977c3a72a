/*
 * Holds the parts of the board that work on any kind of value. An entry's kind is not stored
 * separately but read from the index of its variant, and SetValue refuses a value whose index
 * differs from the entry's.
 */
#include "engine/ai/Blackboard.h"

#include "engine/util/Log.h"

namespace engine {

const char* BlackboardKindName(BlackboardKind kind) {
    switch (kind) {
        case BlackboardKind::Float:
            return "float";
        case BlackboardKind::Int:
            return "int";
        case BlackboardKind::Bool:
            return "bool";
        case BlackboardKind::String:
            return "string";
        case BlackboardKind::Vec3:
            return "vec3";
        case BlackboardKind::Object:
            return "object";
        case BlackboardKind::Transform:
            return "transform";
    }
    return "?";
}

std::optional<BlackboardKind> Blackboard::KindOf(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    // The cast needs BlackboardKind to list its kinds in the order of BlackboardValue's
    // alternatives: a vec3 is number 4 in both. Change the two together.
    return static_cast<BlackboardKind>(it->second.index());
}

bool Blackboard::SetValue(std::string_view key, BlackboardValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
        return true;
    }
    if (it->second.index() != value.index()) {
        log::Error("Blackboard: '" + std::string(key) + "' holds a " +
                   BlackboardKindName(static_cast<BlackboardKind>(it->second.index())) +
                   ", not a " + BlackboardKindName(static_cast<BlackboardKind>(value.index())));
        return false;
    }
    // Both sides hold the same alternative here, so the value is assigned in place and pointers
    // from Find stay valid.
    it->second = std::move(value);
    return true;
}

}  // namespace engine
