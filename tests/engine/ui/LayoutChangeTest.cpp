// A layout that was made once and then changed must end where a fresh layout of the changed
// widgets ends: rectangles are laid out again only when something they depend on changed, and
// each case below changes one such thing after a first layout.
//
// Two copies of the same widget tree hang under two root canvases. Copy A is laid out, changed,
// and laid out again; copy B gets the same change before its first layout. Every rectangle of A
// must then have B's size and Transform.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

/// One copy of the widget tree.
struct Tree {
    RectTransform* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    RectTransform* safe = nullptr;
    RectTransform* panel = nullptr;  // stretched inside the safe area, with a margin
    RectTransform* box = nullptr;    // anchored to the middle of the panel, pivot top-left
    RectTransform* inner = nullptr;  // stretched inside the box
    RectTransform* row = nullptr;    // a row of three cells that sizes itself to them
    HorizontalLayoutGroup* rowGroup = nullptr;
    std::vector<RectTransform*> cells;
    RectTransform* grid = nullptr;  // a two-column grid of three slots
    RectTransform* pinned = nullptr;
    RectTransform* other = nullptr;  // a second parent to move widgets to
};

Tree BuildTree(const std::string& name) {
    Tree t;
    t.canvas = &MakeCanvas(name);
    t.scaler = &t.canvas->gameObject().AddComponent<CanvasScaler>();
    t.scaler->referenceResolution = {1080.f, 1920.f};
    t.safe = &RectTransform::Create("safe", *t.canvas);
    t.safe->StretchToParent();
    t.safe->gameObject().AddComponent<SafeArea>();

    t.panel = &RectTransform::Create("panel", *t.safe);
    t.panel->StretchToParent();
    t.panel->SetSizeDelta({-40.f, -60.f});

    t.box = &RectTransform::Create("box", *t.panel);
    t.box->SetAnchors({0.25f, 0.25f}, {0.75f, 0.6f});
    t.box->SetPivot({0.f, 1.f});
    t.box->SetSizeDelta({10.f, 20.f});
    t.box->SetAnchoredPosition({5.f, 7.f});
    t.inner = &RectTransform::Create("inner", *t.box);
    t.inner->StretchToParent();
    t.inner->SetSizeDelta({-8.f, -8.f});

    t.row = &RectTransform::Create("row", *t.panel);
    t.row->Place({0.5f, 1.f}, {0.f, 60.f}, {0.f, -20.f});
    t.rowGroup = &t.row->gameObject().AddComponent<HorizontalLayoutGroup>();
    t.rowGroup->spacing = 4.f;
    t.rowGroup->paddingLeft = 6.f;
    for (float w : {30.f, 40.f, 50.f}) {
        auto& cell = RectTransform::Create("cell" + std::to_string(t.cells.size()), *t.row);
        cell.SetSizeDelta({w, 20.f});
        t.cells.push_back(&cell);
    }

    t.grid = &RectTransform::Create("grid", *t.panel);
    t.grid->Place({0.f, 0.f}, {260.f, 0.f}, {10.f, 10.f});
    auto& grid = t.grid->gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {120.f, 80.f};
    grid.spacing = {10.f, 10.f};
    for (int i = 0; i < 3; ++i) RectTransform::Create("slot" + std::to_string(i), *t.grid);

    t.pinned = &RectTransform::Create("pinned", *t.panel);
    t.pinned->Place({1.f, 0.f}, {100.f, 50.f}, {-12.f, 12.f});
    t.other = &RectTransform::Create("other", *t.safe);
    t.other->Place({0.f, 1.f}, {300.f, 200.f}, {50.f, -50.f});
    return t;
}

/// The part of the layout a renderer or a hit test reads, per rectangle, in hierarchy order.
struct Placed {
    std::string path;
    glm::vec3 localPosition;
    glm::vec3 localScale;
    glm::vec2 size;
};

/// Inactive objects are left out: they are neither drawn nor laid out by the frame.
void Collect(const Transform& t, const std::string& path, std::vector<Placed>& out) {
    if (!t.gameObject().activeInHierarchy()) return;
    if (auto* rt = t.gameObject().GetComponent<RectTransform>())
        out.push_back({path, t.localPosition(), t.localScale(), rt->rect().size()});
    for (const Transform* child : t.children())
        Collect(*child, path + "/" + child->gameObject().name(), out);
}

std::vector<Placed> Layout(const Tree& t) {
    std::vector<Placed> out;
    Collect(t.canvas->transform(), "", out);
    return out;
}

