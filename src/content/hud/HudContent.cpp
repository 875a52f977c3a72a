#include "content/hud/HudContent.h"

#include <algorithm>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "content/hud/TutorialData.h"
#include "content/ui/Kit.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefab.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Color.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/util/Log.h"
#include "foundation/SceneWrapper.h"
#include "foundation/ScreenManager.h"
#include "gameplay/grid/Grid_Collectibles.h"
#include "gameplay/grid/Grid_ObstaclesPattern.h"
#include "gameplay/hud/AIShipIndicator.h"
#include "gameplay/hud/PlayerUIHeart.h"
#include "gameplay/hud/Screen_Gameplay.h"
#include "gameplay/tutorial/Screen_Tutorial.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/tutorial/Tutorial_BurnOut.h"
#include "gameplay/tutorial/Tutorial_Collect.h"
#include "gameplay/tutorial/Tutorial_Completed.h"
#include "gameplay/tutorial/Tutorial_MoveLeft.h"
#include "gameplay/tutorial/Tutorial_MoveRight.h"
#include "gameplay/tutorial/Tutorial_NearMiss.h"
#include "gameplay/tutorial/Tutorial_Roll.h"
#include "gameplay/tutorial/Tutorial_Score.h"
#include "gameplay/tutorial/Tutorial_Start.h"

