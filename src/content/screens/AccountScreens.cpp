/*
 * Builds the widget trees of the account page, the avatar picker, the account name page and the
 * account deletion page. Each builder adds its screen to the canvas, lays a page on it and
 * connects the buttons to the screen's methods. Widgets that change at run time are stored in the
 * screen's fields, while fixed texts are set here and not kept. The picker's slots are not made
 * here: its screen receives two prefabs and two grids to put them in.
 */
#include "content/screens/MenuScreens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "frontend/items/Object_AvatarSlot.h"
#include "frontend/screens/Screen_AccountDelete.h"
#include "frontend/screens/Screen_OrvanAvatarSelection.h"
#include "frontend/screens/Screen_OrvanIDLogin.h"
#include "frontend/screens/Screen_OrvanUserName.h"

namespace game::content {

namespace {

using engine::RectTransform;

/// Slots per row of the picker's grids, and their size.
constexpr int kSlotColumns = 4;
constexpr float kSlot = 170.f;

/// An avatar over its background, `size` units square: the background fills the frame, the
/// avatar sits on it.
struct Portrait {
    // These are plain references to components, so a Portrait serves only to hand the two images
    // to a screen's fields during the build.
    engine::Image& background;
    engine::Image& avatar;
};
// The background is added before the avatar, which keeps the avatar after it among the frame's
// children. Both start with the solid sprite as a placeholder picture.
Portrait AddPortrait(RectTransform& parent, const std::string& name, const ui::Place& place) {
    using namespace ui;
    RectTransform& frame = AddGroup(parent, name, place);
    engine::Image& background = AddIcon(frame, "img_BG", Place::Fill(), sprite::kSolid);
    engine::Image& avatar = AddIcon(frame, "img_Avatar", Place::Fill(18.f), sprite::kSolid);
    return {background, avatar};
}

/// The slot template of the picker: a button with the picture and the selection mark.
engine::Prefab SlotTemplate(bool background) {
    // One function makes both kinds, so avatar and background slots differ only in names, in the
    // picture field that is set and in the method a click calls.
    engine::Prefab prefab;
    prefab.name = background ? "BgSlot" : "AvatarSlot";
    // The flag is captured by value because the build function runs later, when a slot is made
    // from the prefab and this call has long returned.
    prefab.build = [background](engine::GameObject& root) {
        using namespace ui;
        // The RectTransform has to exist before the icons below, which take it as their parent.
        auto& rect = root.AddComponent<RectTransform>();
        rect.SetSizeDelta({kSlot, kSlot});
        auto& slot = root.AddComponent<Object_AvatarSlot>();
        engine::Image& hit = root.AddComponent<engine::Image>();
        hit.SetSprite(sprite::kPanel);
        auto& button = root.AddComponent<engine::Button>();
        // The flag picks the child's name and the slot field together. Only the field of the
        // slot's own kind is set here; the other of img_BG and img_Avatar is left as it was, so
        // code that handles slots has to know which kind it holds.
        engine::Image& picture = AddIcon(rect, background ? "img_BG" : "img_Avatar",
                                         Place::Fill(12.f), sprite::kSolid);
        (background ? slot.img_BG : slot.img_Avatar).reset(&picture);
        // The mark comes after the picture among the children and covers the whole slot. It starts
        // hidden, and the slot keeps its game object so that it can be switched on.
        engine::Image& mark = AddIcon(rect, "obj_Selected", Place::Fill(), sprite::kSlotSelected);
        slot.obj_Selected.reset(&mark.gameObject());
        mark.gameObject().SetActive(false);
        // The listener keeps a Ref and tests it on each click, so a click does nothing once the
        // Ref is empty. Capturing the plain reference would give no way to tell.
        engine::Ref<Object_AvatarSlot> ref(&slot);
        button.onClick.AddListener([ref, background] {
            if (!ref) return;
            if (background)
                ref->selectedbg();
            else
                ref->selectedavatar();
        });
    };
    return prefab;
}

/// A grid of slots under a caption, centred on the page.
RectTransform& AddSlotGrid(RectTransform& page, const std::string& name, const char* caption,
                           float y) {
    using namespace ui;
    // Four slots have three gaps between them: 4 * 170 = 680 units plus 3 * kGap. The caption gets
    // the same width, so its left-aligned text starts at the edge of the first column.
    const float width = kSlotColumns * kSlot + (kSlotColumns - 1) * kGap;
    AddLabel(page, "lbl_" + name, Place::At(anchor::kTop, {width, 60.f}, {0.f, y}),
             text::Caption().Align(engine::TextAlignment::Left), caption);
    // The grid starts 80 below the caption's own offset, which clears the caption's 60 units of
    // height, and it is two rows high.
    RectTransform& grid =
        AddGroup(page, name, Place::At(anchor::kTop, {width, 2 * kSlot + kGap}, {0.f, y - 80.f}));
    auto& layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = {kSlot, kSlot};
    layout.spacing = {kGap, kGap};
    layout.constraintCount = kSlotColumns;
    // The height is set by hand above, so the layout must not fit it to the slots.
    layout.fitContentHeight = false;
    return grid;
}

}  // namespace

// LOG OUT on the page does not log out by itself: it calls LogOutPanel, and only the popup's
// confirm button calls OrvanLogOut. The name, ID and e-mail labels are made without text, so they
// depend on the screen to fill them.
Screen_OrvanIDLogin& BuildAccountScreen(ui::ScreenCanvas& canvas) {
    using namespace ui;
    auto& screen = AddScreen<Screen_OrvanIDLogin>(canvas, "Screen_OrvanIDLogin");
    PageParts page = AddPage(RectOf(screen), "ACCOUNT");
    OnClick(page.close, screen, &Screen_OrvanIDLogin::CloseOrvanId);

    Portrait portrait =
        AddPortrait(page.panel, "Portrait", Place::At(anchor::kTop, {280.f, 280.f}, {0.f, -220.f}));
    screen.img_ProfileBG = portrait.background;
    screen.img_ProfilePic = portrait.avatar;
    screen.lbl_Username = AddLabel(page.panel, "lbl_Username",
                                   Place::Band(anchor::kTop, 100.f, -530.f, 96.f), text::Heading());
    screen.lbl_OrvanId = AddLabel(page.panel, "lbl_OrvanId",
                                  Place::Band(anchor::kTop, 70.f, -640.f, 96.f), text::Body());
    screen.lbl_email = AddLabel(page.panel, "lbl_email",
                                Place::Band(anchor::kTop, 70.f, -720.f, 96.f), text::Caption());

    // The first button sits at -880 and each next one 170 lower. With a height of 130 that leaves
    // 40 between them, and a fifth button would start at -1560.
    AddButtonColumn<Screen_OrvanIDLogin>(
        page.panel, screen, anchor::kTop, {720.f, 130.f}, -880.f, 170.f,
        {{"btn_ChangeAvatar", "CHANGE AVATAR", &Screen_OrvanIDLogin::ChangeAvaterIcon},
         {"btn_ChangeName", "ACCOUNT NAME", &Screen_OrvanIDLogin::ChangeName,
          ButtonKind::Secondary},
         {"btn_LogOut", "LOG OUT", &Screen_OrvanIDLogin::LogOutPanel, ButtonKind::Secondary},
         {"btn_DeleteAccount", "DELETE ACCOUNT", &Screen_OrvanIDLogin::DeleteAccount,
          ButtonKind::Danger}});

    // The popup hangs from the screen's own rect, not from the page's panel, and is added after
    // the page. That keeps it separate from the panel's layout and later in child order than
    // everything it covers.
    PopupParts confirm = AddPopupFrame(RectOf(screen), "obj_LogoutPanel", {900.f, 760.f},
                                       sprite::kPopupNegative);
    confirm.title.SetText("LOG OUT");
    confirm.message.SetText("Log out of this account on this device? You can sign in again with "
                            "your e-mail address.");
    ButtonParts yes = AddButton(confirm.buttons, "btn_ConfirmLogOut",
                                Place::At(anchor::kLeft, {380.f, 130.f}, {24.f, 0.f}), "LOG OUT",
                                ButtonKind::Danger);
    OnClick(yes.button, screen, &Screen_OrvanIDLogin::OrvanLogOut);
    ButtonParts no = AddButton(confirm.buttons, "btn_CancelLogOut",
                               Place::At(anchor::kRight, {380.f, 130.f}, {-24.f, 0.f}), "CANCEL",
                               ButtonKind::Secondary);
    OnClick(no.button, screen, &Screen_OrvanIDLogin::CancelLogOut);
    // The screen must hold the panel's object before the popup is of use, since it starts hidden
    // here once its texts and buttons are in place.
    screen.obj_LogoutPanel.reset(&confirm.root.gameObject());
    confirm.root.gameObject().SetActive(false);
    return screen;
}

Screen_OrvanAvatarSelection& BuildAvatarSelectionScreen(ui::ScreenCanvas& canvas) {
    using namespace ui;
    auto& screen = AddScreen<Screen_OrvanAvatarSelection>(canvas, "Screen_OrvanAvatarSelection");
    PageParts page = AddPage(RectOf(screen), "AVATAR");
    OnClick(page.close, screen, &Screen_OrvanAvatarSelection::OnClick_Close);

    Portrait preview =
        AddPortrait(page.panel, "Preview", Place::At(anchor::kTop, {300.f, 300.f}, {0.f, -210.f}));
    screen.img_SelectedBg = preview.background;
    screen.img_SelectedAvatar = preview.avatar;
    // The two captions are 480 apart. The upper block needs 80 down to its grid plus 2 * 170 = 340
    // for the rows, so 60 units remain for the gap between rows and the space before the next
    // caption. A larger slot or a third row means moving the lower block too.
    screen.tra_AvatarParent = AddSlotGrid(page.panel, "tra_AvatarParent", "AVATAR", -560.f);
    screen.tra_BgParent = AddSlotGrid(page.panel, "tra_BgParent", "BACKGROUND", -1040.f);
    // The templates must match the grids by kind: AvatarSlot sets only img_Avatar, BgSlot only
    // img_BG.
    screen.AvatarSlot = SlotTemplate(false);
    screen.BgSlot = SlotTemplate(true);

    ButtonParts save = AddButton(page.panel, "btn_Submit",
                                 Place::At(anchor::kBottom, {720.f, 140.f}, {0.f, 80.f}), "SAVE");
    OnClick(save.button, screen, &Screen_OrvanAvatarSelection::OnClick_Submit);
    return screen;
}

Screen_OrvanUserName& BuildAccountNameScreen(ui::ScreenCanvas& canvas) {
    using namespace ui;
    auto& screen = AddScreen<Screen_OrvanUserName>(canvas, "Screen_OrvanUserName");
    // The panel's height has to cover the widgets placed by hand below. The lowest is SAVE, which
    // starts at -840 and is 140 high, so it ends at -980 and leaves 120 of the 1100.
    PageParts page = AddPage(RectOf(screen), "ACCOUNT NAME", 1100.f);
    OnClick(page.close, screen, &Screen_OrvanUserName::OnClick_Close);

    Portrait portrait =
        AddPortrait(page.panel, "Portrait", Place::At(anchor::kTop, {280.f, 280.f}, {0.f, -220.f}));
    screen.img_SelectedBg = portrait.background;
    screen.img_SelectedAvatar = portrait.avatar;
    InputFieldParts field = AddInputField(
        page.panel, "inp_UserName", Place::Band(anchor::kTop, 150.f, -620.f, 96.f), "Enter Name");
    screen.inp_UserName = field.field;
    ButtonParts save = AddButton(page.panel, "btn_Submit",
                                 Place::At(anchor::kTop, {720.f, 140.f}, {0.f, -840.f}), "SAVE");
    OnClick(save.button, screen, &Screen_OrvanUserName::NameSubmit);
    return screen;
}

// Nothing is stored in the screen's fields, because every text is fixed and the screen only needs
// the two button calls.
Screen_AccountDelete& BuildAccountDeleteScreen(ui::ScreenCanvas& canvas) {
    using namespace ui;
    auto& screen = AddScreen<Screen_AccountDelete>(canvas, "Screen_AccountDelete");
    PageParts page = AddPage(RectOf(screen), "DELETE ACCOUNT", 1240.f);
    OnClick(page.close, screen, &Screen_AccountDelete::CloseScreen);

    AddIcon(page.panel, "img_Warning", Place::At(anchor::kTop, {220.f, 220.f}, {0.f, -240.f}),
            sprite::kPopupNegative);
    // The text band runs from -520 to -940, which leaves 60 units above the button at -1000. A
    // longer message has to fit in those 420 units, or the button and the panel height must move
    // with it.
    AddLabel(page.panel, "lbl_Message", Place::Band(anchor::kTop, 420.f, -520.f, 96.f),
             text::Body(),
             "Deleting your account removes your name, scores and avatar for good. The deletion "
             "is done on our website, which opens in your browser.");
    ButtonParts remove = AddButton(page.panel, "btn_DeleteAccount",
                                   Place::At(anchor::kTop, {720.f, 140.f}, {0.f, -1000.f}),
                                   "OPEN DELETION PAGE", ButtonKind::Danger);
    OnClick(remove.button, screen, &Screen_AccountDelete::DeleteAccount);
    return screen;
}

}  // namespace game::content
