// Every screen of every scene, opened alone, on windows of several shapes, filled with the
// longest values it can be given: each visible widget lies inside the canvas and the safe area,
// each text fits its rectangle (after shrink-to-fit), no two texts overlap unless one holds the
// other, and every image names a sprite that has a file.
//
// A new screen is covered as soon as its scene registers it with the scene's ScreenManager. Give
// its value labels their longest values in LongValues() below.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/hud/TutorialData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/headless/Harness.h"
#include "engine/headless/UiDriver.h"
#include "engine/input/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "foundation/BaseUIScreen.h"
#include "foundation/ScreenManager.h"
#include "gameplay/hud/Screen_Gameplay.h"
#include "gameplay/tutorial/Screen_Tutorial.h"

namespace game {
namespace {

using engine::Rect;

struct Window {
    const char* name;
    int width, height;
    /// Safe area as insets from the bottom and the top (a notch, a home bar).
    float bottomInset, topInset;
};

void PrintTo(const Window& w, std::ostream* os) {
    *os << w.name << " " << w.width << "x" << w.height;
}

// A score of nine digits, a name of 20 characters.
constexpr const char* kScore = "999999999";
constexpr const char* kName = "WWWWWWWWWWWWWWWWWWWW";

/// The longest values each screen shows, put in the way the game puts them: through the
/// screen's own setters where it has them. Screens not listed are checked as they open.
/// Several variants of one screen (the tutorial's messages) are each checked in turn.
std::vector<std::function<void()>> LongValues(BaseUIScreen& screen) {
    std::vector<std::function<void()>> variants;
    const std::string type = screen.TypeName();
    if (auto* hud = dynamic_cast<Screen_Gameplay*>(&screen)) {
        engine::Ref<Screen_Gameplay> ref(hud);
        for (float heat : {0.f, 37.5f, 100.f}) {
            variants.push_back([ref, heat] {
                ref->SetText_Score(9999999.f);
                ref->SetText_ScoreMultiplier(7);
                ref->SetText_ScoreMultiplierTimer(2.f);
                ref->SetText_Heat(heat);
                ref->UpdateHeartsUI(5);
            });
        }
    } else if (auto* tutorial = dynamic_cast<Screen_Tutorial*>(&screen)) {
        std::string error;
        const auto data = content::TutorialData::Load(error);
        EXPECT_TRUE(data) << error;
        if (!data) return variants;
        engine::Ref<Screen_Tutorial> ref(tutorial);
        for (const auto& step : data->steps) {
            if (!step.tutorialMessage) continue;
            variants.push_back([ref, message = *step.tutorialMessage] {
                ref->SetText_Tutorial(message);
            });
        }
    } else if (type == "Screen_GameOver") {
        variants.push_back([] {
            engine::testing::UiDriver ui;
            for (const char* label : {"lbl_currentscore", "lbl_PlayerHighScore"})
                if (auto* l = ui.FindWidget<engine::Label>(label)) l->SetText(kScore);
            if (auto* l = ui.FindWidget<engine::Label>("lbl_PlayerDistance"))
                l->SetText("2147483.6km");
            if (auto* l = ui.FindWidget<engine::Label>("lbl_SaveStatus"))
                l->SetText("Not saved yet - will retry");
        });
    }
    // Names and scores wherever a screen shows one.
    variants.push_back([&screen] {
        for (engine::Label* l : screen.gameObject().GetComponentsInChildren<engine::Label>(true)) {
            const std::string& n = l->gameObject().name();
            if (n.find("Name") != std::string::npos && n.rfind("lbl_", 0) == 0) l->SetText(kName);
        }
    });
    return variants;
}

std::string Describe(const engine::GameObject& go) {
    return engine::testing::UiDriver::PathOf(go);
}

bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

/// The faults of the screen as it is now, one line each.
std::vector<std::string> Check(BaseUIScreen& screen) {
    std::vector<std::string> faults;
    engine::RectTransform* screenRect = screen.GetComponent<engine::RectTransform>();
    if (!screenRect || !screenRect->rootCanvas()) return {"the screen is not on a canvas"};
    const Rect canvas = screenRect->rootCanvas()->rectTransform()->ScreenRect();
    const Rect safe{engine::Screen::safeArea.x, engine::Screen::safeArea.y,
                    engine::Screen::safeArea.width, engine::Screen::safeArea.height};
    const auto& sprites = engine::SpriteLibrary::Instance();

    struct Text {
        const engine::Label* label;
        Rect rect;
    };
    std::vector<Text> texts;
    for (engine::Graphic* g : engine::Canvas::GraphicsInDrawOrder()) {
        if (!g->transform().IsChildOf(screen.transform())) continue;
        engine::RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const Rect r = rt->ScreenRect();
        if (!(r.width > 0.f) || !(r.height > 0.f)) continue;
        const std::string who = Describe(g->gameObject());
        if (!Inside(r, canvas)) faults.push_back(who + " leaves the canvas");
        // A backdrop that covers the whole safe area may reach under the notch.
        if (!Inside(r, safe) && !Inside(safe, r)) faults.push_back(who + " leaves the safe area");
        if (auto* image = dynamic_cast<engine::Image*>(g)) {
            if (!image->hasSprite())
                faults.push_back(who + " names no sprite");
            else if (!sprites.Contains(image->sprite()))
                faults.push_back(who + " names the missing sprite \"" + image->sprite() + "\"");
        } else if (auto* label = dynamic_cast<engine::Label*>(g)) {
            if (label->VisibleText().empty()) continue;
            engine::TextLayoutResult layout;
            engine::TextLayout::Layout(*label, rt->rect().size(), 1.f, layout);
            if (!layout.fits) {
                std::ostringstream out;
                out << who << " text \"" << label->VisibleText() << "\" needs " << layout.extent.x
                    << " x " << layout.extent.y << " at size " << layout.fontSize << ", has "
                    << rt->rect().width << " x " << rt->rect().height;
                faults.push_back(out.str());
            }
            texts.push_back({label, r});
        }
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Rect &a = texts[i].rect, &b = texts[j].rect;
            if (Overlap(a, b) && !Inside(a, b) && !Inside(b, a))
                faults.push_back(Describe(texts[i].label->gameObject()) + " overlaps " +
                                 Describe(texts[j].label->gameObject()));
        }
    return faults;
}

class ScreenLayoutTest : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        const Window& w = GetParam();
        engine::Screen::Set(w.width, w.height);
        engine::Screen::safeArea = {0.f, w.bottomInset, static_cast<float>(w.width),
                                    static_cast<float>(w.height) - w.bottomInset - w.topInset};
        std::string error;
        ASSERT_TRUE(engine::SpriteLibrary::Instance().LoadDefault(error)) << error;
        h.SetScenes(content::Scenes::BuildList());
    }
    void TearDown() override { engine::Screen::Set(1080, 1920); }