void ExpectSameLayout(const std::vector<Placed>& changed, const std::vector<Placed>& fresh) {
    ASSERT_EQ(changed.size(), fresh.size());
    auto near = [](glm::vec3 a, glm::vec3 b) {
        return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-3f)));
    };
    for (size_t i = 0; i < changed.size(); ++i) {
        const Placed& a = changed[i];
        const Placed& b = fresh[i];
        ASSERT_EQ(a.path, b.path);
        EXPECT_TRUE(near(a.localPosition, b.localPosition))
            << a.path << " at " << a.localPosition.x << ", " << a.localPosition.y << " instead of "
            << b.localPosition.x << ", " << b.localPosition.y;
        EXPECT_TRUE(near(a.localScale, b.localScale)) << a.path << " scale";
        EXPECT_TRUE(near(glm::vec3(a.size, 0.f), glm::vec3(b.size, 0.f)))
            << a.path << " is " << a.size.x << " x " << a.size.y << " instead of " << b.size.x
            << " x " << b.size.y;
    }
}

struct ChangeCase {
    ChangeCase(std::string n, std::function<void(Tree&)> b, std::function<void(Tree&)> c,
               std::function<void()> s = nullptr)
        : name(std::move(n)), before(std::move(b)), change(std::move(c)), screen(std::move(s)) {}

