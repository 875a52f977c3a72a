#include "content/screens/EmailVerifyScreens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "frontend/screens/Screen_OrvanEmailVerify.h"
#include "frontend/screens/Screen_OrvanLoadExistingAcc.h"

namespace game::content {

using namespace game::ui;
using engine::RectTransform;

Screen_OrvanEmailVerify& BuildOrvanEmailVerifyScreen(ScreenCanvas& canvas) {
    auto& screen = AddScreen<Screen_OrvanEmailVerify>(canvas, "Screen_OrvanEmailVerify");
    RectTransform& root = RectOf(screen);
    AddIcon(root, "img_shade", Place::Fill(), sprite::kSolid, colour::kShade).SetRaycastTarget(true);
    RectTransform& card =
        RectOf(AddPanel(root, "img_panel", Place::At(anchor::kCentre, {940.f, 1100.f})));
    IconButtonParts close = AddIconButton(
        card, "btn_Close", Place::At(anchor::kTopRight, {110.f, 110.f}, {-30.f, -30.f}),
        sprite::kIconClose);
    // Every button goes through OnButtonPressed, which tells them apart by name.
    OnClick(close.button, screen, [](Screen_OrvanEmailVerify& s) { s.OnButtonPressed(); });

    RectTransform& mail = AddGroup(card, "MailPanel", Place::Fill(kMargin, kMargin, kMargin, 150.f));
    AddLabel(mail, "lbl_title", Place::Band(anchor::kTop, 110.f, 60.f, 100.f), text::Heading(),
             "ADD YOUR E-MAIL");
    AddLabel(mail, "lbl_message", Place::Band(anchor::kTop, 130.f, -80.f),
             text::Body().Colour(colour::kTextDim),
             "Keep your scores safe: we send a one-time password to your address.");
    InputFieldParts address = AddInputField(mail, "inp_Mail",
                                            Place::Band(anchor::kTop, 130.f, -250.f, 20.f),
                                            "Enter Email");
    engine::Image& valid = AddIcon(mail, "img_ValidMail",
                                   Place::At(anchor::kTopRight, {80.f, 80.f}, {-40.f, -275.f}),
                                   sprite::kPopupPositive);
    ButtonParts next = AddButton(mail, "btn_Continue",
                                 Place::At(anchor::kBottom, {700.f, 150.f}, {0.f, 60.f}),
                                 "CONTINUE");
    OnClick(next.button, screen, [](Screen_OrvanEmailVerify& s) { s.OnButtonPressed(); });

    RectTransform& otp = AddGroup(card, "OtpPanel", Place::Fill(kMargin, kMargin, kMargin, 150.f));
    AddLabel(otp, "lbl_title", Place::Band(anchor::kTop, 110.f, 60.f, 100.f), text::Heading(),
             "ENTER THE CODE");
    AddLabel(otp, "lbl_message", Place::Band(anchor::kTop, 130.f, -80.f),
             text::Body().Colour(colour::kTextDim),
             "Type the six characters we sent to your e-mail address.");
    InputFieldParts code = AddInputField(otp, "inp_otp",
                                         Place::Band(anchor::kTop, 130.f, -250.f, 20.f),
                                         "Enter OTP");
    engine::Label& timer = AddLabel(otp, "lbl_OtpTimer", Place::Band(anchor::kTop, 100.f, -430.f),
                                    text::Value(), "01:30");
    ButtonParts resend = AddButton(otp, "btn_Resend",
                                   Place::At(anchor::kTop, {500.f, 120.f}, {0.f, -420.f}),
                                   "RESEND", ButtonKind::Secondary);
    ButtonParts login = AddButton(otp, "btn_Login",
                                  Place::At(anchor::kBottom, {700.f, 150.f}, {0.f, 60.f}),
                                  "LOG IN");
    OnClick(resend.button, screen, [](Screen_OrvanEmailVerify& s) { s.OnResendClick(); });
    OnClick(login.button, screen, [](Screen_OrvanEmailVerify& s) { s.OnButtonPressed(); });

    screen.obj_MailPanel = engine::Ref<engine::GameObject>(&mail.gameObject());
    screen.inp_Mail = address.field;
    screen.obj_ValidMail = engine::Ref<engine::GameObject>(&valid.gameObject());
    screen.obj_OtpPanel = engine::Ref<engine::GameObject>(&otp.gameObject());
    screen.inp_otp = code.field;
    screen.lbl_OtpTimer = timer;
    screen.obj_Resendbtn = engine::Ref<engine::GameObject>(&resend.button.gameObject());
    return screen;
}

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
    OnClick(ok.button, screen, [](Screen_OrvanLoadExistingAcc& s) { s.OnOkClick(); });
    OnClick(back.button, screen, [](Screen_OrvanLoadExistingAcc& s) { s.Onbackclick(); });
    return screen;
}

}  // namespace game::content
