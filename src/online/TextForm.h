#pragma once
// The text form of a value as the REST form entries store it: text as it is, whole numbers in
// decimal, floating-point numbers in their shortest round-trip form, flags as "True"/"False".

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

template <class T>
std::string TextForm(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_arithmetic_v<V>) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        static_assert(std::is_convertible_v<const V&, std::string_view>,
                      "TextForm takes text, numbers and flags");
        return {};
    }
}

}  // namespace game
