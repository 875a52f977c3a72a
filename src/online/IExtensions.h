#pragma once
// Form and value helpers; nothing in the game calls them.

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "online/RestAPIEntry.h"

namespace game {

class IExtensions {
public:
    IExtensions() = delete;

    /// An entry of the two values' text forms.
    template <class K, class V>
    static RestAPIEntry SetValue(const K& _key, const V& _value) {
        return RestAPIEntry(_key, _value);
    }

    /// Appends such an entry to `list`.
    template <class K, class V>
    static void Add(RestAPIForm& list, const K& _key, const V& _value) {
        list.emplace_back(_key, _value);
    }

    /// mValue rounded to one decimal: times 10, rounded to the nearest whole number with halves
    /// going to the even neighbour, divided by 10 (0.25 -> 0.2, 0.35 -> 0.4).
    static float RoundOff(float mValue);
    static glm::vec3 RoundOff(const glm::vec3& mValue);

    /// Steps `currentIndex` through `elements`: false on an empty list (index untouched);
    /// otherwise adds 1 and returns true while the index is below the count; past the end it
    /// goes to 0 and returns true with `wrap`, or stays on the last position and returns false
    /// without.
    template <class T>
    static bool Next(const std::vector<T>& elements, int& currentIndex, bool wrap) {
        if (elements.empty()) return false;
        const int count = static_cast<int>(elements.size());
        ++currentIndex;
        if (currentIndex < count) return true;
        if (wrap) {
            currentIndex = 0;
            return true;
        }
        currentIndex = count - 1;
        return false;
    }
};

}  // namespace game
