/*
 * Builds the landing page of the menu: logo, greeting card with a profile button, PLAY, and a
 * column of three page buttons. Each button is bound to a handler of the screen; the hangar button
 * gets a second listener that turns the camera. The name label is left without text and handed to
 * the screen.
 */
#include "content/screens/MenuScreens.h"
#include "engine/core/Ref.h"
#include "frontend/hangar/HangarCameraController.h"
#include "frontend/screens/Screen_MainMenu.h"

namespace game::content {


Screen_MainMenu& BuildMainMenuScreen(ui::ScreenCanvas& canvas) {
    using namespace ui;
    auto& screen = AddScreen<Screen_MainMenu>(canvas, "Screen_MainMenu");
    engine::RectTransform& root = RectOf(screen);

    // Everything visible hangs under this one object, so switching it off hides the whole menu
    // while the screen itself stays active.
    engine::RectTransform& content = AddGroup(root, "mainMenuContent", Place::Fill());
    screen.mainMenuContent.reset(&content.gameObject());

    AddIcon(content, "img_Logo", Place::At(anchor::kTop, {760.f, 380.f}, {0.f, -120.f}),
            sprite::kLogo);

    // The greeting, with the way to the profile beside it.
    engine::Image& card =
        AddPanel(content, "img_PilotCard", Place::At(anchor::kTop, {900.f, 220.f}, {0.f, -560.f}));
    engine::RectTransform& cardRect = RectOf(card);
    AddLabel(cardRect, "lbl_Welcome", Place::At(anchor::kTopLeft, {560.f, 60.f}, {48.f, -36.f}),
             text::Caption().Align(engine::TextAlignment::Left), "WELCOME BACK, PILOT");
    screen.lbl_UserName =
        AddLabel(cardRect, "lbl_UserName", Place::At(anchor::kBottomLeft, {600.f, 92.f}, {48.f, 24.f}),
                 text::Heading().Align(engine::TextAlignment::Left));
    // The button begins 186 units from the card's right edge, at 714 of 900; the name label ends
    // at 648, so the two stay apart.
    IconButtonParts profile = AddIconButton(
        cardRect, "btn_Profile", Place::At(anchor::kRight, {150.f, 150.f}, {-36.f, 0.f}),
        sprite::kIconProfile);
    OnClick(profile.button, screen, &Screen_MainMenu::OnClick_UserName);

    ButtonParts play =
        AddButton(content, "btn_Play", Place::At(anchor::kCentre, {640.f, 200.f}, {0.f, -160.f}),
                  "PLAY");
    play.caption.SetFontSize(font::kTitle);
    OnClick(play.button, screen, &Screen_MainMenu::OnClick_Play);

    // HANGAR has to stay first, because the camera listener below goes to pages.front(). The
    // buttons sit at -420, -580 and -740, 30 units apart.
    const std::vector<ButtonParts> pages = AddButtonColumn<Screen_MainMenu>(
        content, screen, anchor::kCentre, {640.f, 130.f}, -420.f, 160.f,
        {{"btn_Hangar", "HANGAR", &Screen_MainMenu::OnClick_HangarMenu, ButtonKind::Secondary},
         {"btn_Leaderboard", "LEADERBOARD", &Screen_MainMenu::OnClick_Leaderboard,
          ButtonKind::Secondary},
         {"btn_Settings", "SETTINGS", &Screen_MainMenu::OnClick_Settings, ButtonKind::Secondary}});
    // The hangar camera swings round to the stand as the hangar opens.
    pages.front().button.onClick.AddListener([] {
        // Without a controller the click still runs the screen's own handler.
        if (HangarCameraController* cameras = HangarCameraController::Instance())
            cameras->HangarMenuView();
    });
    return screen;
}

}  // namespace game::content
