/*
 * Supplies the building blocks of an e-mail and one-time password card: the shaded card, a step on
 * it, and the field and main button of a step. AddOtpStep combines them into the whole password
 * step. Nothing is bound here; the callers connect the returned buttons and decide which step
 * shows.
 */
#include "content/screens/SignInCard.h"

namespace game::content {

using namespace game::ui;
using engine::RectTransform;

SignInCardParts AddSignInCard(RectTransform& root, float height) {
    AddIcon(root, "img_shade", Place::Fill(), sprite::kSolid, colour::kShade)
        .SetRaycastTarget(true);
    RectTransform& card =
        RectOf(AddPanel(root, "img_panel", Place::At(anchor::kCentre, {940.f, height})));
    IconButtonParts close = AddIconButton(
        card, "btn_Close", Place::At(anchor::kTopRight, {110.f, 110.f}, {-30.f, -30.f}),
        sprite::kIconClose);
    return {card, close.button};
}

RectTransform& AddSignInStep(RectTransform& card, const std::string& name, const char* title,
                             const char* message) {
    // Steps on one card get the same rectangle, so only one should be active at a time. The top
    // inset of 150 clears the close button, which ends at 30 + 110 = 140.
    RectTransform& step = AddGroup(card, name, Place::Fill(kMargin, kMargin, kMargin, 150.f));
    // The positive offset lifts the heading 60 units above the step's top edge, so it reaches up
    // beside the close button.
    AddLabel(step, "lbl_title", Place::Band(anchor::kTop, 110.f, 60.f, 100.f), text::Heading(),
             title);
    AddLabel(step, "lbl_message", Place::Band(anchor::kTop, 130.f, -80.f),
             text::Body().Colour(colour::kTextDim), message);
    return step;
}

InputFieldParts AddStepField(RectTransform& step, const std::string& name, const char* hint) {
    return AddInputField(step, name, Place::Band(anchor::kTop, 130.f, -250.f, 20.f), hint);
}

ButtonParts AddStepButton(RectTransform& step, const std::string& name, const char* caption) {
    return AddButton(step, name, Place::At(anchor::kBottom, {700.f, 150.f}, {0.f, 60.f}), caption);
}

OtpStepParts AddOtpStep(RectTransform& card, const std::string& fieldName) {
    RectTransform& otp = AddSignInStep(card, "OtpPanel", "ENTER THE CODE",
                                       "Type the six characters we sent to your e-mail address.");
    InputFieldParts code = AddStepField(otp, fieldName, "Enter OTP");
    engine::Label& timer = AddLabel(otp, "lbl_OtpTimer", Place::Band(anchor::kTop, 100.f, -430.f),
                                    text::Value(), "01:30");
    // Shares its centre line with the timer, 480 units down, so the timer and this button must not
    // be shown together.
    ButtonParts resend =
        AddButton(otp, "btn_Resend", Place::At(anchor::kTop, {500.f, 120.f}, {0.f, -420.f}),
                  "RESEND", ButtonKind::Secondary);
    ButtonParts login = AddStepButton(otp, "btn_Login", "LOG IN");
    return {otp, code.field, timer, resend.button, login.button};
}

}  // namespace game::content