namespace game::content {

namespace {

using engine::RectTransform;
using glm::vec2;
using namespace game::ui;

// The HUD's corners: hearts and the heat bar at the top left, the pause button at the top
// right, the score centred below them (so no value of the heat text, 0.00% to 100.00%, can
// reach the score, whatever its length), the multiplier ring under the score.
constexpr float kHeart = 72.f;
constexpr float kHeartGap = 12.f;
constexpr float kHeartsTop = -kMargin;
constexpr vec2 kHeatBar{400.f, 44.f};
constexpr float kHeatTop = -144.f;
constexpr vec2 kHeatText{240.f, 60.f};
constexpr vec2 kPause{128.f, 128.f};
constexpr vec2 kScore{900.f, 130.f};
constexpr float kScoreTop = -232.f;
constexpr float kRing = 200.f;
constexpr float kRingTop = -380.f;

engine::Prefab HeartTemplate() {
    engine::Prefab prefab;
    prefab.name = "PlayerUIHeart";
    prefab.build = [](engine::GameObject& root) {
        auto& rt = root.AddComponent<RectTransform>();
        rt.SetSizeDelta({kHeart, kHeart});
        auto& empty = root.AddComponent<engine::Image>();
        empty.SetSprite(sprite::kHeartEmpty);
        empty.preserveAspect = true;
        empty.SetRaycastTarget(false);
        auto& heart = root.AddComponent<PlayerUIHeart>();
        heart.filledHeart = AddIcon(rt, "img_filledHeart", Place::Fill(), sprite::kHeartFull);
    };
    return prefab;
}

Screen_Gameplay& BuildHud() {
    ScreenCanvas canvas = MakeScreenCanvas("HUDCanvas", 0);
    auto& hud = AddScreen<Screen_Gameplay>(canvas, "Screen_Gameplay");
    RectTransform& root = RectOf(hud);

    // Lane-limit warnings: soft glows up both sides, transparent until the ship nears the
    // limit. Made first so everything else draws over them.
    engine::Color warning = colour::kWarning;
    warning.a = 0.f;
    hud.leftLimiter = AddIcon(root, "img_leftLimiter", Place::Fill(0.f, 0.f, 0.f, 0.f),
                              sprite::kGlowEdgeLeft, warning);
    hud.rightLimiter = AddIcon(root, "img_rightLimiter", Place::Fill(0.f, 0.f, 0.f, 0.f),
                               sprite::kGlowEdgeRight, warning);
    for (engine::Image* glow : {hud.leftLimiter.get(), hud.rightLimiter.get()}) {
        glow->preserveAspect = false;
        RectTransform& rt = *glow->rectTransform();
        const float side = glow == hud.leftLimiter.get() ? 0.f : 1.f;
        rt.SetAnchors({side, 0.f}, {side, 1.f});
        rt.SetPivot({side, 0.5f});
        rt.SetSizeDelta({160.f, 0.f});
        rt.SetAnchoredPosition({0.f, 0.f});
    }

    // Hearts row, top left; the row is filled from the template when the HUD first opens.
    RectTransform& hearts =
        AddGroup(root, "HeartContainer",
                 Place::At(anchor::kTopLeft, {5.f * kHeart + 4.f * kHeartGap, kHeart},
                           {kMargin, kHeartsTop}));
    auto& row = hearts.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = kHeartGap;
    hud.heartContainer = hearts;
    hud.heartPrefab = HeartTemplate();

    // Heat bar under the hearts, its percentage at its right.
    SliderParts heat = AddSlider(root, "HeatBar",
                                 Place::At(anchor::kTopLeft, kHeatBar, {kMargin, kHeatTop}), 0.f,
                                 100.f, false, sprite::kHeatBarFrame, sprite::kHeatBarFill);
    heat.fill.gameObject().SetName("HeatBarFill");
    heat.fill.SetColor({0.2f, 0.9f, 0.3f, 1.f});
    hud.heatBar = heat.slider;
    hud.heatBarFill = heat.fill;
    hud.heatGradient = engine::Gradient({{{0.2f, 0.9f, 0.3f, 1.f}, 0.f},
                                         {{1.f, 0.85f, 0.1f, 1.f}, 0.5f},
                                         {{1.f, 0.15f, 0.1f, 1.f}, 1.f}},
                                        {{1.f, 0.f}, {1.f, 1.f}});
    hud.heatText = AddLabel(
        root, "lbl_heat",
        Place::At(anchor::kTopLeft, kHeatText,
                  {kMargin + kHeatBar.x + kGap, kHeatTop + (kHeatText.y - kHeatBar.y) * 0.5f}),
        TextStyle{}.Size(44.f).Bold().Align(engine::TextAlignment::Left));

    // Pause button, top right.
    IconButtonParts pause = AddIconButton(
        root, "btn_pause", Place::At(anchor::kTopRight, kPause, {-kMargin, -kMargin}),
        sprite::kIconPause);
    hud.backButton = pause.button;

    // The score, centred below the corners, and the multiplier ring under it with "x3" inside.
    hud.scoretext = AddLabel(root, "lbl_score", Place::At(anchor::kTop, kScore, {0.f, kScoreTop}),
                             text::Title().Size(104.f));
    engine::Image& ring = AddIcon(root, "img_scoreMultiplierTimer",
                                  Place::At(anchor::kTop, {kRing, kRing}, {0.f, kRingTop}),
                                  sprite::kMultiplierRing);
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.fillClockwise = true;
    // The track (dark centre and rims) is drawn over the fill, inside the ring's object, so it
    // shows, hides and pulses with the ring.
    AddIcon(*ring.rectTransform(), "img_ringTrack", Place::Fill(), sprite::kMultiplierRingTrack);
    ring.gameObject().SetActive(false);
    hud.scoreMultiplierTimerRadial = ring;
    hud.scoreMultipliertext =
        AddLabel(root, "lbl_scoreMultiplier",
                 Place::At(anchor::kTop, {kRing * 0.62f, kRing * 0.5f},
                           {0.f, kRingTop - kRing * 0.25f}),
                 text::Heading().Colour(colour::kGold));

    // The rival indicator: its arrow is placed in screen pixels, which is what world positions
    // under a root canvas are. It starts hidden and shows only for a rival off screen.
    RectTransform& indicatorRect = AddGroup(root, "AIShipIndicator", Place::Fill());
    auto& indicator = indicatorRect.gameObject().AddComponent<AIShipIndicator>();
    engine::Image& arrow = AddIcon(indicatorRect, "img_aiArrow",
                                   Place::At(anchor::kCentre, {96.f, 64.f}), sprite::kRivalArrow);
    arrow.preserveAspect = false;
    arrow.gameObject().SetActive(false);
    indicator.arrowRect = *arrow.rectTransform();
    return hud;
}

Screen_Tutorial& BuildTutorialScreen(const TutorialData& data, TutorialManager& manager) {
    ScreenCanvas canvas = MakeScreenCanvas("TutorialCanvas", 10);
    auto& screen = AddScreen<Screen_Tutorial>(canvas, "Screen_Tutorial");
    RectTransform& root = RectOf(screen);

    engine::Image& box = AddPanel(root, "TutorialTextBox",
                                  Place::At(anchor::kCentre, {920.f, 280.f}, {0.f, 320.f}),
                                  sprite::kPopupFrame);
    box.SetRaycastTarget(false);
    engine::Label& text = AddLabel(*box.rectTransform(), "lbl_tutorial",
                                   Place::Fill(kMargin, 36.f, kMargin, 36.f), text::Body());
    box.gameObject().SetActive(false);
    screen.tutorialTextBoxTransform = *box.rectTransform();
    screen.tutorialText = text;

    // Tap prompts over the middle of each half of the screen.
    const auto prompt = [&](const char* name, float x) -> engine::ParticleSystem& {
        RectTransform& rt = AddGroup(root, name, Place::At({x, 0.35f}, {200.f, 200.f}));
        auto& ps = rt.gameObject().AddComponent<engine::ParticleSystem>();
        ps.playOnAwake = false;
        ps.loop = true;
        ps.duration = 1.f;
        ps.startLifetime = 0.6f;
        ps.startSpeed = 0.f;
        ps.startSize = 120.f;
        return ps;
    };
    screen.tapScreenPrompt_L = prompt("TapPrompt_L", 0.25f);
    screen.tapScreenPrompt_R = prompt("TapPrompt_R", 0.75f);

    manager.tutorialInfo.clear();
    for (const TutorialData::Step& step : data.steps) {
        TutorialInfo info;
        info.name = step.name;
        info.tutorialMessage = step.tutorialMessage;
        info.displayTime = step.displayTime;
        if (step.displayPosition) {
            RectTransform& marker = RectTransform::Create("TutorialPos_" + step.name, root);
            marker.Place({0.f, 0.f}, {0.f, 0.f}, *step.displayPosition);
            info.displayPosition = marker.transform();
        }
        manager.tutorialInfo.push_back(std::move(info));
    }
    return screen;
}

void BuildStepMachine(TutorialManager& manager) {
    engine::GameObject& steps = engine::GameObject::Create("TutorialSteps", &manager.transform());
    auto& animator = steps.AddComponent<engine::Animator>();
    animator.AddState("Tutorial_Start").AddBehaviour(std::make_unique<Tutorial_Start>());
    animator.AddState("Tutorial_MoveLeft").AddBehaviour(std::make_unique<Tutorial_MoveLeft>());
    animator.AddState("Tutorial_MoveRight").AddBehaviour(std::make_unique<Tutorial_MoveRight>());
    animator.AddState("Tutorial_Roll").AddBehaviour(std::make_unique<Tutorial_Roll>());
    animator.AddState("Tutorial_NearMiss").AddBehaviour(std::make_unique<Tutorial_NearMiss>());
    animator.AddState("Tutorial_Collect").AddBehaviour(std::make_unique<Tutorial_Collect>());
    animator.AddState("Tutorial_Score").AddBehaviour(std::make_unique<Tutorial_Score>());
    animator.AddState("Tutorial_BurnOut").AddBehaviour(std::make_unique<Tutorial_BurnOut>());
    animator.AddState("Tutorial_Completed").AddBehaviour(std::make_unique<Tutorial_Completed>());
    static constexpr const char* kOrder[] = {
        "Tutorial_Start", "Tutorial_MoveLeft", "Tutorial_MoveRight",
        "Tutorial_Roll",  "Tutorial_NearMiss", "Tutorial_Collect",
        "Tutorial_Score", "Tutorial_BurnOut",  "Tutorial_Completed"};
    for (size_t i = 0; i + 1 < std::size(kOrder); ++i)
        animator.AddTransition(kOrder[i], kOrder[i + 1], {engine::Condition::Trigger("Next")});
    animator.SetDefaultState("Tutorial_Start");
    // The controller switches the machine on when the tutorial is to run.
    animator.SetEnabled(false);
    manager.animator = animator;
}

void Register(ScreenManager& sm, BaseUIScreen& screen) {
    const bool known = std::any_of(sm.uiScreens.begin(), sm.uiScreens.end(),
                                   [&](const auto& s) { return s.get() == &screen; });
    if (!known) sm.uiScreens.emplace_back(screen);
}

}  // namespace

bool BuildHudAndTutorial() {
    return BuildHudAndTutorial(TutorialData::DefaultFolder());
}

bool BuildHudAndTutorial(const std::filesystem::path& dataFolder) {
    std::string error;
    const std::optional<TutorialData> data = TutorialData::Load(dataFolder, error);
    if (!data) {
        engine::log::Error(error);
        return false;
    }

    // The HUD wakes here, before anything publishes "updateBurnOut", so it hears the tutorial's
    // first publication even when the tutorial controller starts before the HUD is opened.
    Screen_Gameplay& hud = BuildHud();

    engine::GameObject& managerObject = engine::GameObject::Create("TutorialManager");
    auto& manager = managerObject.AddComponent<TutorialManager>();
    Screen_Tutorial& tutorialScreen = BuildTutorialScreen(*data, manager);
    BuildStepMachine(manager);
    if (auto* collectibles = engine::FindObjectOfType<Grid_Collectibles>(true))
        manager.spawnCollectible = collectibles->gameObject();
    if (auto* pattern = engine::FindObjectOfType<Grid_ObstaclesPattern>(true)) {
        // The obstacle layers share one parent object; switching it switches them all.
        engine::Transform* parent = pattern->transform().parent();
        manager.spawnObstacle = parent ? parent->gameObject() : pattern->gameObject();
    }

    ScreenManager* sm = engine::FindObjectOfType<ScreenManager>(true);
    if (!sm) sm = &engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
    Register(*sm, hud);
    Register(*sm, tutorialScreen);
    // The manager hid its screens when it woke; these came later, so hide them the same way.
    hud.Deactivate();
    tutorialScreen.Deactivate();

    SceneWrapper* wrapper = engine::FindObjectOfType<SceneWrapper>(true);
    if (!wrapper)
        wrapper = &engine::GameObject::Create("SceneWrapper").AddComponent<SceneWrapper>();
    const bool listed =
        std::any_of(wrapper->screensToActivate.begin(), wrapper->screensToActivate.end(),
                    [&](const auto& s) { return s.get() == &hud; });
    if (!listed) wrapper->screensToActivate.emplace_back(hud);
    return true;
}

}  // namespace game::content
