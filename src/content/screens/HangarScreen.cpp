/*
 * Builds the hangar page: a framed camera view of the ship stand, the ship's name, four stat rows
 * and the select button. It sets no ship data; the labels and bars go to the fields of
 * Screen_Hangarmenu, which has to fill them. Closing reaches both the screen and the hangar's
 * camera controller, while the arrow buttons get no listener here.
 */
#include "content/screens/MenuScreens.h"

#include "frontend/hangar/HangarCameraController.h"
#include "frontend/screens/Screen_Hangarmenu.h"

namespace game::content {

namespace {

// Bar and value are handed back separately because they take different things: the bar a share
// from 0 to 1, the label a text. Setting one does not update the other.
struct StatRow {
    engine::Slider& bar;
    engine::Label& value;
};

/// One stat: its caption at the left, its bar (0 to 1: the share of the hangar's maximum) in
/// the middle, its value at the right.
StatRow AddStatRow(engine::RectTransform& parent, const std::string& name, const char* caption,
                   float y) {
    using namespace ui;
    engine::RectTransform& row =
        AddGroup(parent, name + "Row", Place::Band(anchor::kTop, 96.f, y, 24.f));
    AddLabel(row, "lbl_" + name + "Caption", Place::At(anchor::kLeft, {250.f, 60.f}),
             text::Caption().Align(engine::TextAlignment::Left), caption);
    // The bar starts at 262, just past the caption's 250 units, and ends at 262 + 440 = 702. The
    // value is anchored to the right edge, so the row must be at least 852 wide to keep the two
    // apart.
    engine::Slider& bar =
        AddSlider(row, "sld_" + name, Place::At(anchor::kLeft, {440.f, 40.f}, {262.f, 0.f}), 0.f,
                  1.f, false, sprite::kStatBarFrame, sprite::kStatBarFill)
            .slider;
    engine::Label& value =
        AddLabel(row, "lbl_" + name + "Value", Place::At(anchor::kRight, {150.f, 64.f}),
                 text::Value().Size(font::kBody).Align(engine::TextAlignment::Right));
    return {bar, value};
}

}  // namespace

Screen_Hangarmenu& BuildHangarScreen(ui::ScreenCanvas& canvas,
                                     std::shared_ptr<engine::RenderTexture> preview) {
    using namespace ui;
    auto& screen = AddScreen<Screen_Hangarmenu>(canvas, "Screen_Hangarmenu");
    PageParts page = AddPage(RectOf(screen), "HANGAR");
    screen.btnClose = page.close;
    OnClick(page.close, screen, &Screen_Hangarmenu::OnCloseClick);
    // The controller is looked up at click time and tested, so closing the screen also works in a
    // scene without one.
    page.close.onClick.AddListener([] {
        if (HangarCameraController* cameras = HangarCameraController::Instance())
            cameras->MainMenuView();
    });

    // The 3D view of the stand, framed, with the previous and next buttons on its edges.
    engine::Image& frame = AddPanel(page.panel, "img_PreviewFrame",
                                    Place::At(anchor::kTop, {888.f, 800.f}, {0.f, -210.f}));
    // `preview` is moved away here and must not be used after this line.
    AddCameraView(RectOf(frame), "img_Preview", Place::Fill(10.f), std::move(preview));
    // The arrows are centred 410 to either side and are 140 wide, so they span 340 to 480 and
    // straddle the frame's edge at 444. Vertically they run from -540 to -680, centred on the
    // frame's middle at -610. Moving or resizing the frame means changing these numbers too.
    IconButtonParts left = AddIconButton(
        page.panel, "btn_Left", Place::At(anchor::kTop, {140.f, 140.f}, {-410.f, -540.f}),
        sprite::kArrowLeft);
    IconButtonParts right = AddIconButton(
        page.panel, "btn_Right", Place::At(anchor::kTop, {140.f, 140.f}, {410.f, -540.f}),
        sprite::kArrowRight);
    // The screen adds its own listeners to these two while it is open.
    screen.btnLeft = left.button;
    // Adding a listener for the arrows here as well would make one click act twice.
    screen.btnRight = right.button;

    screen.spaceShipName = AddLabel(page.panel, "lbl_ShipName",
                                    Place::Band(anchor::kTop, 110.f, -1030.f, 160.f),
                                    text::Title().Size(font::kHeading).Colour(colour::kAccent));

    engine::RectTransform& stats =
        AddGroup(page.panel, "Stats", Place::Band(anchor::kTop, 420.f, -1150.f, 48.f));
    // Rows are 96 high and 104 apart, leaving 8 between them. The last ends at -312 - 96 = -408,
    // inside the group's 420, so a fifth row needs a taller group.
    StatRow speed = AddStatRow(stats, "Speed", "SPEED", 0.f);
    StatRow hearts = AddStatRow(stats, "Hearts", "HEARTS", -104.f);
    StatRow fireRate = AddStatRow(stats, "FireRate", "FIRE RATE", -208.f);
    StatRow heat = AddStatRow(stats, "HeatRate", "HEAT RATE", -312.f);
    screen.speedSliderValue = speed.bar;
    screen.speedValue = speed.value;
    screen.heartSliderValue = hearts.bar;
    screen.heartValue = hearts.value;
    screen.fireRateSliderValue = fireRate.bar;
    screen.fireRateValue = fireRate.value;
    // The heat row belongs to the fields named after burnout.
    screen.burnoutSliderValue = heat.bar;
    screen.burnoutRateValue = heat.value;

    ButtonParts select = AddButton(page.panel, "btn_Select",
                                   Place::At(anchor::kBottom, {640.f, 140.f}, {0.f, 64.f}),
                                   "SELECT");
    screen.btnSelect = select.button;
    OnClick(select.button, screen, &Screen_Hangarmenu::OnSelect);
    return screen;
}

}  // namespace game::content
