#pragma once
// The named variables a behaviour graph shares between its nodes and with game code. Every
// entry has one kind, fixed when it is first set; the entry "Self" holds the object the graph
// runs on.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

enum class BlackboardKind { Float, Int, Bool, String, Vec3, Object, Transform };

using BlackboardValue =
    std::variant<float, int, bool, std::string, glm::vec3, Ref<GameObject>, Ref<Transform>>;

/// The kind a C++ type is kept as.
template <class T>
constexpr BlackboardKind BlackboardKindOf();
template <>
constexpr BlackboardKind BlackboardKindOf<float>() {
    return BlackboardKind::Float;
}
template <>
constexpr BlackboardKind BlackboardKindOf<int>() {
    return BlackboardKind::Int;
}
template <>
constexpr BlackboardKind BlackboardKindOf<bool>() {
    return BlackboardKind::Bool;
}
template <>
constexpr BlackboardKind BlackboardKindOf<std::string>() {
    return BlackboardKind::String;
}
template <>
constexpr BlackboardKind BlackboardKindOf<glm::vec3>() {
    return BlackboardKind::Vec3;
}
template <>
constexpr BlackboardKind BlackboardKindOf<Ref<GameObject>>() {
    return BlackboardKind::Object;
}
template <>
constexpr BlackboardKind BlackboardKindOf<Ref<Transform>>() {
    return BlackboardKind::Transform;
}

const char* BlackboardKindName(BlackboardKind kind);

class Blackboard {
public:
    static constexpr const char* kSelf = "Self";

    Blackboard() = default;
    // Entries are never removed and keep their kind, so a pointer from Find stays valid for the
    // board's life; a copy would not carry such pointers along.
    Blackboard(const Blackboard&) = delete;
    Blackboard& operator=(const Blackboard&) = delete;

    /// Sets an entry, creating it with T's kind; an existing entry of another kind is left as
    /// it is (false, logged).
    template <class T>
    bool Set(std::string_view key, T value) {
        return SetValue(key, BlackboardValue(std::in_place_type<T>, std::move(value)));
    }
    bool Set(std::string_view key, const char* text) { return Set<std::string>(key, text); }
    /// The entry's value, or nullopt when it is absent or of another kind.
    template <class T>
    std::optional<T> Get(std::string_view key) const {
        auto it = entries_.find(key);
        if (it == entries_.end()) return std::nullopt;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return std::nullopt;
    }
    /// The entry's value in place, or nullptr when it is absent or of another kind; valid for
    /// the board's life and always showing the entry's current value.
    template <class T>
    const T* Find(std::string_view key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : std::get_if<T>(&it->second);
    }
    template <class T>
    T GetOr(std::string_view key, T def) const {
        auto v = Get<T>(key);
        return v ? *v : def;
    }

    bool Has(std::string_view key) const { return entries_.find(key) != entries_.end(); }
    std::optional<BlackboardKind> KindOf(std::string_view key) const;
    const std::map<std::string, BlackboardValue, std::less<>>& entries() const { return entries_; }

    bool SetValue(std::string_view key, BlackboardValue value);

private:
    std::map<std::string, BlackboardValue, std::less<>> entries_;
};

}  // namespace engine
