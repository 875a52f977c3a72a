/*
 * Builds the game-over screen as one card on a canvas and connects it to its Screen_GameOver
 * component. The labels that change are stored in the component's fields and the buttons are bound
 * to its click handlers, so the scene itself holds no behaviour. The screen is registered last,
 * once its fields are filled.
 */
#include "content/GameOverScene.h"

#include "content/ui/Kit.h"
#include "engine/core/GameObject.h"
#include "foundation/SceneWrapper.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_GameOver.h"

namespace game::content {

void BuildGameOverScene() {
    using namespace game::ui;
    ScreenCanvas canvas = MakeScreenCanvas("GameOverCanvas");
    AddBackdrop(canvas);
    auto& screen = AddScreen<Screen_GameOver>(canvas, "Screen_GameOver");
    engine::RectTransform& root = RectOf(screen);

    engine::Image& panel = AddPanel(root, "img_panel", Place::At(anchor::kCentre, {920.f, 1240.f},
                                                                 {0.f, 60.f}));
    // The labels, columns and buttons below are children of the card, so their offsets count from
    // its edges and moving the panel moves them all.
    engine::RectTransform& card = RectOf(panel);
    AddLabel(card, "lbl_title", Place::Band(anchor::kTop, 130.f, -70.f, kMargin), text::Title(),
             "GAME OVER");

    // The run's score, large, under its caption; best score and distance side by side below.
    AddLabel(card, "lbl_scoreCaption", Place::Band(anchor::kTop, 56.f, -250.f, kMargin),
             text::Caption(), "Score");
    // Labels kept in a field of the screen are created without text; the captions have fixed text
    // and are not kept.
    screen.currentscore =
        AddLabel(card, "lbl_currentscore", Place::Band(anchor::kTop, 150.f, -320.f, kMargin),
                 text::Value().Size(font::kHuge).Colour(colour::kText));

    // The columns are 400 wide and their offsets, -210 and 210, lie 420 apart, which leaves a gap
    // of 20. Widening them beyond 420 makes them overlap.
    const auto column = [&](const char* name, float x) -> engine::RectTransform& {
        return AddGroup(card, name, Place::At(anchor::kTop, {400.f, 200.f}, {x, -560.f}));
    };
    engine::RectTransform& best = column("Best", -210.f);
    AddLabel(best, "lbl_bestCaption", Place::Band(anchor::kTop, 56.f), text::Caption(), "Best");
    screen.txt_PlayerHighScore = AddLabel(best, "lbl_PlayerHighScore",
                                          Place::Band(anchor::kTop, 96.f, -70.f),
                                          text::Value().Colour(colour::kGold));
    engine::RectTransform& distance = column("Distance", 210.f);
    AddLabel(distance, "lbl_distanceCaption", Place::Band(anchor::kTop, 56.f), text::Caption(),
             "Distance");
    screen.txt_PlayerDistance = AddLabel(distance, "lbl_PlayerDistance",
                                         Place::Band(anchor::kTop, 96.f, -70.f), text::Value());

    // Empty unless a save of the run failed ("Not saved yet - will retry").
    screen.txt_SaveStatus =
        AddLabel(card, "lbl_SaveStatus", Place::Band(anchor::kTop, 60.f, -800.f, kMargin),
                 text::Caption().Colour(colour::kNegative));

    // Offsets from the bottom edge count upwards, so RETRY stands above MAIN MENU: 230 - 60 = 170,
    // less the height of 150, leaves 20 between them.
    ButtonParts retry = AddButton(card, "btn_Retry",
                                  Place::At(anchor::kBottom, {640.f, 150.f}, {0.f, 230.f}),
                                  "RETRY");
    ButtonParts menu = AddButton(card, "btn_MainMenu",
                                 Place::At(anchor::kBottom, {640.f, 150.f}, {0.f, 60.f}),
                                 "MAIN MENU", ButtonKind::Secondary);
    OnClick(retry.button, screen, &Screen_GameOver::OnClick_Retry);
    OnClick(menu.button, screen, &Screen_GameOver::OnClick_MainMenu);

    auto& sm = engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
    sm.uiScreens.emplace_back(screen);
    auto& wrapper = engine::GameObject::Create("SceneWrapper").AddComponent<SceneWrapper>();
    // The same screen goes into both lists. One that should stay closed at the start belongs in
    // uiScreens only, like the pause panel of the gameplay scene.
    wrapper.screensToActivate.emplace_back(screen);
}

}  // namespace game::content
