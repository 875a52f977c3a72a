#pragma once
// The settings panel, in the main menu scene (opened by the menu's settings button) and in the
// gameplay scene (opened by the HUD's pause button). Two tabs, volume (music and sound sliders
// and the music and sound switches) and flight control, the three legal pages, a main-menu
// button and a close button.
//
// Opened during a run (scene 4) it pauses the run: the engine time scale is 0 while it is open,
// and both Close and "Main menu" set it back to 1. Close reopens the HUD in the run and shows the
// menu's content again in the menu.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "foundation/BaseUIScreen.h"
#include "frontend/items/UIToggleButton.h"
#include "online/messages/OrvanCommonLoginData.h"

namespace game {

class Screen_Settings : public BaseUIScreen {
public:
    enum class Tab { VolumeSettings = 0, FlightControl = 1 };

    engine::Ref<engine::Transform> volumeSettingsPanel;
    /// The volume tab's button; its object's name identifies its highlight.
    engine::Ref<engine::Transform> volumeSettingButton;
    engine::Ref<engine::Slider> _sliderSound;
    engine::Ref<engine::Slider> _sliderMusic;
    engine::Ref<engine::Transform> flightControlButton;
    engine::Ref<engine::Transform> flightControlPanel;
    /// The tab buttons' highlights.
    std::vector<engine::Ref<UIToggleButton>> toggleBtns;
    /// Read by no code.
    engine::Ref<engine::Button> _btnClose;
    /// Read and written by nothing.
    OrvanCommonLoginData loginData;
    /// Build index of the scene that was active when the screen was last opened.
    int32_t currentIndex = -1;

    void OnEnable() override;
    void OnDisable() override;
    void OnScreenEnabled() override;
    void OnScreenDisabled() override;
    void OnBackButtonPressed() override;

    void Init();
    void SwitchTab(Tab tab);
    void OnClick_VolumeSettings();
    void OnClick_FlightControl();
    /// Shows on the highlight whose object is named `btnName` and off every other; stores nothing.
    void EnableSelectedBtn(const std::string& btnName);
    static void SafeSetActive(engine::Transform* t, bool active);

    void OnMusicValueChanged(float value);
    void OnSoundValueChanged(float value);
    void OnClick_Close();
    void OnClick_MainMenu();
    void OnClick_PrivacyPolicy();
    void OnClick_ParentsGuide();
    void OnClick_TermsOfUse();

private:
    void AddListner();
    void RemoveListner();

    int musicListener_ = 0;
    int soundListener_ = 0;
};

}  // namespace game
