/*
 * Builds the screens and popups used around start-up: splash, loading bars, choice of play mode,
 * stored accounts, the password sign-in and several message popups. Each function adds its screen
 * to the canvas, creates the widgets, stores references to them in the screen's fields and binds
 * the clicks. Texts that are not set here are left to the screen, which holds the labels. The
 * local helpers give the loading screens and cards a common look, and the sign-in screen takes its
 * card from SignInCard.
 */
#include "content/screens/StartupScreens.h"

#include <string>

#include "content/screens/SignInCard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "frontend/items/Item_OrvanIDDetails.h"
#include "frontend/screens/OTPVerifyScreen.h"
#include "frontend/screens/Screen_AttentionErrorPopup.h"
#include "frontend/screens/Screen_Ban.h"
#include "frontend/screens/Screen_GameLoading.h"
#include "frontend/screens/Screen_LoadOrvanProfile.h"
#include "frontend/screens/Screen_LoadingInfo.h"
#include "frontend/screens/Screen_LoadingLoginOTP.h"
#include "frontend/screens/Screen_NoInternet.h"
#include "frontend/screens/Screen_Selectmode.h"
#include "frontend/screens/Screen_Server_Debug.h"
#include "frontend/screens/Screen_Splash.h"

namespace game::content {

using namespace game::ui;
using engine::RectTransform;

namespace {

/// The deep-space backdrop every start-up screen stands on.
void AddBackdrop(RectTransform& root) {
    // A picture that kept its proportions would leave bare strips on a canvas of another shape, so
    // the solid sprite is allowed to stretch.
    AddIcon(root, "img_background", Place::Fill(), sprite::kSolid, colour::kBackground)
        .preserveAspect = false;
}

/// Logo, bar and caption of the two loading screens.
engine::Slider& AddLoadingLook(RectTransform& root, const char* barName) {
    // Added first so that the logo, bar and caption come after it and are drawn over it.
    AddBackdrop(root);
    AddIcon(root, "img_logo", Place::At(anchor::kCentre, {560.f, 560.f}, {0.f, 240.f}),
            sprite::kLogo);
    // The bar runs from 0 to 1, so progress has to be given as a fraction. It stands 420 above the
    // bottom edge, 30 over the top of the caption.
    SliderParts bar = AddSlider(root, barName, Place::At(anchor::kBottom, {760.f, 40.f}, {0.f, 420.f}),
                                0.f, 1.f, false);
    AddLabel(root, "lbl_loading", Place::At(anchor::kBottom, {760.f, 70.f}, {0.f, 320.f}),
             text::Caption(), "Loading...");
    return bar.slider;
}

/// A centred card of `size` with a title band.
RectTransform& AddCard(RectTransform& root, glm::vec2 size, const std::string& title) {
    // The panel is centred on the root, so a change of size grows or shrinks it evenly on all
    // sides.
    RectTransform& card = RectOf(AddPanel(root, "img_panel", Place::At(anchor::kCentre, size)));
    AddLabel(card, "lbl_title", Place::Band(anchor::kTop, 110.f, -60.f, kMargin), text::Heading(),
             title);
    return card;
}

/// Height of a stored-accounts row.
constexpr float kRowHeight = 170.f;

/// The stored-accounts row: avatar on its background, the account's identifier and address;
/// the whole row takes the tap.
engine::Prefab AccountRowTemplate() {
    return {"Item_OrvanIDDetails", [](engine::GameObject& root) {
                auto& rect = root.AddComponent<RectTransform>();
                Place::Band(anchor::kTop, kRowHeight).ApplyTo(rect);
                // The row's picture has to take touches, because the button added to the root
                // below draws nothing of its own.
                AddListRow(rect, "img_row", kRowHeight).SetRaycastTarget(true);
                auto& item = root.AddComponent<Item_OrvanIDDetails>();
                // The background goes in before the avatar so that it lies behind it. At 130 units
                // against 110, and starting 10 further left, it shows as an even border of 10.
                item.img_profilePicBG = AddIcon(
                    rect, "img_avatarBG", Place::At(anchor::kLeft, {130.f, 130.f}, {24.f, 0.f}),
                    sprite::kSolid);
                item.img_profilePic = AddIcon(
                    rect, "img_avatar", Place::At(anchor::kLeft, {110.f, 110.f}, {34.f, 0.f}),
                    sprite::kSolid);
                // Of the 170 units of the row this line takes 84 to 150, counted from the bottom,
                // and the address below takes 20 to 78. Changing kRowHeight means changing these
                // insets too.
                item.tmp_orvanId =
                    AddLabel(rect, "lbl_orvanId", Place::Fill(180.f, 84.f, 32.f, 20.f),
                             text::Body().Bold().Align(engine::TextAlignment::Left).Wrap(false));
                item.tmp_email = AddLabel(rect, "lbl_email", Place::Fill(180.f, 20.f, 32.f, 92.f),
                                          text::Caption().Align(engine::TextAlignment::Left));
                // The lambda runs for each row made, so the reference points at that row's own
                // item; it is tested before the call in case the item has gone.
                engine::Ref<Item_OrvanIDDetails> ref(&item);
                root.AddComponent<engine::Button>().onClick.AddListener([ref] {
                    if (ref) ref->onclick();
                });
            }};
}

}  // namespace

Screen_Splash& BuildSplashScreen(ScreenCanvas& canvas) {
    auto& splash = AddScreen<Screen_Splash>(canvas, "Screen_Splash");
    RectTransform& root = RectOf(splash);
    AddBackdrop(root);
    // The screen keeps the logo image itself, while the backdrop is not handed over and stays as
    // built.
    splash.Vell_Logo = AddIcon(root, "img_logo",
                               Place::At(anchor::kCentre, {720.f, 720.f}, {0.f, 80.f}),
                               sprite::kLogo);
    return splash;
}

Screen_LoadingInfo& BuildLoadingInfoScreen(ScreenCanvas& canvas) {
    auto& screen = AddScreen<Screen_LoadingInfo>(canvas, "Screen_LoadingInfo");
    // Only the bar is passed on; the logo and the caption of the loading look are fixed.
    screen.sld_progressBar = AddLoadingLook(RectOf(screen), "sld_progressBar");
    return screen;
}

Screen_GameLoading& BuildGameLoadingScreen(ScreenCanvas& canvas) {
    auto& screen = AddScreen<Screen_GameLoading>(canvas, "Screen_GameLoading");
    screen.loadingBar = AddLoadingLook(RectOf(screen), "sld_loadingBar");
    return screen;
}

Screen_Selectmode& BuildSelectmodeScreen(ScreenCanvas& canvas) {
    auto& screen = AddScreen<Screen_Selectmode>(canvas, "Screen_Selectmode");
    RectTransform& root = RectOf(screen);
    // The shade takes touches so that taps beside the card do not reach what lies under this
    // screen.
    AddIcon(root, "img_shade", Place::Fill(), sprite::kSolid, colour::kShade).SetRaycastTarget(true);
    RectTransform& card = AddCard(root, {900.f, 900.f}, "CHOOSE HOW TO PLAY");
    AddLabel(card, "lbl_message", Place::Band(anchor::kTop, 150.f, -200.f, kMargin),
             text::Body().Colour(colour::kTextDim),
             "Play as a guest, or sign in to keep your scores on every device.");
    // Both buttons are measured from the bottom: the account button ends at 100 + 150 = 250 and
    // this one starts at 290.
    ButtonParts guest = AddButton(card, "btn_Guest",
                                  Place::At(anchor::kBottom, {700.f, 150.f}, {0.f, 290.f}),
                                  "PLAY AS GUEST");
    ButtonParts account = AddButton(card, "btn_OrvanID",
                                    Place::At(anchor::kBottom, {700.f, 150.f}, {0.f, 100.f}),
                                    "ORVAN ACCOUNT", ButtonKind::Secondary);
    OnClick(guest.button, screen, &Screen_Selectmode::OnClick_Guest);
    OnClick(account.button, screen, &Screen_Selectmode::OnClick_OrvanID);
    return screen;
}

Screen_LoadOrvanProfile& BuildLoadOrvanProfileScreen(ScreenCanvas& canvas) {
    auto& screen = AddScreen<Screen_LoadOrvanProfile>(canvas, "Screen_LoadOrvanProfile");
    RectTransform& root = RectOf(screen);
    AddIcon(root, "img_shade", Place::Fill(), sprite::kSolid, colour::kShade).SetRaycastTarget(true);
    RectTransform& card = AddCard(root, {940.f, 1300.f}, "ORVAN ACCOUNTS");
    IconButtonParts close = AddIconButton(
        card, "btn_Close", Place::At(anchor::kTopRight, {110.f, 110.f}, {-30.f, -30.f}),
        sprite::kIconClose);

    // The panel covers the middle of the card, from 200 below its top to 300 above its bottom, and
    // the sign-in button ends 50 units under it.
    RectTransform& panel = AddGroup(card, "LoginPanel", Place::Fill(kMargin, 300.f, kMargin, 200.f));
    AddLabel(panel, "lbl_choose", Place::Band(anchor::kTop, 60.f), text::Caption(),
             "Choose an account");
    // The list starts 80 down, which clears the caption of 60 by 20 units.
    RectTransform& rows = AddGroup(panel, "Rows", Place::Band(anchor::kTop, 600.f, -80.f));
    auto& layout = rows.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = kGap;

    // Placed on the card and not in LoginPanel, so hiding the panel of stored accounts leaves this
    // button in view.
    ButtonParts login = AddButton(card, "btn_LoginWithOrvanID",
                                  Place::At(anchor::kBottom, {760.f, 150.f}, {0.f, 100.f}),
                                  "SIGN IN WITH E-MAIL");
    screen.obj_LoginPanel1 = engine::Ref<engine::GameObject>(&panel.gameObject());
    screen.obj_LoginID = engine::Ref<engine::GameObject>(&login.button.gameObject());
    screen.Scroll_Parent = engine::Ref<engine::Transform>(&rows.transform());
    // The screen receives a template and no rows; rows made from it belong under Scroll_Parent,
    // where the layout group stacks them.
    screen.item_OrvanIDprofile = AccountRowTemplate();
    OnClick(close.button, screen, &Screen_LoadOrvanProfile::OnCloseBtn);
    OnClick(login.button, screen, &Screen_LoadOrvanProfile::OnLogInWithOrvanID);
    return screen;
}

Screen_LoadingLoginOTP& BuildLoadingLoginOTPScreen(ScreenCanvas& canvas) {
    auto& screen = AddScreen<Screen_LoadingLoginOTP>(canvas, "Screen_LoadingLoginOTP");
    SignInCardParts card = AddSignInCard(RectOf(screen), 1200.f);

    // The e-mail step.
    RectTransform& email = AddSignInStep(card.card, "EmailPanel", "SIGN IN",
                                         "We send a one-time password to your e-mail address.");
    InputFieldParts address = AddStepField(email, "inp_Email", "Enter Email");
    // Starts unticked, so the terms are not accepted until the player ticks the box.
    ToggleParts terms = AddToggle(email, "tgl_Terms",
                                  Place::Band(anchor::kTop, 100.f, -440.f, 20.f), false,
                                  "I accept the terms of use");
    ButtonParts privacy = AddButton(email, "btn_PrivacyPolicy",
                                    Place::At(anchor::kTopLeft, {400.f, 100.f}, {20.f, -580.f}),
                                    "Privacy policy", ButtonKind::Secondary);
    ButtonParts termsPage = AddButton(email, "btn_TermsOfUse",
                                      Place::At(anchor::kTopRight, {400.f, 100.f}, {-20.f, -580.f}),
                                      "Terms of use", ButtonKind::Secondary);
    ButtonParts next = AddStepButton(email, "btn_SubmitEmail", "NEXT");

    // The one-time password step.
    OtpStepParts otp = AddOtpStep(card.card, "inp_OTP");
    // The field lets in four characters more than kOtpLength, so this limit does not guarantee the
    // length of the code; whoever reads the field still has to check it.
    otp.field.SetCharacterLimit(static_cast<int>(Screen_LoadingLoginOTP::kOtpLength) + 4);

    // The screen gets whole objects for the parts it switches on and off, and components for those
    // it reads or changes. Both steps are built here and lie over each other on the card.
    screen.obj_Email = engine::Ref<engine::GameObject>(&email.gameObject());
    screen.obj_OTP = engine::Ref<engine::GameObject>(&otp.panel.gameObject());
    screen.input_Email = address.field;
    screen.input_OTP = otp.field;
    screen.lbl_OtpTimer = otp.timer;
    screen.obj_Resendbtn = engine::Ref<engine::GameObject>(&otp.resend.gameObject());
    screen.obj_CloseBtn = engine::Ref<engine::GameObject>(&card.close.gameObject());
    screen.toggleTerms = terms.toggle;
    screen.btnSubmitEmail = next.button;
    // The caption is handed over beside its button, so the screen can change the text without
    // searching for it.
    screen.nextText = next.caption;

    // These listeners do not go through OnClick, so they carry their own reference and test it
    // before use. The field's text arrives as an argument and is ignored.
    engine::Ref<Screen_LoadingLoginOTP> ref(&screen);
    address.field.onSelect.AddListener([ref](const std::string&) {
        if (ref) ref->InputSelect();
    });
    otp.field.onSelect.AddListener([ref](const std::string&) {
        if (ref) ref->InputOtpSelect();
    });
    OnClick(next.button, screen, &Screen_LoadingLoginOTP::SubmitEmail);
    // AddOtpStep leaves its buttons unbound; without this line and the next, LOG IN and RESEND
    // would do nothing.
    OnClick(otp.login, screen, &Screen_LoadingLoginOTP::SubmitOTP);
    OnClick(otp.resend, screen, &Screen_LoadingLoginOTP::OnResendClick);
    OnClick(card.close, screen, &Screen_LoadingLoginOTP::OnCloseClick);
    OnClick(privacy.button, screen, &Screen_LoadingLoginOTP::PrivacyPolicyButton);
    OnClick(termsPage.button, screen, &Screen_LoadingLoginOTP::TermsOfUseButton);
    return screen;
}

Screen_NoInternet& BuildNoInternetScreen(ScreenCanvas& canvas) {
    auto& screen = AddScreen<Screen_NoInternet>(canvas, "Screen_NoInternet");
    // The frame supplies the title, message, icon and button row; the code below sets the words
    // and adds the buttons.
    PopupParts popup = AddPopupFrame(RectOf(screen), "Popup", {900.f, 760.f}, sprite::kPopupError);
    popup.title.SetText("NO CONNECTION");
    popup.message.SetText("Check your connection and try again.");
    // The screen also gets both labels, so the texts set above are starting values that it can
    // replace.
    screen.tmp_PopupHeading = popup.title;
    screen.tmp_PopupMessage = popup.message;
    ButtonParts retry = AddButton(popup.buttons, "btn_Retry",
                                  Place::At(anchor::kLeft, {380.f, 140.f}, {30.f, 0.f}), "RETRY");
    ButtonParts close = AddButton(popup.buttons, "btn_Close",
                                  Place::At(anchor::kRight, {380.f, 140.f}, {-30.f, 0.f}), "CLOSE",
                                  ButtonKind::Secondary);
    OnClick(retry.button, screen, &Screen_NoInternet::OnRetryBtnClicked);
    OnClick(close.button, screen, &Screen_NoInternet::OnCloseBtnClicked);
    return screen;
}

Screen_AttentionErrorPopup& BuildAttentionPopup(ScreenCanvas& canvas) {
    auto& screen = AddScreen<Screen_AttentionErrorPopup>(canvas, "Screen_AttentionErrorPopup");
    PopupParts popup = AddPopupFrame(RectOf(screen), "Popup", {900.f, 760.f}, sprite::kPopupError);
    // No title or message is set here: the popup is general, and its texts come through these
    // fields.
    screen.lbl_title = popup.title;
    screen.lbl_msg = popup.message;
    // One icon, kept twice: the object to show or hide it, the image to change its picture.
    screen.iconRoot = engine::Ref<engine::GameObject>(&popup.icon.gameObject());
    screen.iconImage = popup.icon;
    ButtonParts button = AddButton(popup.buttons, "btn_Button1",
                                   Place::At(anchor::kCentre, {560.f, 140.f}), "OKAY!");
    screen.btn_Button1 = button.button;
    screen.txt_Button1Text = button.caption;
    // One picture for each kind of message. The frame above is built with the error picture, so
    // that is the one in place until another is chosen.
    screen.sprError = sprite::kPopupError;
    screen.sprInfo = sprite::kPopupInfo;
    screen.sprPositive = sprite::kPopupPositive;
    screen.sprNegative = sprite::kPopupNegative;
    OnClick(button.button, screen, &Screen_AttentionErrorPopup::OnOneButtonClick);
    return screen;
}

Screen_Server_Debug& BuildServerDebugPopup(ScreenCanvas& canvas) {
    auto& screen = AddScreen<Screen_Server_Debug>(canvas, "Screen_Server_Debug");
    PopupParts popup = AddPopupFrame(RectOf(screen), "Popup", {900.f, 760.f}, sprite::kPopupError);
    popup.title.SetText("SERVER");
    // Lets markup in the message act as formatting instead of being printed as plain characters.
    popup.message.SetRichText(true);
    screen.errorText = popup.message;
    ButtonParts close = AddButton(popup.buttons, "btn_Close",
                                  Place::At(anchor::kCentre, {560.f, 140.f}), "CLOSE");
    OnClick(close.button, screen, &Screen_Server_Debug::Close);
    return screen;
}

Screen_Ban& BuildBanPopup(ScreenCanvas& canvas) {
    auto& screen = AddScreen<Screen_Ban>(canvas, "Screen_Ban");
    PopupParts popup = AddPopupFrame(RectOf(screen), "Popup", {900.f, 760.f},
                                     sprite::kPopupNegative);
    // The heading is fixed, while the message is left to the screen through tmp_Msg.
    popup.title.SetText("ACCOUNT BLOCKED");
    screen.tmp_Msg = popup.message;
    ButtonParts ok = AddButton(popup.buttons, "btn_Ok", Place::At(anchor::kCentre, {560.f, 140.f}),
                               "QUIT");
    // QUIT is the starting caption; the screen holds the label and can change it, but the click
    // runs OnOkClick either way.
    screen.tmp_BtnMsg = ok.caption;
    OnClick(ok.button, screen, &Screen_Ban::OnOkClick);
    return screen;
}

OTPVerifyScreen& BuildOTPVerifyScreen(ScreenCanvas& canvas) {
    auto& screen = AddScreen<OTPVerifyScreen>(canvas, "OTPVerifyScreen");
    RectTransform& card = AddCard(RectOf(screen), {900.f, 700.f}, "ENTER THE CODE");
    // The band is centred and lifted by 40, which keeps it between the title and the button. The
    // parts are a temporary, but the field they refer to lives on in the card.
    screen.input_otp = AddInputField(card, "inp_otp", Place::Band(anchor::kCentre, 130.f, 40.f, kMargin),
                                     "Enter OTP")
                           .field;
    ButtonParts submit = AddButton(card, "btn_Submit",
                                   Place::At(anchor::kBottom, {600.f, 140.f}, {0.f, 60.f}), "SUBMIT");
    // A lambda in place of a member function, because one tap has to run two calls. The order
    // matters: the code is submitted before Loadscen runs.
    OnClick(submit.button, screen, [](OTPVerifyScreen& s) {
        s.OnSubmitOTP();
        s.Loadscen();
    });
    return screen;
}

}  // namespace game::content
