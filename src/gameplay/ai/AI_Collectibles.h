#pragma once

#include <cstdint>

namespace game {

/// The kind of the rival's last pick-up; the collectible reaction turns it into a mode.
enum class AI_Collectibles : int32_t {
    Heart = 0,   // "C_Heart"
    Kavach = 1,  // "C_Kavach"
    Bullet = 2,  // "C_Bullet"
    Jala = 3,    // "C_Jala"
};

/// "Heart", "Kavach", "Bullet" or "Jala".
constexpr const char* AI_CollectiblesName(AI_Collectibles kind) {
    switch (kind) {
        case AI_Collectibles::Heart:
            return "Heart";
        case AI_Collectibles::Kavach:
            return "Kavach";
        case AI_Collectibles::Bullet:
            return "Bullet";
        case AI_Collectibles::Jala:
            return "Jala";
    }
    return "?";
}

}  // namespace game