    engine::testing::Harness h;
};

TEST_P(ScreenLayoutTest, EveryScreenFitsWithItsLongestValues) {
    int screensChecked = 0;
    std::vector<std::string> checked;
    for (const engine::SceneInfo& scene : content::Scenes::BuildList()) {
        SCOPED_TRACE(scene.name);
        h.LoadScene(scene.buildIndex);
        EXPECT_TRUE(content::Scenes::CheckSprites(scene.name));
        ScreenManager* sm = engine::FindObjectOfType<ScreenManager>(true);
        if (!sm) continue;
        std::vector<engine::Ref<BaseUIScreen>> screens = sm->uiScreens;
        for (const auto& ref : screens) {
            if (!ref) continue;
            BaseUIScreen& screen = *ref;
            SCOPED_TRACE(screen.TypeName());
            sm->DeactivateAllScreens();
            screen.Activate();
            ++screensChecked;
            checked.push_back(screen.TypeName());
            for (const auto& fill : LongValues(screen)) {
                fill();
                for (const std::string& fault : Check(screen)) ADD_FAILURE() << fault;
            }
        }
    }
    // The HUD, the tutorial prompt and the game-over screen at least.
    EXPECT_GE(screensChecked, 3);
    const auto has = [&](const char* type) {
        return std::find(checked.begin(), checked.end(), type) != checked.end();
    };
    EXPECT_TRUE(has("Screen_Gameplay") && has("Screen_Tutorial") && has("Screen_GameOver"))
        << ::testing::PrintToString(checked);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenLayoutTest,
    ::testing::Values(Window{"Reference1080x1920", 1080, 1920, 0.f, 0.f},
                      Window{"Desktop540x960", 540, 960, 0.f, 0.f},
                      Window{"TallPhoneWithNotch", 1080, 2400, 60.f, 110.f},
                      Window{"Tablet1536x2048", 1536, 2048, 0.f, 0.f}),
    [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

TEST(ScreenLayoutCheckTest, CatchesTextThatDoesNotFitAndLabelsThatOverlap) {
    // The fault the HUD had: a heat text beside the bar running into the score.
    engine::testing::Harness h;
    BaseUIScreen* screen = nullptr;
    h.BuildScene([&] {
        engine::RectTransform& canvas = engine::RectTransform::Create("Canvas");
        canvas.gameObject().AddComponent<engine::Canvas>();
        engine::RectTransform& root = engine::RectTransform::Create("Screen", canvas);
        root.StretchToParent();
        screen = &root.gameObject().AddComponent<BaseUIScreen>();
        const auto label = [&](const char* name, glm::vec2 pos, glm::vec2 size,
                               const char* text) {
            engine::RectTransform& rt = engine::RectTransform::Create(name, root);
            rt.Place({0.f, 1.f}, size, pos);
            auto& l = rt.gameObject().AddComponent<engine::Label>();
            l.SetFontSize(44.f);
            l.wordWrap = false;
            l.SetText(text);
        };
        label("lbl_score", {220.f, -48.f}, {640.f, 120.f}, "9999999");
        label("lbl_heat", {424.f, -40.f}, {220.f, 60.f}, "100.00% and more");
    });
    const std::vector<std::string> faults = Check(*screen);
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("Canvas/Screen/lbl_heat text \"100.00% and more\" needs"),
              std::string::npos)
        << faults[0];
    EXPECT_NE(faults[1].find("lbl_score overlaps Canvas/Screen/lbl_heat"), std::string::npos)
        << faults[1];
}

}  // namespace
}  // namespace game
