#pragma once
// The hangar of the main menu scene: browse the registry's ships (previous and next wrap
// around), see each on the display stand with its name and four stat bars, select one for the
// next run (stored as "shipSelected", then a run starts through the gameplay-loading scene) or
// close (the committed ship goes back on the stand and the menu opens again).
//
// Ship positions are ship identifiers. A stored or clicked position outside the registry is
// taken as ship 0, with a log line (SpaceshipPreviewManager::ClampShip).

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "foundation/BaseUIScreen.h"
#include "frontend/items/ShipIconSlot.h"
#include "gameplay/PlayerSettings.h"

namespace game {

class Screen_Hangarmenu : public BaseUIScreen {
public:
    static constexpr float MAX_HEARTS = 5.f;
    static constexpr float MAX_SPEED = 1000.f;
    static constexpr float MAX_FIRERATE = 1.f;
    static constexpr float MAX_BURNOUT = 5.f;
    static constexpr float MAX_STRAFESPEED = 500.f;
    static constexpr float MAX_DASHSPEED = 500.f;
    static constexpr float DECREMENT_FIRERATE = -0.05f;
    static constexpr float INCREMENT_SPEED = 50.f;
    static constexpr float DECREMENT_BURNOUT = -0.05f;
    static constexpr float INCREMENT_STRAFE = 25.f;
    static constexpr float INCREMENT_DASH = 25.f;

    /// Not used by the screen (the preview manager has its own stand).
    engine::Ref<engine::Transform> displayPoint;
    engine::Ref<engine::Button> btnLeft;
    engine::Ref<engine::Button> btnRight;
    engine::Ref<engine::Button> btnSelect;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Label> spaceShipName;
    /// Not used.
    engine::Ref<engine::Transform> shipSelector;
    /// Not used.
    engine::Prefab iconSlotPrefab;
    engine::Ref<engine::Label> speedValue;
    engine::Ref<engine::Slider> speedSliderValue;
    engine::Ref<engine::Label> heartValue;
    engine::Ref<engine::Slider> heartSliderValue;
    engine::Ref<engine::Label> burnoutRateValue;
    engine::Ref<engine::Slider> burnoutSliderValue;
    engine::Ref<engine::Label> fireRateValue;
    engine::Ref<engine::Slider> fireRateSliderValue;
    int32_t currentShipIndex = 0;
    int32_t selectedShipIndex = 0;
    /// Only named in the select log line.
    engine::Ref<engine::GameObject> currentShip;
    /// Tuning of the ship on display (a copy of the registry's).
    PlayerSettings stats;
    /// Nothing fills it.
    std::vector<engine::Ref<ShipIconSlot>> slots;

    void OnScreenEnabled() override;
    void OnScreenDisabled() override;

    void UpdateSpaceship();
    void ToggleLeft();
    void ToggleRight();
    void OnButtonClicked(int32_t slotIndex);
    void DisplayStats();
    void OnSelect();
    void OnCloseClick();

    /// Number of ships in the registry (0 without one).
    static int ShipCount();
    /// A number as shown: general format, no fixed decimals (0.25 -> "0.25", 500 -> "500").
    static std::string FormatNumber(float value);

private:
    int leftListener_ = 0;
    int rightListener_ = 0;
};

}  // namespace game
