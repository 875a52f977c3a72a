/*
 * Builds the settings page: two tabs over two panels that share one area, and a row of buttons
 * below that belongs to both. The volume panel holds sliders and stored switches. A stored switch
 * is made of two components on one object: the engine toggle takes the tap, and UIToggleButton
 * holds the state under a key. StoredSwitch carries the state from the key to the toggle when
 * shown, and a listener carries it back on a tap.
 */
#include "content/screens/MenuScreens.h"

#include "engine/core/Component.h"
#include "foundation/GameVariables.h"
#include "frontend/items/UIToggleButton.h"
#include "frontend/screens/Screen_Settings.h"

namespace game::content {

namespace {

/// Scene wiring of a stored switch: each time the switch is shown it reads its key again, so it
/// never shows a stale state (the menu can clear the store), and the engine toggle that takes
/// the tap follows it.
class StoredSwitch : public engine::Behaviour {
public:
    engine::Ref<UIToggleButton> button;
    engine::Ref<engine::Toggle> toggle;
    std::string key;

    // The references are filled in only after the component has been added, so a call that comes
    // before that finds no button and returns without doing anything.
    void OnEnable() override {
        UIToggleButton* b = button.get();
        if (!b) return;
        // Initialize has to come before IsOn is read, or the toggle would copy the state from
        // before the key was read again.
        b->Initialize(key);
        // Set without notifying: a normal change would fire onValueChanged, whose listener calls
        // SetState, and merely showing the switch would count as a tap.
        if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(b->IsOn);
    }
};

/// A captioned on/off switch stored under `key`.
void AddStoredSwitch(engine::RectTransform& parent, const std::string& name, const ui::Place& place,
                     const char* caption, const char* key) {
    ui::ToggleParts parts = ui::AddToggle(parent, name, place, true, caption);
    engine::GameObject& object = parts.toggle.gameObject();
    auto& button = object.AddComponent<UIToggleButton>();
    // The on look belongs to the toggle's widget, but it is UIToggleButton that gets it as its
    // visual.
    button.toggleOnVisual.reset(&parts.onLook.gameObject());
    button.toggleKey = key;
    // Both components receive the same key; if they differed, the switch would be read from one
    // entry on showing and refer to another.
    auto& wiring = object.AddComponent<StoredSwitch>();
    wiring.button.reset(&button);
    wiring.toggle.reset(&parts.toggle);
    wiring.key = key;
    // The listener holds a Ref and tests it on each change, so a change that arrives after the
    // button is gone is ignored.
    engine::Ref<UIToggleButton> ref(&button);
    parts.toggle.onValueChanged.AddListener([ref](bool on) {
        if (UIToggleButton* b = ref.get()) b->SetState(on, true);
    });
}

/// A caption over a volume slider (0 to 1).
engine::Slider& AddVolume(engine::RectTransform& parent, const std::string& name,
                          const char* caption, float y) {
    using namespace ui;
    engine::RectTransform& band =
        AddGroup(parent, name + "Group", Place::Band(anchor::kTop, 170.f, y, 48.f));
    AddLabel(band, "lbl_" + name + "Caption", Place::Band(anchor::kTop, 60.f),
             text::Caption().Align(engine::TextAlignment::Left), caption);
    // The slider sits 10 above the bottom of the band: 10 + 80 + 60 for the caption leaves 20 of
    // the 170 free.
    return AddSlider(band, name, Place::Band(anchor::kBottom, 80.f, 10.f), 0.f, 1.f).slider;
}

/// A tab button carrying its highlight: an accent bar under the caption, shown while selected.
UIToggleButton& AddTab(engine::RectTransform& parent, const std::string& name, float x,
                       const char* caption) {
    using namespace ui;
    ButtonParts tab = AddButton(parent, name, Place::At(anchor::kTop, {420.f, 120.f}, {x, -230.f}),
                                caption, ButtonKind::Secondary);
    // The negative offset puts the bar just outside the button, 12 to 22 units below its lower
    // edge, and still above the panels, which start 400 down.
    engine::Image& bar = AddPanel(RectOf(tab.button), "img_selected",
                                  Place::At(anchor::kBottom, {340.f, 10.f}, {0.f, -22.f}),
                                  sprite::kSolid, colour::kAccent);
    auto& highlight = tab.button.gameObject().AddComponent<UIToggleButton>();
    highlight.toggleOnVisual.reset(&bar.gameObject());
    return highlight;
}

}  // namespace

Screen_Settings& BuildSettingsScreen(ui::ScreenCanvas& canvas) {
    using namespace ui;
    auto& screen = AddScreen<Screen_Settings>(canvas, "Screen_Settings");
    PageParts page = AddPage(RectOf(screen), "SETTINGS");
    screen._btnClose = page.close;
    OnClick(page.close, screen, &Screen_Settings::OnClick_Close);

    // With offsets of 220 either side of the centre and a width of 420, the tabs leave 20 units
    // between them.
    UIToggleButton& volumeTab = AddTab(page.panel, "btn_VolumeSettings", -220.f, "VOLUME");
    UIToggleButton& flightTab = AddTab(page.panel, "btn_FlightControl", 220.f, "CONTROLS");
    screen.volumeSettingButton.reset(&volumeTab.transform());
    screen.flightControlButton.reset(&flightTab.transform());
    // Added in the same order as the tabs stand on the page, volume first; keep the two orders
    // alike.
    screen.toggleBtns.emplace_back(volumeTab);
    screen.toggleBtns.emplace_back(flightTab);
    // AddTab puts the highlight on the same object as its engine button, so this lookup finds one
    // and can be dereferenced directly.
    OnClick(*volumeTab.gameObject().GetComponent<engine::Button>(), screen,
            &Screen_Settings::OnClick_VolumeSettings);
    OnClick(*flightTab.gameObject().GetComponent<engine::Button>(), screen,
            &Screen_Settings::OnClick_FlightControl);

    // The volume tab: the two sliders and the two switches the audio manager reads.
    engine::RectTransform& volume =
        AddGroup(page.panel, "VolumeSettingsPanel", Place::Fill(48.f, 640.f, 48.f, 400.f));
    screen.volumeSettingsPanel.reset(&volume.transform());
    screen._sliderMusic = AddVolume(volume, "sld_Music", "MUSIC VOLUME", 0.f);
    screen._sliderSound = AddVolume(volume, "sld_Sound", "SOUND VOLUME", -220.f);
    AddStoredSwitch(volume, "tgl_Music", Place::Band(anchor::kTop, 110.f, -460.f, 48.f), "Music",
                    GameVariables::musicOn);
    AddStoredSwitch(volume, "tgl_Sound", Place::Band(anchor::kTop, 110.f, -600.f, 48.f), "Sound",
                    GameVariables::soundOn);
    AddLabel(volume, "lbl_SwitchHint", Place::Band(anchor::kTop, 90.f, -730.f, 48.f),
             text::Caption().Size(font::kSmall), "Switches take effect at the next start.");

    // The flight-control tab: how the ship is flown.
    engine::RectTransform& flight =
        AddGroup(page.panel, "FlightControlPanel", Place::Fill(48.f, 640.f, 48.f, 400.f));
    // This panel takes exactly the rectangle of the volume panel, so the two overlap when both are
    // active; the screen holds a reference to each.
    screen.flightControlPanel.reset(&flight.transform());
    AddLabel(flight, "lbl_Steer", Place::Band(anchor::kTop, 300.f, -40.f, 48.f), text::Body(),
             "Hold a finger where you want to fly: left of the ship steers left, right of it "
             "steers right.");
    AddLabel(flight, "lbl_Roll", Place::Band(anchor::kTop, 220.f, -400.f, 48.f), text::Body(),
             "Tap twice quickly to roll towards that side.");

    // The column stands on the page and not in a tab's panel, so it stays when the tab changes.
    // Its top is at 490 + 110 = 600, 40 below the panels, and its last button at 230 clears MAIN
    // MENU, which ends at 200.
    AddButtonColumn<Screen_Settings>(
        page.panel, screen, anchor::kBottom, {640.f, 110.f}, 490.f, 130.f,
        {{"btn_PrivacyPolicy", "PRIVACY POLICY", &Screen_Settings::OnClick_PrivacyPolicy,
          ButtonKind::Secondary},
         {"btn_ParentsGuide", "PARENTS' GUIDE", &Screen_Settings::OnClick_ParentsGuide,
          ButtonKind::Secondary},
         {"btn_TermsOfUse", "TERMS OF USE", &Screen_Settings::OnClick_TermsOfUse,
          ButtonKind::Secondary}});
    ButtonParts menu = AddButton(page.panel, "btn_MainMenu",
                                 Place::At(anchor::kBottom, {640.f, 130.f}, {0.f, 70.f}),
                                 "MAIN MENU");
    OnClick(menu.button, screen, &Screen_Settings::OnClick_MainMenu);
    return screen;
}

}  // namespace game::content
