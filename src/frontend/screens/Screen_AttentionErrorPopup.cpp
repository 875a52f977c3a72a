/*
 * Four setters differ in the IconType they hand to SetPopUpInternal, which fills the labels,
 * stores the action, picks the icon and opens the pop-up last, so that it appears already filled.
 * A press takes the stored action out, runs it and then closes. Without a ScreenManager the pop-up
 * switches its own object on and off instead.
 */
#include "frontend/screens/Screen_AttentionErrorPopup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine//core/Transform.h"
#include "engine/util/Log.h"
#include "foundation/AudioManager.h"
#include "foundation/ScreenManager.h"

namespace game {

void Screen_AttentionErrorPopup::SetErrorPopUp(Text title, Text message, Text buttonText,
                                               Action onClick) {
    SetPopUpInternal(std::move(title), IconType::Error, std::move(message), std::move(buttonText),
                     std::move(onClick));
}

void Screen_AttentionErrorPopup::SetInfoPopUp(Text title, Text message, Text buttonText,
                                              Action onClick) {
    SetPopUpInternal(std::move(title), IconType::Info, std::move(message), std::move(buttonText),
                     std::move(onClick));
}

void Screen_AttentionErrorPopup::SetPositivePopUp(Text title, Text message, Text buttonText,
                                                  Action onClick) {
    SetPopUpInternal(std::move(title), IconType::Positive, std::move(message),
                     std::move(buttonText), std::move(onClick));
}

void Screen_AttentionErrorPopup::SetNegativePopUp(Text title, Text message, Text buttonText,
                                                  Action onClick) {
    SetPopUpInternal(std::move(title), IconType::Negative, std::move(message),
                     std::move(buttonText), std::move(onClick));
}

void Screen_AttentionErrorPopup::SetPopUpInternal(Text title, IconType iconType, Text message,
                                                  Text buttonText, Action onClick) {
    // Missing references are reported but do not stop the call. Each use below tests its pointer
    // again, so a pop-up without a title label still shows its message.
    if (!lbl_title) engine::log::Warning("AttentionPopup: lbl_title not assigned.");
    if (!lbl_msg) engine::log::Warning("AttentionPopup: lbl_msg not assigned.");
    if (!iconImage) engine::log::Warning("AttentionPopup: iconImage not assigned.");

    SetButtonText(buttonText);
    if (engine::Label* l = lbl_title.get()) {
        l->SetRichText(false);
        // An absent title writes an empty string, which also wipes the title of the previous use.
        l->SetText(title.value_or(""));
    }
    if (engine::Label* l = lbl_msg.get()) {
        l->SetRichText(false);
        l->SetText(message.value_or(""));
    }
    _action = std::move(onClick);
    ApplyIcon(iconType);

    if (ScreenManager* sm = ScreenManager::Instance()) {
        sm->ActivateScreen<Screen_AttentionErrorPopup>();
    } else {
        gameObject().SetActive(true);
    }
}

void Screen_AttentionErrorPopup::SetButtonText(const Text& buttonText) {
    engine::Button* button = btn_Button1.get();
    if (!button) {
        engine::log::Warning("AttentionPopup: btnBlueButton not assigned but requested.");
        return;
    }
    button->gameObject().SetActive(true);
    if (engine::Label* caption = txt_Button1Text.get()) {
        caption->SetRichText(false);
        // The default stands in for an absent text. A text that is present but empty gives an
        // empty caption.
        caption->SetText(buttonText.value_or(kDefaultButtonText));
    }
}

std::string Screen_AttentionErrorPopup::SpriteFor(IconType type) const {
    switch (type) {
        case IconType::Error: return sprError;
        case IconType::Info: return sprInfo;
        case IconType::Positive: return sprPositive;
        case IconType::Negative: return sprNegative;
        // None and values outside the enum end here, and ApplyIcon takes the empty name as no
        // icon.
        default: return "";
    }
}

void Screen_AttentionErrorPopup::ApplyIcon(IconType type) {
    const std::string sprite = SpriteFor(type);
    const bool chosen = !sprite.empty();
    if (engine::GameObject* root = iconRoot.get()) root->SetActive(chosen);
    if (engine::Image* image = iconImage.get()) {
        image->gameObject().SetActive(chosen);
        image->SetSprite(sprite);
    }
}

void Screen_AttentionErrorPopup::OnOneButtonClick() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayBtnSound();
    // The action is moved out before it runs, so a second press arriving during the call finds
    // nothing to run again. The local variable also keeps the callable alive while it executes,
    // even if _action is assigned a new one meanwhile.
    Action action = std::exchange(_action, nullptr);
    if (action) action();
    // The action may have destroyed this pop-up, and then there is nothing left to close.
    if (!IsAlive()) return;
    if (ScreenManager* sm = ScreenManager::Instance()) {
        sm->DeactivateScreen<Screen_AttentionErrorPopup>();
    } else {
        gameObject().SetActive(false);
    }
}

void Screen_AttentionErrorPopup::OnScreenEnabled() {
    transform().SetAsLastSibling();
}

void Screen_AttentionErrorPopup::OnScreenDisabled() {
    // Closing by another route than the button discards the action unrun. After a press it is
    // already null, unless the action itself set a new one.
    _action = nullptr;
    if (ScreenManager* sm = ScreenManager::Instance()) {
        sm->RemoveScreen(*this);
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace game
