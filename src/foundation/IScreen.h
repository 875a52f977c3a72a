#pragma once
// What every screen of the game can be asked to do. BaseUIScreen implements it for every screen
// but the splash.

namespace game {

class IScreen {
public:
    virtual ~IScreen() = default;

    /// Shows the screen, then runs its OnScreenEnabled.
    virtual void Activate() = 0;
    /// Hides the screen, then runs its OnScreenDisabled.
    virtual void Deactivate() = 0;
    virtual void OnBackButtonPressed() = 0;
    virtual void OnButtonPressed() = 0;
    virtual void DeviceBackButtonPressed() = 0;
    /// Whether the screen's own object is set active (whatever its parents' state).
    virtual bool IsScreenEnabled() const = 0;
};

}  // namespace game
