#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include <ostream>
#include <string>

#include "engine/headless/Harness.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

struct ScalerCase {
    int width, height;
    float match;
    CanvasScaler::ScreenMatchMode mode;
    float expected;
};

void PrintTo(const ScalerCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " match " << c.match;
}

class CanvasScalerFactor : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerFactor, FollowsTheScreenAgainstTheReferenceResolution) {
    const auto& c = GetParam();
    CanvasScaler scaler;
    scaler.matchWidthOrHeight = c.match;
    scaler.screenMatchMode = c.mode;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.width, c.height), c.expected, 1e-4f)
        << c.width << "x" << c.height << " match " << c.match;
}

using Mode = CanvasScaler::ScreenMatchMode;
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasScalerFactor,
    ::testing::Values(
        ScalerCase{1080, 1920, 0.f, Mode::MatchWidthOrHeight, 1.f},  // the reference phone
        ScalerCase{720, 1280, 0.f, Mode::MatchWidthOrHeight, 2.f / 3.f},
        ScalerCase{1440, 2560, 1.f, Mode::MatchWidthOrHeight, 4.f / 3.f},
        ScalerCase{1080, 2400, 0.f, Mode::MatchWidthOrHeight, 1.f},    // tall phone, width
        ScalerCase{1080, 2400, 1.f, Mode::MatchWidthOrHeight, 1.25f},  // tall phone, height
        ScalerCase{1600, 2560, 0.5f, Mode::MatchWidthOrHeight,
                   1.4054567f},  // tablet: sqrt(1600/1080 * 2560/1920)
        ScalerCase{2160, 1920, 0.5f, Mode::MatchWidthOrHeight, 1.4142136f},  // sqrt(2 * 1)
        ScalerCase{1080, 2400, 0.f, Mode::Expand, 1.f},
        ScalerCase{1080, 2400, 0.f, Mode::Shrink, 1.25f},
        ScalerCase{1080, 1920, 3.f, Mode::MatchWidthOrHeight, 1.f},  // match clamped to 1
        ScalerCase{0, 1920, 0.f, Mode::MatchWidthOrHeight, 1.f}));   // no screen yet

TEST(CanvasScalerTest, ConstantPixelSizeUsesItsOwnFactor) {
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2.f;
    EXPECT_EQ(scaler.ScaleFactorFor(720, 1280), 2.f);
}

class CanvasLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Set(1080, 1920); }
    void TearDown() override { Screen::Set(1080, 1920); }
    engine::testing::Harness h;
};

TEST_F(CanvasLayoutTest, ScaledCanvasMapsReferenceLayoutOntoTheScreen) {
    RectTransform* button = nullptr;
    h.BuildScene([&] {
        auto& canvas = MakeCanvas();
        canvas.gameObject().AddComponent<CanvasScaler>();  // 1080 x 1920, match width
        // A 200 x 100 button 40 units from the bottom-right corner of the reference layout.
        button = &RectTransform::Create("Btn", canvas);
        button->Place({1.f, 0.f}, {200.f, 100.f}, {-40.f, 40.f});
    });
    EXPECT_TRUE(RectNear(button->ScreenRect(), Rect(840, 40, 200, 100)));

    Screen::Set(720, 1280);  // two thirds of the reference: everything shrinks with it
    Rect r = button->ScreenRect();
    EXPECT_NEAR(r.x, 560.f, 1e-3f);
    EXPECT_NEAR(r.y, 26.6667f, 1e-3f);
    EXPECT_NEAR(r.width, 133.333f, 1e-3f);
    EXPECT_NEAR(r.height, 66.6667f, 1e-3f);
}

struct AnchorCase {
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // in a 1000 x 500 parent whose lower-left corner is at (0, 0)
};

void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.expected;
}

class RectTransformAnchors : public ::testing::TestWithParam<AnchorCase> {
protected:
    void SetUp() override { Screen::Set(1080, 1920); }
    engine::testing::Harness h;
};

