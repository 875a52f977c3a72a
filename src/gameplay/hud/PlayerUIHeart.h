#pragma once
// One heart icon of the HUD's hearts row: full while filledHeart is enabled, empty while not.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class PlayerUIHeart : public engine::Behaviour {
public:
    engine::Ref<engine::Image> filledHeart;

    void ShowFilledHeart(bool show);
    bool IsFilled() const { return filledHeart && filledHeart->enabled(); }
};

}  // namespace game
