/*
 * Builds the e-mail verification screen, with its address step and its one-time password step on
 * one card, and the popup that asks whether to switch to an existing account. The builders only
 * create, connect and hand over widgets; what happens on a click is left to the screens' own
 * methods. The verification screen receives the objects of both steps, so it can show one or the
 * other.
 */
#include "content/screens/EmailVerifyScreens.h"

#include <string>

#include "content/screens/SignInCard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "frontend/screens/Screen_OrvanEmailVerify.h"
#include "frontend/screens/Screen_OrvanLoadExistingAcc.h"

namespace game::content {

using namespace game::ui;
using engine::RectTransform;

// Both steps are added to the same card, and this function itself picks neither as the first to
// show. That choice goes through obj_MailPanel and obj_OtpPanel, so both must be set before the
// screen is used.
Screen_OrvanEmailVerify& BuildOrvanEmailVerifyScreen(ScreenCanvas& canvas) {
    auto& screen = AddScreen<Screen_OrvanEmailVerify>(canvas, "Screen_OrvanEmailVerify");
    SignInCardParts card = AddSignInCard(RectOf(screen), 1100.f);
    // Every button goes through OnButtonPressed, which tells them apart by name.
    OnClick(card.close, screen, &Screen_OrvanEmailVerify::OnButtonPressed);

    RectTransform& mail =
        AddSignInStep(card.card, "MailPanel", "ADD YOUR E-MAIL",
                      "Keep your scores safe: we send a one-time password to your address.");
    InputFieldParts address = AddStepField(mail, "inp_Mail", "Enter Email");
    engine::Image& valid = AddIcon(mail, "img_ValidMail",
                                   Place::At(anchor::kTopRight, {80.f, 80.f}, {-40.f, -275.f}),
                                   sprite::kPopupPositive);
    // The object name matters here: OnButtonPressed depends on it, so renaming the button means
    // changing that method as well.
    ButtonParts next = AddStepButton(mail, "btn_Continue", "CONTINUE");
    OnClick(next.button, screen, &Screen_OrvanEmailVerify::OnButtonPressed);

    OtpStepParts otp = AddOtpStep(card.card, "inp_otp");
    // Resend is the exception with a handler of its own, so its name plays no part in
    // OnButtonPressed.
    OnClick(otp.resend, screen, &Screen_OrvanEmailVerify::OnResendClick);
    OnClick(otp.login, screen, &Screen_OrvanEmailVerify::OnButtonPressed);

    // Parts that are switched on and off as a whole are handed over as game objects. The input
    // fields and the timer label are handed over as components, since the screen works with their
    // content.
    screen.obj_MailPanel = engine::Ref<engine::GameObject>(&mail.gameObject());
    screen.inp_Mail = address.field;
    screen.obj_ValidMail = engine::Ref<engine::GameObject>(&valid.gameObject());
    screen.obj_OtpPanel = engine::Ref<engine::GameObject>(&otp.panel.gameObject());
    screen.inp_otp = otp.field;
    screen.lbl_OtpTimer = otp.timer;
    screen.obj_Resendbtn = engine::Ref<engine::GameObject>(&otp.resend.gameObject());
    return screen;
}

// The popup is the whole screen, with no page or close button behind it, so BACK is the only way
// to decline that is built here. No widget is stored in the screen, as both texts are fixed.
Screen_OrvanLoadExistingAcc& BuildOrvanLoadExistingAccScreen(ScreenCanvas& canvas) {
    auto& screen = AddScreen<Screen_OrvanLoadExistingAcc>(canvas, "Screen_OrvanLoadExistingAcc");
    PopupParts popup = AddPopupFrame(RectOf(screen), "Popup", {900.f, 800.f}, sprite::kPopupInfo);
    popup.title.SetText("ACCOUNT FOUND");
    popup.message.SetText(
        "This address already has an account. Switch this device to it? The game restarts.");
    ButtonParts ok = AddButton(popup.buttons, "btn_Ok",
                               Place::At(anchor::kLeft, {380.f, 140.f}, {30.f, 0.f}), "SWITCH");
    ButtonParts back = AddButton(popup.buttons, "btn_Back",
                                 Place::At(anchor::kRight, {380.f, 140.f}, {-30.f, 0.f}), "BACK",
                                 ButtonKind::Secondary);
    OnClick(ok.button, screen, &Screen_OrvanLoadExistingAcc::OnOkClick);
    OnClick(back.button, screen, &Screen_OrvanLoadExistingAcc::Onbackclick);
    return screen;
}

}  // namespace game::content
