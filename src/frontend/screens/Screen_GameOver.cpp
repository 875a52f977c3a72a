/*
 * Presents the result of a run by merging the score held by ScoreManager, the user record in
 * RestAPIManager and the last-run record in GameplayManager. Opening blanks the labels and fills
 * them once; after that Update refreshes just the save status. Both buttons leave by loading
 * another scene.
 */
#include "frontend/screens/Screen_GameOver.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine//core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "foundation/AudioManager.h"
#include "foundation/OrvanFlarnScene.h"
#include "foundation/ScreenManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/ScoreManager.h"
#include "online/RestAPIManager.h"

namespace game {

std::string Screen_GameOver::FormatScore(float score) {
    // A plain cast of a float outside the int range is undefined in C++, hence the saturating
    // conversion.
    return std::to_string(engine::Mathf::SaturatingFloatToInt(score));
}

std::string Screen_GameOver::FormatDistance(int32_t distance) {
    char text[32];
    // The format rounds to one decimal: 1260 gives 1.3km and 40 gives 0.0km.
    std::snprintf(text, sizeof text, "%.1fkm", static_cast<float>(distance) / 1000.f);
    return text;
}

void Screen_GameOver::OnScreenEnabled() {
    Init();
    DisplayScore();
}

void Screen_GameOver::OnScreenDisabled() {
    engine::Time::timeScale = 1.f;
}

void Screen_GameOver::Init() {
    for (engine::Label* label : {currentscore.get(), txt_PlayerHighScore.get(),
                                 txt_PlayerDistance.get(), txt_SaveStatus.get()}) {
        if (label) label->SetText("");
    }
}

void Screen_GameOver::DisplayScore() {
    engine::log::Debug("Displaying Score");
    const ScoreManager* keeper = ScoreManager::Instance.get();
    const float score = keeper ? keeper->score : 0.f;
    const int32_t runScore = engine::Mathf::SaturatingFloatToInt(score);
    const RestAPIManager* rest = RestAPIManager::Instance.get();
    int32_t best = rest ? rest->restUserInfo.nHighScore : 0;
    int32_t distance = rest ? rest->restUserInfo.nDistance : 0;
    // With a record of 900 and a run of 1200, the label shows 1200.
    best = std::max(best, runScore);
    // Without a last run, or once its distance has been saved, the distance from the user record
    // stands.
    if (GameplayManager::hasLastRun && !GameplayManager::lastRun.distanceSaved)
        distance = GameplayManager::lastRun.distance;

    if (engine::Label* l = currentscore.get()) l->SetText(FormatScore(score));
    if (engine::Label* l = txt_PlayerHighScore.get()) l->SetText(std::to_string(best));
    if (engine::Label* l = txt_PlayerDistance.get()) l->SetText(FormatDistance(distance));
    // Called directly so that the save status is right at once and not a frame later.
    Update();
}

void Screen_GameOver::Update() {
    engine::Label* l = txt_SaveStatus.get();
    if (!l) return;
    const bool failed = GameplayManager::hasLastRun && GameplayManager::lastRun.SaveFailed();
    const char* text = failed ? kNotSavedText : "";
    // This runs every frame, so the label is written just when its text changes.
    if (l->text() != text) l->SetText(text);
}

void Screen_GameOver::OnClick_Retry() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayBtnSound();
    engine::SceneManager::LoadScene(static_cast<int>(OrvanFlarnScene::Gameplay));
}

void Screen_GameOver::OnClick_MainMenu() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayBtnSound();
    engine::SceneManager::LoadScene(static_cast<int>(OrvanFlarnScene::Mainmenu));
}

}  // namespace game
