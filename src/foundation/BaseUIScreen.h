#pragma once
// Base of every screen: a panel shown and hidden as a whole through the scene's ScreenManager.
//
// Activate shows the screen's object (the engine runs the screen's own OnEnable first) and then
// calls OnScreenEnabled; Deactivate hides it (OnDisable first) and then calls OnScreenDisabled.
// A screen that keeps the manager's opened list accurate calls
// ScreenManager::Instance()->RemoveScreen(*this) from its OnScreenDisabled.

#include <functional>

#include "engine/core/Component.h"
#include "foundation/IScreen.h"

namespace game {

class BaseUIScreen : public engine::Behaviour, public IScreen {
public:
    /// Callback type of the entry and exit animations: no arguments, no result.
    using AnimationOver = std::function<void()>;

    /// Declared for entry and exit animations; nothing sets or runs them yet.
    AnimationOver m_dgEntryAnimationFunction;
    AnimationOver m_dgExitAnimationFunction;

    void Activate() final;
    void Deactivate() final;
    bool IsScreenEnabled() const final;

    // Overridable hooks, all empty here.
    void OnBackButtonPressed() override {}
    virtual void OnScreenEnabled() {}
    virtual void OnScreenDisabled() {}
    void OnButtonPressed() override {}
    void DeviceBackButtonPressed() override {}
};

}  // namespace game
