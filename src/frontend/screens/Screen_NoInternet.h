#pragma once
// The no-connection pop-up of the loading scene: retry restarts the app flow from the splash,
// close returns to the sign-in mode choice. No operation of the game opens it.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "foundation/BaseUIScreen.h"

namespace game {

class Screen_NoInternet : public BaseUIScreen {
public:
    /// Written by no operation; the scene gives it its text.
    engine::Ref<engine::Label> tmp_PopupHeading;
    engine::Ref<engine::Label> tmp_PopupMessage;
    /// Stored by SetNoInternetPopup; no operation runs it.
    std::function<void()> popupAction;

    /// Logs and moves the pop-up in front of its sibling screens.
    void OnScreenEnabled() override;
    void OnScreenDisabled() override {}

    /// Shows `message` (as plain text) and keeps `mAction`; `btnText` is not used.
    void SetNoInternetPopup(const std::string& btnText, const std::string& message,
                            std::function<void()> mAction);
    /// Loads scene 0.
    void OnRetryBtnClicked();
    /// Closes the pop-up and opens the sign-in mode screen.
    void OnCloseBtnClicked();
};

}  // namespace game
