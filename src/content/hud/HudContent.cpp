#include "content/hud/HudContent.h"

#include <algorithm>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "content/hud/TutorialData.h"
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

// Layout of the 1080 x 1920 reference canvas (canvas units; y up from the bottom edge).
constexpr vec2 kReference{1080.f, 1920.f};
constexpr vec2 kTopLeft{0.f, 1.f};
constexpr vec2 kTopRight{1.f, 1.f};
constexpr vec2 kTopCentre{0.5f, 1.f};
constexpr float kMargin = 48.f;

const engine::Color kPanel{0.05f, 0.07f, 0.12f, 0.75f};
const engine::Color kAccent{0.35f, 0.85f, 1.f, 1.f};
const engine::Color kWarning{1.f, 0.15f, 0.1f, 0.f};

RectTransform& RootCanvas(const char* name, int sortingOrder) {
    RectTransform& root = RectTransform::Create(name);
    auto& canvas = root.gameObject().AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    auto& scaler = root.gameObject().AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kReference;
    scaler.matchWidthOrHeight = 0.5f;
    return root;
}

engine::Label& MakeLabel(const char* name, RectTransform& parent, vec2 anchor, vec2 size, vec2 pos,
                         float fontSize, engine::TextAlignment alignment) {
    RectTransform& rt = RectTransform::Create(name, parent);
    rt.Place(anchor, size, pos);
    auto& label = rt.gameObject().AddComponent<engine::Label>();
    label.SetFontSize(fontSize);
    label.alignment = alignment;
    label.SetRichText(false);
    return label;
}

