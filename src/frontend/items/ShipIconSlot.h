#pragma once
// A ship icon on a button that reports its ship position when clicked.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class ShipIconSlot : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImage;
    int32_t shipIndex = 0;
    std::function<void(int32_t)> onClickCallback;

    /// Takes the position, shows the icon and adds a click handler to the button on this object
    /// (each call adds one more).
    void Setup(int32_t index, const std::string& icon, std::function<void(int32_t)> onClick);
};

}  // namespace game
