#pragma once
// The pieces of the two e-mail and one-time password screens (the loading scene's and the main
// menu scene's): the card over a shade, its steps with heading and message, the step's field and
// main button, and the whole one-time password step.

#include <string>

#include "content/ui/Kit.h"

namespace game::content {

struct SignInCardParts {
    engine::RectTransform& card;
    engine::Button& close;  // "btn_Close", at the card's top right
};

/// A shade over the whole screen that takes every tap, and on it a centred card `height` units
/// high with its close button.
SignInCardParts AddSignInCard(engine::RectTransform& root, float height);

/// One step of the card: a group named `name` over the card below the close button's row, with
/// its heading "lbl_title" and message "lbl_message" at the top.
engine::RectTransform& AddSignInStep(engine::RectTransform& card, const std::string& name,
                                     const char* title, const char* message);

/// The step's input field, under its message, showing `hint` while empty.
ui::InputFieldParts AddStepField(engine::RectTransform& step, const std::string& name,
                                 const char* hint);

/// The step's main button, at the bottom of the card.
ui::ButtonParts AddStepButton(engine::RectTransform& step, const std::string& name,
                              const char* caption);

struct OtpStepParts {
    engine::RectTransform& panel;  // "OtpPanel"
    engine::InputField& field;
    engine::Label& timer;    // "lbl_OtpTimer", the resend countdown
    engine::Button& resend;  // "btn_Resend", in the countdown's place once it ran out
    engine::Button& login;   // "btn_Login"
};

/// The one-time password step, with its field named `fieldName`.
OtpStepParts AddOtpStep(engine::RectTransform& card, const std::string& fieldName);

}  // namespace game::content