TEST_P(RectTransformAnchors, PlaceTheRectangleInsideItsParent) {
    const auto& c = GetParam();
    RectTransform* child = nullptr;
    h.BuildScene([&] {
        auto& canvas = MakeCanvas();
        auto& parent = MakeRect(canvas, "Parent", 0, 0, 1000, 500);
        child = &RectTransform::Create("Child", parent);
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
    });
    EXPECT_TRUE(RectNear(child->ScreenRect(), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RectTransformAnchors,
    ::testing::Values(
        // Centred, fixed size.
        AnchorCase{{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {450, 225, 100, 50}},
        // Stretched over the parent with a 10-unit margin.
        AnchorCase{{0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {10, 10, 980, 480}},
        // Top-left corner, pivot top-left, moved right and down.
        AnchorCase{{0, 1}, {0, 1}, {0, 1}, {100, 50}, {30, -20}, {30, 430, 100, 50}},
        // Stretched across the top, 80 high.
        AnchorCase{{0, 1}, {1, 1}, {.5f, 1}, {0, 80}, {0, 0}, {0, 420, 1000, 80}},
        // Right half.
        AnchorCase{{.5f, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {500, 0, 500, 500}}));

TEST_F(CanvasLayoutTest, ScaleAndMovesOfTheTransformMoveTheDrawnRectangle) {
    RectTransform* ring = nullptr;
    h.BuildScene([&] {
        auto& canvas = MakeCanvas();
        ring = &RectTransform::Create("Ring", canvas);
        ring->Place({.5f, .5f}, {100, 100});
    });
    EXPECT_TRUE(RectNear(ring->ScreenRect(), Rect(490, 910, 100, 100)));
    // A pulse scales the transform about the pivot.
    ring->transform().SetLocalScale({2.f, 2.f, 1.f});
    EXPECT_TRUE(RectNear(ring->ScreenRect(), Rect(440, 860, 200, 200)));
    ring->transform().SetLocalScale({1.f, 1.f, 1.f});
    // An indicator placed in screen pixels through its transform stays there.
    ring->transform().SetPosition({100.f, 200.f, 0.f});
    EXPECT_TRUE(RectNear(ring->ScreenRect(), Rect(50, 150, 100, 100)));
    EXPECT_EQ(ring->anchoredPosition(), glm::vec2(-440.f, -760.f));
}

TEST_F(CanvasLayoutTest, WidgetTransformsAreCurrentAfterEachFrame) {
    RectTransform* marker = nullptr;
    h.BuildScene([&] {
        auto& canvas = MakeCanvas();
        marker = &RectTransform::Create("displayPosition", canvas);
        marker->Place({0.f, 1.f}, {10, 10}, {200, -300});
    });
    h.Step();
    // Read straight from the Transform, as code that only knows a transform does.
    EXPECT_EQ(marker->transform().position(), glm::vec3(200.f, 1620.f, 0.f));
    Screen::Set(720, 1280);
    h.Step();
    EXPECT_EQ(marker->transform().position(), glm::vec3(200.f, 980.f, 0.f));
}

TEST_F(CanvasLayoutTest, TurnedWidgetsAreHitOnlyInsideTheirTurnedRectangle) {
    RectTransform* arrow = nullptr;
    h.BuildScene([&] {
        auto& canvas = MakeCanvas();
        arrow = &RectTransform::Create("Arrow", canvas);
        arrow->Place({.5f, .5f}, {400, 20});
    });
    arrow->transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    EXPECT_TRUE(arrow->ContainsScreenPoint({540.f, 960.f + 150.f}));
    EXPECT_FALSE(arrow->ContainsScreenPoint({540.f + 150.f, 960.f}));
    Rect bounds = arrow->ScreenRect();
    EXPECT_NEAR(bounds.width, 20.f, 1e-3f);
    EXPECT_NEAR(bounds.height, 400.f, 1e-3f);
}

TEST_F(CanvasLayoutTest, SafeAreaPanelFollowsTheScreensSafeArea) {
    RectTransform* panel = nullptr;
    RectTransform* topBar = nullptr;
    h.BuildScene([&] {
        auto& canvas = MakeCanvas();
        panel = &RectTransform::Create("SafeArea", canvas);
        panel->gameObject().AddComponent<SafeArea>();
        topBar = &RectTransform::Create("TopBar", *panel);
        topBar->SetAnchors({0, 1}, {1, 1});
        topBar->SetPivot({.5f, 1});
        topBar->SetSizeDelta({0, 100});
    });
    EXPECT_TRUE(RectNear(panel->ScreenRect(), Rect(0, 0, 1080, 1920)));
    // A notch of 90 pixels at the top and a 40-pixel gesture bar at the bottom.
    Screen::safeArea = {0.f, 40.f, 1080.f, 1790.f};
    EXPECT_TRUE(RectNear(panel->ScreenRect(), Rect(0, 40, 1080, 1790)));
    EXPECT_TRUE(RectNear(topBar->ScreenRect(), Rect(0, 1730, 1080, 100)));
}

TEST_F(CanvasLayoutTest, VerticalLayoutStacksActiveRowsFromTheTopAndFitsItsHeight) {
    RectTransform* content = nullptr;
    RectTransform* rows[3] = {};
    h.BuildScene([&] {
        auto& canvas = MakeCanvas();
        content = &RectTransform::Create("Content", canvas);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({.5f, 1});
        content->SetSizeDelta({0, 0});
        auto& layout = content->gameObject().AddComponent<VerticalLayoutGroup>();
        layout.spacing = 10;
        layout.paddingTop = 20;
        layout.paddingLeft = 30;
        layout.paddingRight = 50;
        for (int i = 0; i < 3; ++i) {
            rows[i] = &RectTransform::Create("Row" + std::to_string(i), *content);
            rows[i]->SetSizeDelta({0, 100.f + 50.f * i});
        }
    });
    EXPECT_TRUE(RectNear(rows[0]->ScreenRect(), Rect(30, 1920 - 20 - 100, 1000, 100)));
    EXPECT_TRUE(RectNear(rows[1]->ScreenRect(), Rect(30, 1920 - 130 - 150, 1000, 150)));
    EXPECT_TRUE(RectNear(rows[2]->ScreenRect(), Rect(30, 1920 - 290 - 200, 1000, 200)));
    EXPECT_EQ(content->rect().height, 20 + 100 + 150 + 200 + 2 * 10);

    rows[1]->gameObject().SetActive(false);  // takes no place
    EXPECT_TRUE(RectNear(rows[2]->ScreenRect(), Rect(30, 1920 - 130 - 200, 1000, 200)));
    EXPECT_EQ(content->rect().height, 20 + 100 + 200 + 10);
}

TEST_F(CanvasLayoutTest, HorizontalLayoutLinesUpIconsFromTheLeft) {
    RectTransform* row = nullptr;
    std::vector<RectTransform*> hearts;
    h.BuildScene([&] {
        auto& canvas = MakeCanvas();
        row = &MakeRect(canvas, "heartContainer", 100, 1700, 0, 80);
        auto& layout = row->gameObject().AddComponent<HorizontalLayoutGroup>();
        layout.spacing = 20;
        layout.paddingLeft = 10;
        for (int i = 0; i < 3; ++i) {
            hearts.push_back(&RectTransform::Create("Heart", *row));
            hearts.back()->SetSizeDelta({60, 0});
        }
    });
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(RectNear(hearts[i]->ScreenRect(), Rect(110 + 80.f * i, 1700, 60, 80))) << i;
    EXPECT_FLOAT_EQ(row->rect().width, 10 + 3 * 60 + 2 * 20);
}

TEST_F(CanvasLayoutTest, GridLayoutFillsRowsFromTheTopLeft) {
    RectTransform* grid = nullptr;
    std::vector<RectTransform*> slots;
    h.BuildScene([&] {
        auto& canvas = MakeCanvas();
        grid = &RectTransform::Create("tra_AvatarParent", canvas);
        grid->SetAnchors({0, 1}, {0, 1});
        grid->SetPivot({0, 1});
        grid->SetSizeDelta({650, 0});  // room for 3 columns of 200 with 20 between
        auto& layout = grid->gameObject().AddComponent<GridLayoutGroup>();
        layout.cellSize = {200, 150};
        layout.spacing = {20, 10};
        for (int i = 0; i < 5; ++i) slots.push_back(&RectTransform::Create("Slot", *grid));
    });
    EXPECT_TRUE(RectNear(slots[0]->ScreenRect(), Rect(0, 1920 - 150, 200, 150)));
    EXPECT_TRUE(RectNear(slots[2]->ScreenRect(), Rect(440, 1920 - 150, 200, 150)));
    EXPECT_TRUE(RectNear(slots[3]->ScreenRect(), Rect(0, 1920 - 310, 200, 150)));
    EXPECT_FLOAT_EQ(grid->rect().height, 2 * 150 + 10);
}

struct FillCase {
    const char* name;
    float set;
    float expected;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageFillAmount : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillAmount, IsClampedToZeroOne) {
    Image ring;
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.SetFillAmount(GetParam().set);
    EXPECT_EQ(ring.fillAmount(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ImageFillAmount,
                         ::testing::Values(FillCase{"Quarter", 0.25f, 0.25f},
                                           FillCase{"Zero", 0.f, 0.f}, FillCase{"One", 1.f, 1.f},
                                           FillCase{"AboveOne", 1.5f, 1.f},
                                           FillCase{"Negative", -0.2f, 0.f},
                                           FillCase{"NotANumber", NAN, 0.f},
                                           FillCase{"Infinite", INFINITY, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
