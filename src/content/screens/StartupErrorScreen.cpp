#include "content/screens/StartupErrorScreen.h"

#include <utility>

#include "content/Scenes.h"
#include "content/ui/Kit.h"
#include "engine/core/GameObject.h"
#include "foundation/SceneWrapper.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_StartupError.h"

namespace game::content {

namespace {

const engine::Color kCard{0.07f, 0.09f, 0.18f, 1.f};

}  // namespace

void BuildStartupErrorScreen(const std::vector<std::string>& problems) {
    using namespace game::ui;
    ScreenCanvas canvas = MakeScreenCanvas("StartupErrorCanvas");
    auto& screen = AddScreen<Screen_StartupError>(canvas, "Screen_StartupError");
    engine::RectTransform& root = RectOf(screen);

    // A dark card, so the problems read against it whether or not the frame sprite is drawn.
    engine::Image& panel =
        AddPanel(root, "img_panel", Place::At(anchor::kCentre, {960.f, 1560.f}, {0.f, 40.f}),
                 sprite::kPanel, kCard);
    engine::RectTransform& card = RectOf(panel);
    AddLabel(card, "lbl_title", Place::Band(anchor::kTop, 110.f, -90.f, kMargin),
             text::Heading().Colour(colour::kNegative), "The game cannot start");
    AddLabel(card, "lbl_hint", Place::Band(anchor::kTop, 110.f, -210.f, kMargin),
             text::Caption().Wrap(), "These files were refused. Mend them and start again.");
    // The problems name files and fields as the log does: plain text, left-aligned, wrapped.
    screen.txt_Problems = AddLabel(
        card, "lbl_problems", Place::Fill(kMargin, 260.f, kMargin, 360.f),
        text::Body().Size(font::kCaption).Align(engine::TextAlignment::TopLeft).Wrap());

    ButtonParts quit =
        AddButton(card, "btn_Quit", Place::At(anchor::kBottom, {640.f, 150.f}, {0.f, 70.f}),
                  "Quit", ButtonKind::Danger);
    OnClick(quit.button, screen, &Screen_StartupError::OnClick_Quit);

    screen.SetProblems(problems);
    auto& sm = engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
    sm.uiScreens.emplace_back(screen);
    auto& wrapper = engine::GameObject::Create("SceneWrapper").AddComponent<SceneWrapper>();
    wrapper.screensToActivate.emplace_back(screen);
}

std::vector<engine::SceneInfo> StartupErrorBuildList(std::vector<std::string> problems) {
    return {{0, "StartupError", [problems = std::move(problems)] {
                 BuildStartupErrorScreen(problems);
                 // Loads the pictures; the problems are shown even when some are missing.
                 Scenes::CheckSprites("StartupError");
             }}};
}

}  // namespace game::content
