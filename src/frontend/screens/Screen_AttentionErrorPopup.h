#pragma once
// The one-button message pop-up every other screen reports through: a title, a message, an
// optional icon chosen by kind, one button with a caption, and an action run once when the
// button is pressed. Screens reach it by type through the scene's ScreenManager and call one of
// the four setters, which fill the pop-up and open it.
//
// A setter called while the pop-up is open refills it in place and replaces the pending action;
// the earlier action is dropped without running. The action runs before the pop-up closes, so a
// pop-up reopened from inside the action is closed again by the same press.
//
// Title, message and caption are shown as plain text (never as markup): a server message or a
// name the player typed shows exactly as written.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/BaseUIScreen.h"

namespace game {

class Screen_AttentionErrorPopup : public BaseUIScreen {
public:
    enum class IconType : int32_t { None = 0, Error = 1, Info = 2, Positive = 3, Negative = 4 };

    /// A text that may be absent (an absent caption shows "OKAY!", an absent title an empty line).
    using Text = std::optional<std::string>;
    using Action = std::function<void()>;

    /// Caption shown when a setter passes no button text.
    static constexpr const char* kDefaultButtonText = "OKAY!";

    engine::Ref<engine::Label> lbl_title;
    engine::Ref<engine::Label> lbl_msg;
    /// Container of the icon; shown only while an icon sprite is chosen.
    engine::Ref<engine::GameObject> iconRoot;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Button> btn_Button1;
    engine::Ref<engine::Label> txt_Button1Text;
    /// Sprite names of the four icon kinds; an empty name counts as no sprite.
    std::string sprError;
    std::string sprInfo;
    std::string sprPositive;
    std::string sprNegative;
    /// Run once on the next button press; owned by the pop-up until then.
    Action _action;

    void SetErrorPopUp(Text title, Text message, Text buttonText, Action onClick);
    void SetInfoPopUp(Text title, Text message, Text buttonText, Action onClick);
    void SetPositivePopUp(Text title, Text message, Text buttonText, Action onClick);
    void SetNegativePopUp(Text title, Text message, Text buttonText, Action onClick);
    /// Fills the pop-up and opens it (through the screen manager when the scene has one).
    void SetPopUpInternal(Text title, IconType iconType, Text message, Text buttonText,
                          Action onClick);
    /// Shows the button and sets its caption ("OKAY!" for an absent text).
    void SetButtonText(const Text& buttonText);
    /// Chooses the icon sprite of the kind; shows the icon and its container exactly when there
    /// is one.
    void ApplyIcon(IconType type);
    /// The button's handler: button sound, the pending action, then the pop-up closes.
    void OnOneButtonClick();
    void Close() { OnOneButtonClick(); }
    void DeviceBackButtonPressed() override { OnOneButtonClick(); }

    /// Moves the pop-up in front of its sibling screens.
    void OnScreenEnabled() override;
    /// Drops the pending action and takes the pop-up off the opened screens.
    void OnScreenDisabled() override;

    /// The sprite name that ApplyIcon would choose for a kind ("" for none).
    std::string SpriteFor(IconType type) const;
};

}  // namespace game
