#pragma once

#include <string_view>

namespace game {

/// The kinds of PoolManager's pools.
enum class PoolTag {
    Bullets = 0,
    DestructableMetriod = 1,
};

/// The kind's name as written in logs and data ("Bullets", "DestructableMetriod").
constexpr std::string_view PoolTagName(PoolTag tag) {
    switch (tag) {
        case PoolTag::Bullets:
            return "Bullets";
        case PoolTag::DestructableMetriod:
            return "DestructableMetriod";
    }
    return "Unknown";
}

}  // namespace game