    std::string name;
    /// Applied to both copies before their first layout.
    std::function<void(Tree&)> before;
    /// Applied to A after its first layout, and to B before its first layout.
    std::function<void(Tree&)> change;
    /// A change of the screen, applied once, after A's first layout and before B is built.
    std::function<void()> screen;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class LayoutChange : public ::testing::TestWithParam<ChangeCase> {
protected:
    void SetUp() override { Screen::Set(1080, 1920); }
    void TearDown() override { Screen::Set(1080, 1920); }
    engine::testing::Harness h;
};

TEST_P(LayoutChange, EndsWhereAFreshLayoutOfTheChangedWidgetsEnds) {
    const ChangeCase& c = GetParam();
    Tree a;
    h.BuildScene([&] { a = BuildTree("A"); });
    if (c.before) c.before(a);
    Canvas::UpdateAllLayouts();
    const std::vector<Placed> first = Layout(a);

    if (c.screen) c.screen();
    if (c.change) c.change(a);
    Tree b = BuildTree("B");
    if (c.before) c.before(b);
    if (c.change) c.change(b);
    Canvas::UpdateAllLayouts();

    ExpectSameLayout(Layout(a), Layout(b));
    // The change must show, or the case proves nothing.
    bool moved = false;
    const std::vector<Placed> now = Layout(a);
    for (size_t i = 0; i < now.size() && i < first.size(); ++i)
        moved = moved || now[i].localPosition != first[i].localPosition ||
                now[i].localScale != first[i].localScale || now[i].size != first[i].size;
    EXPECT_TRUE(moved || now.size() != first.size()) << "the change moved nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayoutChange,
    ::testing::Values(
        ChangeCase{"SizeDeltaOfAParent", nullptr,
                   [](Tree& t) {
                       t.panel->SetSizeDelta({-100.f, -20.f});
                   }},
        ChangeCase{"Anchors", nullptr,
                   [](Tree& t) {
                       t.box->SetAnchors({0.1f, 0.2f}, {0.9f, 0.5f});
                   }},
        ChangeCase{"PivotOfAParent", nullptr,
                   [](Tree& t) {
                       t.box->SetPivot({1.f, 0.f});
                   }},
        ChangeCase{"AnchoredPosition", nullptr,
                   [](Tree& t) {
                       t.box->SetAnchoredPosition({-30.f, 44.f});
                   }},
        ChangeCase{"SizeWithCurrentAnchors", nullptr,
                   [](Tree& t) {
                       t.box->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 333.f);
                   }},
        ChangeCase{"ScreenSize", nullptr, nullptr, [] { Screen::Set(720, 1600); }},
        ChangeCase{"ScreenTallerAtTheSameScale", nullptr, nullptr, [] { Screen::Set(1080, 2400); }},
        ChangeCase{"SafeArea", nullptr, nullptr,
                   [] {
                       Screen::safeArea = {0.f, 90.f, 1080.f, 1750.f};
                   }},
        ChangeCase{"ScalerMatch", nullptr,
                   [](Tree& t) {
                       t.scaler->referenceResolution = {720.f, 1280.f};
                       t.scaler->matchWidthOrHeight = 1.f;
                   }},
        ChangeCase{
            "CanvasScaleFactor", [](Tree& t) { t.scaler->SetEnabled(false); },
            [](Tree& t) { t.canvas->gameObject().GetComponent<Canvas>()->SetScaleFactor(1.5f); }},
        ChangeCase{"ScalerDisabled",
                   [](Tree& t) {
                       t.scaler->referenceResolution = {540.f, 960.f};
                   },
                   [](Tree& t) { t.scaler->SetEnabled(false); }},
        ChangeCase{"ParentResizedWhileInactive",
                   [](Tree& t) { t.box->gameObject().SetActive(false); },
                   [](Tree& t) {
                       t.panel->SetSizeDelta({-300.f, -10.f});
                       t.box->gameObject().SetActive(true);
                   }},
        ChangeCase{"ParentResizedWhileAncestorInactive",
                   [](Tree& t) { t.panel->gameObject().SetActive(false); },
                   [](Tree& t) {
                       t.panel->SetSizeDelta({-300.f, -10.f});
                       t.panel->gameObject().SetActive(true);
                   }},
        ChangeCase{"ReparentedKeepingItsLocalPlacement", nullptr,
                   [](Tree& t) { t.box->transform().SetParent(&t.other->transform(), false); }},
        ChangeCase{"LayoutGroupChildAdded", nullptr,
                   [](Tree& t) {
                       RectTransform::Create("cell3", *t.row).SetSizeDelta({25.f, 20.f});
                   }},
        ChangeCase{"LayoutGroupChildResized", nullptr,
                   [](Tree& t) {
                       t.cells[0]->SetSizeDelta({90.f, 20.f});
                   }},
        ChangeCase{"LayoutGroupChildDeactivated", nullptr,
                   [](Tree& t) { t.cells[1]->gameObject().SetActive(false); }},
        ChangeCase{"LayoutGroupChildrenReordered", nullptr,
                   [](Tree& t) { t.cells[2]->transform().SetAsFirstSibling(); }},
        ChangeCase{"LayoutGroupSpacing", nullptr, [](Tree& t) { t.rowGroup->spacing = 20.f; }},
        ChangeCase{"LayoutGroupPadding", nullptr, [](Tree& t) { t.rowGroup->paddingLeft = 30.f; }},
        ChangeCase{"GridSlotAdded", nullptr,
                   [](Tree& t) { RectTransform::Create("slot3", *t.grid); }},
        ChangeCase{"LayoutGroupEnabled", [](Tree& t) { t.rowGroup->SetEnabled(false); },
                   [](Tree& t) { t.rowGroup->SetEnabled(true); }},
        ChangeCase{
            "SafeAreaPanelEnabled",
            [](Tree& t) {
                Screen::safeArea = {0.f, 90.f, 1080.f, 1750.f};
                t.safe->gameObject().GetComponent<SafeArea>()->SetEnabled(false);
            },
            [](Tree& t) { t.safe->gameObject().GetComponent<SafeArea>()->SetEnabled(true); }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

class LayoutChangeTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Set(1080, 1920); }
    engine::testing::Harness h;
};

TEST_F(LayoutChangeTest, ADirectMoveOfTheTransformIsKeptThroughALaterResize) {
    Tree t;
    h.BuildScene([&] { t = BuildTree("A"); });
    Canvas::UpdateAllLayouts();
    const glm::vec2 before = t.pinned->anchoredPosition();
    // A tween moves the widget's Transform, and nothing else changes before the frame's layout.
    t.pinned->transform().SetLocalPosition(t.pinned->transform().localPosition() +
                                           glm::vec3(30.f, 40.f, 0.f));
    Canvas::UpdateAllLayouts();
    const glm::vec2 adopted = t.pinned->anchoredPosition();
    EXPECT_NEAR(adopted.x, before.x + 30.f, 1e-3f);
    EXPECT_NEAR(adopted.y, before.y + 40.f, 1e-3f);

    // Pinned to the bottom-right corner: it follows the corner when the panel narrows.
    const Rect wide = t.pinned->ScreenRect();
    t.panel->SetSizeDelta({-240.f, -60.f});
    Canvas::UpdateAllLayouts();
    EXPECT_TRUE(
        RectNear(t.pinned->ScreenRect(), Rect(wide.x - 100.f, wide.y, wide.width, wide.height)));
}

TEST_F(LayoutChangeTest, AQueryBetweenFramesSeesAChangeOfTheParent) {
    Tree t;
    h.BuildScene([&] { t = BuildTree("A"); });
    Canvas::UpdateAllLayouts();
    t.panel->SetSizeDelta({-440.f, -60.f});
    // No frame has laid the panel out again: the query does it.
    EXPECT_NEAR(t.inner->rect().width, (1080.f - 440.f) * 0.5f + 10.f - 8.f, 1e-3f);
    Screen::Set(540, 960);
    EXPECT_NEAR(t.inner->rect().width, (1080.f - 440.f) * 0.5f + 10.f - 8.f, 1e-3f)
        << "the canvas scaler keeps the reference size";
    EXPECT_TRUE(RectNear(t.canvas->ScreenRect(), Rect(0, 0, 540, 960)));
}

}  // namespace
