/*
 * Builds the profile page and the smaller page for changing the name. Both start from the shared
 * page frame, bind its close button to their own handler and pass the screen the labels or the
 * field it works with. The values are created empty here.
 */
#include "content/screens/MenuScreens.h"
#include "frontend/screens/Screen_ProfileData.h"
#include "frontend/screens/Screen_UpdateUserName.h"

namespace game::content {

namespace {

/// A caption over its value, in a band of the page.
engine::Label& AddStat(engine::RectTransform& page, const std::string& name, const char* caption,
                       float y) {
    using namespace ui;
    // The band of 200 holds a caption of 60 at the top and a value of 120 at the bottom, leaving
    // 20 between them.
    engine::RectTransform& band =
        AddGroup(page, name + "Group", Place::Band(anchor::kTop, 200.f, y, 96.f));
    AddLabel(band, "lbl_" + name + "Caption", Place::Band(anchor::kTop, 60.f), text::Caption(),
             caption);
    // The value label carries the bare name, while the band and the caption get names derived from
    // it, so one name must not be used for two stats on a page.
    return AddLabel(band, name, Place::Band(anchor::kBottom, 120.f), text::Value());
}

}  // namespace

Screen_ProfileData& BuildProfileScreen(ui::ScreenCanvas& canvas) {
    using namespace ui;
    auto& screen = AddScreen<Screen_ProfileData>(canvas, "Screen_ProfileData");
    PageParts page = AddPage(RectOf(screen), "PROFILE");
    OnClick(page.close, screen, &Screen_ProfileData::OnClick_Close);

    AddIcon(page.panel, "img_Pilot", Place::At(anchor::kTop, {220.f, 220.f}, {0.f, -240.f}),
            sprite::kIconProfile);
    screen.lbl_UserName = AddLabel(page.panel, "lbl_UserName",
                                   Place::Band(anchor::kTop, 110.f, -480.f, 96.f), text::Heading());
    screen.txt_PlayerHighScore = AddStat(page.panel, "txt_PlayerHighScore", "BEST SCORE", -640.f);
    screen.txt_PlayerDistance = AddStat(page.panel, "txt_PlayerDistance", "LAST RUN", -880.f);

    // Offsets count upwards from the bottom edge, so CHANGE NAME sits at 300 and ACCOUNT at 300 -
    // 180 = 120.
    AddButtonColumn<Screen_ProfileData>(
        page.panel, screen, anchor::kBottom, {720.f, 140.f}, 300.f, 180.f,
        {{"btn_UserName", "CHANGE NAME", &Screen_ProfileData::OnClick_UserName,
          ButtonKind::Secondary},
         {"btn_OrvanID", "ACCOUNT", &Screen_ProfileData::OnClick_OrvanID}});
    return screen;
}

Screen_UpdateUserName& BuildUpdateUserNameScreen(ui::ScreenCanvas& canvas) {
    using namespace ui;
    auto& screen = AddScreen<Screen_UpdateUserName>(canvas, "Screen_UpdateUserName");
    // The height must cover the stack below: the submit button starts 780 units down and is 140
    // high, so it ends at 920 of 1040.
    PageParts page = AddPage(RectOf(screen), "CHANGE NAME", 1040.f);
    OnClick(page.close, screen, &Screen_UpdateUserName::OnClick_Close);

    AddLabel(page.panel, "lbl_Hint", Place::Band(anchor::kTop, 200.f, -300.f, 96.f), text::Body(),
             "Pick the name other pilots see on the leaderboard.");
    InputFieldParts field = AddInputField(
        page.panel, "inp_UserName", Place::Band(anchor::kTop, 150.f, -560.f, 96.f), "Enter Name");
    screen.inp_UserName = field.field;
    ButtonParts submit = AddButton(page.panel, "btn_Submit",
                                   Place::At(anchor::kTop, {720.f, 140.f}, {0.f, -780.f}), "SUBMIT");
    OnClick(submit.button, screen, &Screen_UpdateUserName::OnClick_Submit);
    return screen;
}

}  // namespace game::content