engine::Image& MakeImage(const char* name, RectTransform& parent, const engine::Color& color) {
    RectTransform& rt = RectTransform::Create(name, parent);
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

engine::Prefab HeartTemplate() {
    engine::Prefab prefab;
    prefab.name = "PlayerUIHeart";
    prefab.build = [](engine::GameObject& root) {
        auto& rt = root.AddComponent<RectTransform>();
        rt.SetSizeDelta({72.f, 72.f});
        auto& outline = root.AddComponent<engine::Image>();
        outline.SetColor({0.3f, 0.1f, 0.12f, 0.8f});
        outline.SetRaycastTarget(false);
        auto& heart = root.AddComponent<PlayerUIHeart>();
        engine::Image& filled = MakeImage("img_filledHeart", rt, {1.f, 0.2f, 0.3f, 1.f});
        filled.rectTransform()->StretchToParent();
        heart.filledHeart = filled;
    };
    return prefab;
}

Screen_Gameplay& BuildHud() {
    RectTransform& canvas = RootCanvas("HUDCanvas", 0);
    RectTransform& screenRect = RectTransform::Create("Screen_Gameplay", canvas);
    screenRect.StretchToParent();
    auto& hud = screenRect.gameObject().AddComponent<Screen_Gameplay>();

    // Lane-limit warnings: full-height strips at both sides, transparent until the ship nears
    // the limit. Made first so everything else draws over them.
    engine::Image& left = MakeImage("img_leftLimiter", screenRect, kWarning);
    left.rectTransform()->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    left.rectTransform()->SetPivot({0.f, 0.5f});
    left.rectTransform()->SetSizeDelta({140.f, 0.f});
    engine::Image& right = MakeImage("img_rightLimiter", screenRect, kWarning);
    right.rectTransform()->SetAnchors({1.f, 0.f}, {1.f, 1.f});
    right.rectTransform()->SetPivot({1.f, 0.5f});
    right.rectTransform()->SetSizeDelta({140.f, 0.f});
    hud.leftLimiter = left;
    hud.rightLimiter = right;

    // Score across the top centre, the multiplier ring below it with its "x3" inside.
    hud.scoretext = MakeLabel("lbl_score", screenRect, kTopCentre, {640.f, 120.f}, {0.f, -kMargin},
                              96.f, engine::TextAlignment::Center);
    engine::Image& ring = MakeImage("img_scoreMultiplierTimer", screenRect, kAccent);
    ring.rectTransform()->Place(kTopCentre, {170.f, 170.f}, {0.f, -190.f});
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.gameObject().SetActive(false);
    hud.scoreMultiplierTimerRadial = ring;
    hud.scoreMultipliertext =
        MakeLabel("lbl_scoreMultiplier", screenRect, kTopCentre, {170.f, 170.f}, {0.f, -190.f},
                  64.f, engine::TextAlignment::Center);

    // Heat bar and its percentage at the top left, the hearts row under them.
    RectTransform& barRect = RectTransform::Create("HeatBar", screenRect);
    barRect.Place(kTopLeft, {360.f, 44.f}, {kMargin, -kMargin});
    auto& bar = barRect.gameObject().AddComponent<engine::Slider>();
    bar.SetInteractable(false);
    auto& barBack = barRect.gameObject().AddComponent<engine::Image>();
    barBack.SetColor(kPanel);
    barBack.SetRaycastTarget(false);
    engine::Image& fill = MakeImage("HeatBarFill", barRect, {0.2f, 0.9f, 0.3f, 1.f});
    fill.rectTransform()->StretchToParent();
    bar.fillRect = *fill.rectTransform();
    bar.SetMaxValue(100.f);
    hud.heatBar = bar;
    hud.heatBarFill = fill;
    hud.heatGradient = engine::Gradient({{{0.2f, 0.9f, 0.3f, 1.f}, 0.f},
                                         {{1.f, 0.85f, 0.1f, 1.f}, 0.5f},
                                         {{1.f, 0.15f, 0.1f, 1.f}, 1.f}},
                                        {{1.f, 0.f}, {1.f, 1.f}});
    hud.heatText = MakeLabel("lbl_heat", screenRect, kTopLeft, {220.f, 60.f},
                             {kMargin + 376.f, -kMargin + 8.f}, 44.f, engine::TextAlignment::Left);

    RectTransform& hearts = RectTransform::Create("HeartContainer", screenRect);
    hearts.Place(kTopLeft, {0.f, 72.f}, {kMargin, -kMargin - 68.f});
    auto& row = hearts.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 12.f;
    hud.heartContainer = hearts;
    hud.heartPrefab = HeartTemplate();

    // Pause button at the top right.
    RectTransform& pauseRect = RectTransform::Create("btn_pause", screenRect);
    pauseRect.Place(kTopRight, {120.f, 120.f}, {-kMargin, -kMargin});
    auto& pauseImage = pauseRect.gameObject().AddComponent<engine::Image>();
    pauseImage.SetColor(kPanel);
    auto& pause = pauseRect.gameObject().AddComponent<engine::Button>();
    pause.targetGraphic = pauseImage;
    MakeLabel("lbl_pause", pauseRect, {0.5f, 0.5f}, {120.f, 120.f}, {0.f, 0.f}, 56.f,
              engine::TextAlignment::Center)
        .SetText("II");
    hud.backButton = pause;

    // The rival indicator: its arrow is placed in screen pixels, which is what world positions
    // under a root canvas are. It starts hidden and shows only for a rival off screen.
    RectTransform& indicatorRect = RectTransform::Create("AIShipIndicator", screenRect);
    indicatorRect.StretchToParent();
    auto& indicator = indicatorRect.gameObject().AddComponent<AIShipIndicator>();
    engine::Image& arrow = MakeImage("img_aiArrow", indicatorRect, {1.f, 0.45f, 0.1f, 1.f});
    arrow.rectTransform()->Place({0.5f, 0.5f}, {90.f, 60.f});
    arrow.gameObject().SetActive(false);
    indicator.arrowRect = *arrow.rectTransform();
    return hud;
}

Screen_Tutorial& BuildTutorialScreen(const TutorialData& data, TutorialManager& manager) {
    RectTransform& canvas = RootCanvas("TutorialCanvas", 10);
    RectTransform& screenRect = RectTransform::Create("Screen_Tutorial", canvas);
    screenRect.StretchToParent();
    auto& screen = screenRect.gameObject().AddComponent<Screen_Tutorial>();

    RectTransform& box = RectTransform::Create("TutorialTextBox", screenRect);
    box.Place({0.5f, 0.5f}, {920.f, 280.f}, {0.f, 320.f});
    auto& boxImage = box.gameObject().AddComponent<engine::Image>();
    boxImage.SetColor(kPanel);
    boxImage.SetRaycastTarget(false);
    engine::Label& text = MakeLabel("lbl_tutorial", box, {0.5f, 0.5f}, {860.f, 240.f}, {0.f, 0.f},
                                    48.f, engine::TextAlignment::Center);
    text.wordWrap = true;
    box.gameObject().SetActive(false);
    screen.tutorialTextBoxTransform = box;
    screen.tutorialText = text;

    // Tap prompts over the middle of each half of the screen.
    const auto prompt = [&](const char* name, float x) -> engine::ParticleSystem& {
        RectTransform& rt = RectTransform::Create(name, screenRect);
        rt.Place({x, 0.35f}, {200.f, 200.f});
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
            RectTransform& marker = RectTransform::Create("TutorialPos_" + step.name, screenRect);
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
