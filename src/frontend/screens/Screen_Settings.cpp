/*
 * Connects the two volume sliders to the audio manager and switches between two tab panels. Slider
 * subscriptions follow enable and disable of the component, while Init runs on each opening of the
 * screen and records the scene it was opened in. OnClick_Close later reads that recorded index to
 * decide what to bring back.
 */
#include "frontend/screens/Screen_Settings.h"

#include "engine/device/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "foundation/AudioManager.h"
#include "foundation/GameVariables.h"
#include "foundation/OrvanFlarnScene.h"
#include "frontend/screens/ScreenActions.h"
#include "frontend/screens/Screen_MainMenu.h"
#include "gameplay/hud/Screen_Gameplay.h"

namespace game {

namespace {
constexpr int kGameplayScene = static_cast<int>(OrvanFlarnScene::Gameplay);
constexpr int kMenuScene = static_cast<int>(OrvanFlarnScene::Mainmenu);
}  // namespace

void Screen_Settings::OnEnable() {
    AddListner();
}

void Screen_Settings::OnDisable() {
    RemoveListner();
}

void Screen_Settings::AddListner() {
    // Enabling twice without a disable in between must not double the subscriptions.
    RemoveListner();
    // The lambdas capture a Ref and test it on each call, so a slider that reports a change after
    // the screen is gone does nothing.
    engine::Ref<Screen_Settings> self(this);
    if (engine::Slider* music = _sliderMusic.get())
        musicListener_ = music->onValueChanged.AddListener([self](float v) {
            if (self) self->OnMusicValueChanged(v);
        });
    if (engine::Slider* sound = _sliderSound.get())
        soundListener_ = sound->onValueChanged.AddListener([self](float v) {
            if (self) self->OnSoundValueChanged(v);
        });
}

void Screen_Settings::RemoveListner() {
    // An id of 0 stands for "not subscribed", which lets AddListner call this before anything has
    // been added.
    if (engine::Slider* music = _sliderMusic.get(); music && musicListener_)
        music->onValueChanged.RemoveListener(musicListener_);
    if (engine::Slider* sound = _sliderSound.get(); sound && soundListener_)
        sound->onValueChanged.RemoveListener(soundListener_);
    // Clearing both ids turns a second call into a no-op, even when a slider was missing and
    // nothing could be removed.
    musicListener_ = 0;
    soundListener_ = 0;
}

void Screen_Settings::OnScreenEnabled() {
    Init();
}

void Screen_Settings::OnScreenDisabled() {
    screens::TakeOffOpened(*this);
}

void Screen_Settings::OnBackButtonPressed() {
    engine::log::Debug("return to mainmenu Scene");
    screens::Close<Screen_Settings>();
}

void Screen_Settings::Init() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // With no active scene the index becomes -1. That matches neither scene constant, so time is
    // not paused here and OnClick_Close only closes the screen.
    currentIndex = scene ? scene->buildIndex() : -1;
    if (currentIndex == kGameplayScene) engine::Time::timeScale = 0.f;
    SwitchTab(Tab::VolumeSettings);
    // The sliders take their positions from the manager's stored volumes at each opening. Without
    // a manager they keep the positions they had.
    if (const AudioManager* audio = AudioManager::Instance.get()) {
        if (engine::Slider* music = _sliderMusic.get()) music->SetValue(audio->_setMusicvolume);
        if (engine::Slider* sound = _sliderSound.get()) sound->SetValue(audio->_setsfxvolume);
    }
}

void Screen_Settings::SwitchTab(Tab tab) {
    // Both panels are set on every switch, so the tab that was open before needs no record.
    SafeSetActive(volumeSettingsPanel.get(), tab == Tab::VolumeSettings);
    SafeSetActive(flightControlPanel.get(), tab == Tab::FlightControl);
    const engine::Transform* button =
        tab == Tab::FlightControl ? flightControlButton.get() : volumeSettingButton.get();
    EnableSelectedBtn(button ? button->gameObject().name() : std::string());
}

void Screen_Settings::OnClick_VolumeSettings() {
    SwitchTab(Tab::VolumeSettings);
}

void Screen_Settings::OnClick_FlightControl() {
    SwitchTab(Tab::FlightControl);
}

// The name must match exactly. Entries whose Ref is empty are skipped, and two highlights on
// objects of the same name would both light up.
void Screen_Settings::EnableSelectedBtn(const std::string& btnName) {
    for (const auto& element : toggleBtns)
        if (UIToggleButton* highlight = element.get())
            highlight->SetState(highlight->gameObject().name() == btnName, false);
}

void Screen_Settings::SafeSetActive(engine::Transform* t, bool active) {
    // Compares the object's own flag, not whether its parents are active, so clicking the tab that
    // is already open causes no further SetActive call.
    if (t && t->gameObject().activeSelf() != active) t->gameObject().SetActive(active);
}

void Screen_Settings::OnMusicValueChanged(float value) {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->UpdateBGMusic(value);
}

void Screen_Settings::OnSoundValueChanged(float value) {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->UpdateSFX(value);
}

void Screen_Settings::OnClick_Close() {
    screens::ButtonSound();
    screens::Close<Screen_Settings>();
    // The scene recorded at opening decides: a run gets its time back before the HUD is opened,
    // the menu gets its content back, and in other scenes closing is all that happens.
    if (currentIndex == kGameplayScene) {
        engine::Time::timeScale = 1.f;
        screens::Open<Screen_Gameplay>();
    } else if (currentIndex == kMenuScene) {
        if (Screen_MainMenu* menu = screens::Find<Screen_MainMenu>())
            if (engine::GameObject* content = menu->mainMenuContent.get()) content->SetActive(true);
    }
}

void Screen_Settings::OnClick_MainMenu() {
    // The time scale is a static of the engine and not part of a scene, so the pause set by Init
    // is lifted before the menu scene is loaded.
    engine::Time::timeScale = 1.f;
    screens::Close<Screen_Settings>();
    engine::SceneManager::LoadScene(kMenuScene);
}

void Screen_Settings::OnClick_PrivacyPolicy() {
    screens::ButtonSound();
    engine::Application::OpenURL(GameVariables::POLICY_URL);
}

void Screen_Settings::OnClick_ParentsGuide() {
    screens::ButtonSound();
    engine::Application::OpenURL(GameVariables::PARENTSGUIDE_URL);
}

void Screen_Settings::OnClick_TermsOfUse() {
    screens::ButtonSound();
    engine::Application::OpenURL(GameVariables::TERMS_URL);
}

}  // namespace game
