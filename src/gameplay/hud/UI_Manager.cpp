/*
 * Formats heat, hearts, near misses and timed effects into labels, and skips a label that is
 * unset. Awake publishes the shared instance and wires the back button; Start then writes the
 * first texts from the older ship's tuning. Texts that must vanish go through one coroutine,
 * ClearText, which waits, empties the label and can also hide its object.
 */
#include "gameplay/hud/UI_Manager.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Log.h"
#include "foundation/OrvanFlarnScene.h"
#include "gameplay/ships/SpaceshipCharacter.h"

namespace game {

void UI_Manager::Awake() {
    // The latest one to wake becomes the shared instance.
    Instance.reset(this);
    if (engine::Button* button = backButton.get())
        button->onClick.AddListener([this] { OnBackButtonClicked(); });
}

void UI_Manager::Start() {
    Init();
}

void UI_Manager::OnDestroy() {
    // An instance that has since been replaced must not clear its successor's entry.
    if (Instance.get() == this) Instance.reset();
}

std::string UI_Manager::TwoDecimals(float value) {
    // The largest float needs 39 digits, the point, two decimals, a sign and the terminator: 44
    // characters, so 48 are enough.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

void UI_Manager::Init() {
    if (const SpaceshipCharacter* ship = SpaceshipCharacter::Instance.get()) {
        if (engine::Label* l = heatText.get())
            l->SetText("Heat : " + std::to_string(ship->settings.initBurnOut) + "\u00b0C");
        if (engine::Label* l = heartText.get())
            l->SetText("Heart : " + std::to_string(ship->settings.heartValue));
    } else {
        engine::log::Warning(
            "UI_Manager: no SpaceshipCharacter in the scene; heat and heart texts "
            "are left as they are");
    }
    if (engine::Label* l = nearMissText.get()) l->SetText("Near Miss : 0");
    // Both timed labels start empty and hidden; SetTimedText switches their objects on again when
    // a time arrives.
    for (engine::Ref<engine::Label>* timed : {&kavachText, &bulletText}) {
        if (engine::Label* l = timed->get()) {
            l->SetText("");
            l->gameObject().SetActive(false);
        }
    }
    if (engine::Label* l = collideText.get()) l->SetText("");
}

void UI_Manager::SetText_Heat(int heat) {
    if (engine::Slider* bar = heatBar.get()) {
        // Keeps the bar on a scale of 100, so a heat of 45 fills 45 percent of it.
        bar->SetMaxValue(100.f);
        bar->SetValue(static_cast<float>(heat));
    }
    if (engine::Label* l = heatText.get()) l->SetText("Heat : " + std::to_string(heat) + "\u00b0C");
}

void UI_Manager::SetText_NearMiss(int noOfMiss) {
    if (engine::Label* l = nearMissText.get())
        l->SetText("Near Miss : " + std::to_string(noOfMiss));
}

void UI_Manager::SetText_Heart(int heart) {
    if (heart < 0) {
        StartCoroutine(ClearText(heartText, 1.f, false));
        return;
    }
    if (engine::Label* l = heartText.get()) l->SetText("Heart : " + std::to_string(heart));
}

void UI_Manager::SetTimedText(engine::Ref<engine::Label>& label, const char* prefix, float time) {
    engine::Label* l = label.get();
    if (!l) return;
    // Init and an earlier expiry leave the object inactive, so it has to be switched on before a
    // new time can be seen.
    l->gameObject().SetActive(true);
    if (time <= 0.f) {
        // The last text is not rewritten here; the routine empties the label and hides its object
        // after a zero-second wait.
        StartCoroutine(ClearText(label, 0.f, true));
        return;
    }
    l->SetText(std::string(prefix) + TwoDecimals(time) + "s");
}

void UI_Manager::SetText_Kavach(float kavachTimeRemaining) {
    SetTimedText(kavachText, "Kavach : ", kavachTimeRemaining);
}

void UI_Manager::SetText_Bullet(float firingTimeRemaining) {
    SetTimedText(bulletText, "Bullet : ", firingTimeRemaining);
}

void UI_Manager::SetText_Collide() {
    if (engine::Label* l = collideText.get()) l->SetText("Collide");
    StartCoroutine(ClearText(collideText, 1.f, false));
}

engine::Routine UI_Manager::ClearText(engine::Ref<engine::Label> label, float duration,
                                      bool disableObject) {
    co_await engine::WaitForSeconds(duration);
    engine::Label* l = label.get();
    // The label can disappear during the wait, so it is fetched and tested only afterwards.
    if (!l) co_return;
    l->SetText("");
    if (disableObject) l->gameObject().SetActive(false);
}

void UI_Manager::OnBackButtonClicked() {
    engine::SceneManager::LoadScene(static_cast<int>(OrvanFlarnScene::Mainmenu));
}

}  // namespace game
