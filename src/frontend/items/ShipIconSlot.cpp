/*
 * Ties a ship position, an icon and a callback to the button on the same object.
 */
#include "frontend/items/ShipIconSlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void ShipIconSlot::Setup(int32_t index, const std::string& icon,
                         std::function<void(int32_t)> onClick) {
    shipIndex = index;
    if (engine::Image* image = iconImage.get()) image->SetSprite(icon);
    onClickCallback = std::move(onClick);
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        // The listener can outlive the slot, so it holds a Ref and checks it on each click. It
        // reads the callback and position at that moment, so values from a later Setup apply.
        engine::Ref<ShipIconSlot> self(this);
        button->onClick.AddListener([self] {
            if (ShipIconSlot* s = self.get(); s && s->onClickCallback) s->onClickCallback(s->shipIndex);
        });
    }
}

}  // namespace game
