#include "content/GameOverScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/SceneWrapper.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_GameOver.h"

namespace game::content {

namespace {

using engine::RectTransform;

engine::Label& MakeLabel(const char* name, RectTransform& parent, glm::vec2 pos, float fontSize) {
    RectTransform& rt = RectTransform::Create(name, parent);
    rt.Place({0.5f, 0.5f}, {900.f, 120.f}, pos);
    auto& label = rt.gameObject().AddComponent<engine::Label>();
    label.SetFontSize(fontSize);
    label.alignment = engine::TextAlignment::Center;
    label.SetRichText(false);
    return label;
}

engine::Button& MakeButton(const char* name, const char* text, RectTransform& parent,
                           glm::vec2 pos) {
    RectTransform& rt = RectTransform::Create(name, parent);
    rt.Place({0.5f, 0.5f}, {600.f, 140.f}, pos);
    rt.gameObject().AddComponent<engine::Image>().SetColor({0.2f, 0.45f, 0.9f, 1.f});
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    RectTransform& labelRect = RectTransform::Create("lbl_text", rt);
    labelRect.StretchToParent();
    auto& label = labelRect.gameObject().AddComponent<engine::Label>();
    label.SetText(text);
    label.alignment = engine::TextAlignment::Center;
    label.SetRichText(false);
    return button;
}

}  // namespace

void BuildGameOverScene() {
    RectTransform& canvas = RectTransform::Create("GameOverCanvas");
    canvas.gameObject().AddComponent<engine::Canvas>();
    auto& scaler = canvas.gameObject().AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080.f, 1920.f};
    scaler.matchWidthOrHeight = 0.5f;

    RectTransform& screenRect = RectTransform::Create("Screen_GameOver", canvas);
    screenRect.StretchToParent();
    auto& screen = screenRect.gameObject().AddComponent<Screen_GameOver>();
    MakeLabel("lbl_title", screenRect, {0.f, 600.f}, 96.f).SetText("GAME OVER");
    screen.currentscore = MakeLabel("lbl_currentscore", screenRect, {0.f, 350.f}, 120.f);
    screen.txt_PlayerHighScore = MakeLabel("lbl_PlayerHighScore", screenRect, {0.f, 180.f}, 64.f);
    screen.txt_PlayerDistance = MakeLabel("lbl_PlayerDistance", screenRect, {0.f, 60.f}, 64.f);
    engine::Button& retry = MakeButton("btn_Retry", "RETRY", screenRect, {0.f, -300.f});
    engine::Button& menu = MakeButton("btn_MainMenu", "MAIN MENU", screenRect, {0.f, -480.f});
    engine::Ref<Screen_GameOver> ref(&screen);
    retry.onClick.AddListener([ref] {
        if (ref) ref->OnClick_Retry();
    });
    menu.onClick.AddListener([ref] {
        if (ref) ref->OnClick_MainMenu();
    });

    auto& sm = engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
    sm.uiScreens.emplace_back(screen);
    auto& wrapper = engine::GameObject::Create("SceneWrapper").AddComponent<SceneWrapper>();
    wrapper.screensToActivate.emplace_back(screen);
}

}  // namespace game::content
