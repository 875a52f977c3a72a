/*
 * Lets the player page through the ships, previews each and stores the choice. currentShipIndex is
 * the ship on display and selectedShipIndex the committed one; browsing moves the first, and
 * OnSelect copies it into the second. A change of ship ends in UpdateSpaceship, which refreshes
 * the stand, the name and the stats together. The arrow listeners are attached on opening and
 * removed on closing.
 */
#include "frontend/screens/Screen_Hangarmenu.h"

#include <cstdio>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/Log.h"
#include "foundation/GameVariables.h"
#include "foundation/OrvanFlarnScene.h"
#include "frontend/hangar/SpaceshipPreviewManager.h"
#include "frontend/hangar/StatsUpgradeManager.h"
#include "frontend/screens/ScreenActions.h"
#include "frontend/screens/Screen_MainMenu.h"
#include "online/MasterDataHolder.h"

namespace game {

int Screen_Hangarmenu::ShipCount() {
    return SpaceshipPreviewManager::ShipCount();
}

std::string Screen_Hangarmenu::FormatNumber(float value) {
    char text[32];
    // %g keeps up to six significant digits and drops trailing zeros. From a million on it turns
    // to exponent form, so 1000000 shows as 1e+06.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void Screen_Hangarmenu::OnScreenEnabled() {
    // The listeners capture a Ref and test it before use, so a click that comes after the screen
    // is gone does nothing.
    engine::Ref<Screen_Hangarmenu> self(this);
    if (engine::Button* left = btnLeft.get()) {
        // An id of 0 means no listener. Removing an earlier one first keeps a second opening
        // without a closing from moving two ships per click.
        if (leftListener_) left->onClick.RemoveListener(leftListener_);
        leftListener_ = left->onClick.AddListener([self] {
            if (self) self->ToggleLeft();
        });
    }
    if (engine::Button* right = btnRight.get()) {
        if (rightListener_) right->onClick.RemoveListener(rightListener_);
        rightListener_ = right->onClick.AddListener([self] {
            if (self) self->ToggleRight();
        });
    }
    const int32_t stored = SpaceshipPreviewManager::ClampShip(
        engine::PlayerPrefs::GetInt(GameVariables::shipSelected, 0), "the stored");
    // Both indices start at the stored ship, so closing without a selection puts that ship back on
    // the stand.
    currentShipIndex = stored;
    selectedShipIndex = stored;
    UpdateSpaceship();
}

void Screen_Hangarmenu::OnScreenDisabled() {
    if (engine::Button* left = btnLeft.get(); left && leftListener_)
        left->onClick.RemoveListener(leftListener_);
    if (engine::Button* right = btnRight.get(); right && rightListener_)
        right->onClick.RemoveListener(rightListener_);
    // The ids are zeroed even when a button is gone, so the next opening does not try to remove a
    // stale listener.
    leftListener_ = 0;
    rightListener_ = 0;
    screens::TakeOffOpened(*this);
}

void Screen_Hangarmenu::UpdateSpaceship() {
    if (SpaceshipPreviewManager* preview = SpaceshipPreviewManager::Instance.get())
        preview->EnableShip(currentShipIndex);
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    const std::string* name = holder ? holder->Prefabs().GetSpaceShipName(currentShipIndex) : nullptr;
    // A ship without a name writes an empty text, which keeps the previous ship's name from
    // staying on screen.
    if (engine::Label* label = spaceShipName.get()) label->SetText(name ? *name : std::string());
    DisplayStats();
    const engine::Prefab* prefab =
        holder ? holder->Prefabs().GetSpaceShipPrefab(currentShipIndex) : nullptr;
    engine::log::Debug("Spaceship: " + (prefab ? prefab->name : std::string("null")));
}

void Screen_Hangarmenu::ToggleLeft() {
    screens::ButtonSound();
    --currentShipIndex;
    // With 4 ships, a step left from 0 gives -1 and wraps to 3. With none, the result is still -1
    // and the next line makes it 0.
    if (currentShipIndex < 0) currentShipIndex = ShipCount() - 1;
    if (currentShipIndex < 0) currentShipIndex = 0;  // no ships at all
    UpdateSpaceship();
}

void Screen_Hangarmenu::ToggleRight() {
    screens::ButtonSound();
    ++currentShipIndex;
    // With 4 ships, a step right from 3 gives 4 and wraps to 0. With none, 1 >= 0 also leads back
    // to 0.
    if (currentShipIndex >= ShipCount()) currentShipIndex = 0;
    UpdateSpaceship();
}

void Screen_Hangarmenu::OnButtonClicked(int32_t slotIndex) {
    currentShipIndex = SpaceshipPreviewManager::ClampShip(slotIndex, "the clicked");
    UpdateSpaceship();
}

void Screen_Hangarmenu::DisplayStats() {
    const MasterDataHolder* holder = MasterDataHolder::Instance.get();
    const PlayerSettings* tuning =
        holder ? holder->Prefabs().GetSpaceShipStats(currentShipIndex) : nullptr;
    // A ship the registry has no tuning for gets default settings, so the labels below have values
    // to show in either case.
    stats = tuning ? *tuning : PlayerSettings{};
    const StatsUpgradeManager* upgrades = StatsUpgradeManager::Instance();
    // The registry's tuning goes in as the fallback of the upgrade lookup, and is the result
    // itself when no upgrade manager exists. Hearts bypass this lookup and come straight from the
    // tuning.
    const auto stat = [&](const char* key, float fallback) {
        return upgrades ? upgrades->GetStat(currentShipIndex, key, fallback) : fallback;
    };
    const float fireRate = stat("FireRate", stats.fireRate);
    const float speed = stat("Speed", stats.forwardSpeed);
    const float burnout = stat("Burnout", static_cast<float>(stats.burnOutRate));
    (void)stat("Strafe", stats.strafeSpeed);
    (void)stat("Dash", stats.dashRollForce);

    if (engine::Label* l = heartValue.get()) l->SetText(std::to_string(stats.heartValue));
    // Each slider receives its value as a share of the maximum: 3 hearts of 5 give 0.6, and a
    // speed of 500 of 1000 gives 0.5.
    if (engine::Slider* s = heartSliderValue.get())
        s->SetValue(static_cast<float>(stats.heartValue) / MAX_HEARTS);
    if (engine::Label* l = fireRateValue.get()) l->SetText(FormatNumber(fireRate));
    if (engine::Slider* s = fireRateSliderValue.get()) s->SetValue(fireRate / MAX_FIRERATE);
    if (engine::Label* l = speedValue.get()) l->SetText(FormatNumber(speed));
    if (engine::Slider* s = speedSliderValue.get()) s->SetValue(speed / MAX_SPEED);
    if (engine::Label* l = burnoutRateValue.get()) l->SetText(FormatNumber(burnout));
    if (engine::Slider* s = burnoutSliderValue.get()) s->SetValue(burnout / MAX_BURNOUT);
}

void Screen_Hangarmenu::OnSelect() {
    screens::ButtonSound();
    selectedShipIndex = currentShipIndex;
    engine::PlayerPrefs::SetInt(GameVariables::shipSelected, selectedShipIndex);
    // The choice is written out before the scene load below, which ends this screen's work.
    engine::PlayerPrefs::Save();
    engine::log::Debug((currentShip ? currentShip->name() : std::string("null")) + "Selected!");
    // The gameplay-loading screen reads currentscene to learn which scene to load, so it must be
    // set before LoadScene.
    if (MasterDataHolder* holder = MasterDataHolder::Instance.get())
        holder->currentscene = OrvanFlarnScene::Gameplay;
    engine::SceneManager::LoadScene(static_cast<int>(OrvanFlarnScene::GameplayLoading));
}

void Screen_Hangarmenu::OnCloseClick() {
    if (SpaceshipPreviewManager* preview = SpaceshipPreviewManager::Instance.get())
        preview->EnableShip(selectedShipIndex);
    screens::Close<Screen_Hangarmenu>();
    screens::Open<Screen_MainMenu>();
}

}  // namespace game
