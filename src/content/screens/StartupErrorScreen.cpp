#include "content/screens/StartupErrorScreen.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/SceneWrapper.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_StartupError.h"

namespace game::content {

namespace {

using engine::RectTransform;

constexpr engine::Color kBackground{0.05f, 0.06f, 0.12f, 1.f};
constexpr engine::Color kPanel{0.12f, 0.13f, 0.22f, 1.f};
constexpr engine::Color kTitle{1.f, 0.45f, 0.35f, 1.f};
constexpr engine::Color kButton{0.2f, 0.45f, 0.9f, 1.f};

engine::Label& AddLabel(RectTransform& rt, float fontSize, engine::TextAlignment alignment) {
    auto& label = rt.gameObject().AddComponent<engine::Label>();
    label.SetFontSize(fontSize);
    label.alignment = alignment;
    label.SetRichText(false);
    return label;
}

}  // namespace

void BuildStartupErrorScreen(const std::vector<std::string>& problems) {
    RectTransform& canvas = RectTransform::Create("StartupErrorCanvas");
    canvas.gameObject().AddComponent<engine::Canvas>();
    auto& scaler = canvas.gameObject().AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080.f, 1920.f};
    scaler.matchWidthOrHeight = 0.5f;

    RectTransform& screenRect = RectTransform::Create("Screen_StartupError", canvas);
    screenRect.StretchToParent();
    screenRect.gameObject().AddComponent<engine::Image>().SetColor(kBackground);
    auto& screen = screenRect.gameObject().AddComponent<Screen_StartupError>();

    RectTransform& title = RectTransform::Create("lbl_title", screenRect);
    title.Place({0.5f, 1.f}, {960.f, 200.f}, {0.f, -200.f});
    engine::Label& titleLabel = AddLabel(title, 72.f, engine::TextAlignment::Center);
    titleLabel.SetText("The game cannot start");
    titleLabel.bold = true;
    titleLabel.SetColor(kTitle);

    RectTransform& panel = RectTransform::Create("img_panel", screenRect);
    panel.Place({0.5f, 0.5f}, {980.f, 1180.f}, {0.f, 40.f});
    panel.gameObject().AddComponent<engine::Image>().SetColor(kPanel);
    RectTransform& text = RectTransform::Create("lbl_problems", panel);
    text.Place({0.5f, 0.5f}, {920.f, 1120.f});
    screen.txt_Problems = AddLabel(text, 34.f, engine::TextAlignment::TopLeft);

    RectTransform& quit = RectTransform::Create("btn_Quit", screenRect);
    quit.Place({0.5f, 0.f}, {600.f, 140.f}, {0.f, 200.f});
    quit.gameObject().AddComponent<engine::Image>().SetColor(kButton);
    auto& button = quit.gameObject().AddComponent<engine::Button>();
    RectTransform& caption = RectTransform::Create("lbl_text", quit);
    caption.StretchToParent();
    AddLabel(caption, 56.f, engine::TextAlignment::Center).SetText("Quit");
    engine::Ref<Screen_StartupError> ref(&screen);
    button.onClick.AddListener([ref] {
        if (ref) ref->OnClick_Quit();
    });

    screen.SetProblems(problems);
    auto& sm = engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
    sm.uiScreens.emplace_back(screen);
    auto& wrapper = engine::GameObject::Create("SceneWrapper").AddComponent<SceneWrapper>();
    wrapper.screensToActivate.emplace_back(screen);
}

std::vector<engine::SceneInfo> StartupErrorBuildList(std::vector<std::string> problems) {
    return {{0, "StartupError",
             [problems = std::move(problems)] { BuildStartupErrorScreen(problems); }}};
}

}  // namespace game::content
