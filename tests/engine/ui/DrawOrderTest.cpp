// The draw order is kept between frames: after any change of the hierarchy or of what is drawn,
// the kept list must equal a fresh walk of the canvases, and hit tests must follow it.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

/// Two canvases: a screen with two panels of images, and an overlay with one image and a
/// nested canvas holding another.
struct Scene {
    RectTransform* canvas = nullptr;
    RectTransform* overlay = nullptr;
    RectTransform* front = nullptr;  // a panel without a graphic of its own
    RectTransform* back = nullptr;
    Image* frontA = nullptr;
    Image* frontB = nullptr;
    Image* backA = nullptr;
    Image* overlayImage = nullptr;
    Canvas* nested = nullptr;
    Image* nestedImage = nullptr;
};

Scene BuildScene() {
    Scene s;
    s.canvas = &MakeCanvas("Screen");
    s.front = &MakeRect(*s.canvas, "Front", 0, 0, 500, 500);
    s.back = &MakeRect(*s.canvas, "Back", 0, 0, 500, 500);
    s.frontA = &MakeImage(*s.front, "FrontA", 0, 0, 100, 100);
    s.frontB = &MakeImage(*s.front, "FrontB", 0, 0, 100, 100);
    s.backA = &MakeImage(*s.back, "BackA", 0, 0, 100, 100);
    s.overlay = &MakeCanvas("Overlay");
    s.overlay->gameObject().GetComponent<Canvas>()->sortingOrder = 5;
    s.overlayImage = &MakeImage(*s.overlay, "OverlayImage", 0, 0, 100, 100);
    auto& nested = MakeRect(*s.overlay, "Nested", 0, 0, 100, 100);
    s.nested = &nested.gameObject().AddComponent<Canvas>();
    s.nestedImage = &MakeImage(nested, "NestedImage", 0, 0, 100, 100);
    return s;
}

/// The draw order collected from scratch, without the kept list.
std::vector<Graphic*> FreshDrawOrder() {
    std::vector<Canvas*> roots = Canvas::RootCanvasesInDrawOrder();
    std::vector<Graphic*> out;
    for (Canvas* c : roots) c->CollectGraphics(out);
    return out;
}

std::vector<std::string> Names(const std::vector<Graphic*>& graphics) {
    std::vector<std::string> names;
    for (const Graphic* g : graphics) names.push_back(g->gameObject().name());
    return names;
}

struct OrderCase {
    OrderCase(std::string n, std::function<void(Scene&)> c,
              std::function<void(Scene&)> before = nullptr)
        : name(std::move(n)), change(std::move(c)), setup(std::move(before)) {}
    std::string name;
    /// Made after the first draw order was collected.
    std::function<void(Scene&)> change;
    /// Made before that.
    std::function<void(Scene&)> setup;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawOrderChange : public ::testing::TestWithParam<OrderCase> {
protected:
    void SetUp() override { Screen::Set(1080, 1920); }
    engine::testing::Harness h;
};

TEST_P(DrawOrderChange, KeptOrderEqualsAFreshWalk) {
    Scene s;
    h.BuildScene([&] { s = BuildScene(); });
    if (GetParam().setup) GetParam().setup(s);
    const std::vector<std::string> before = Names(Canvas::GraphicsInDrawOrder());
    ASSERT_EQ(before, Names(FreshDrawOrder()));

    GetParam().change(s);
    const std::vector<std::string> after = Names(Canvas::GraphicsInDrawOrder());
    EXPECT_EQ(after, Names(FreshDrawOrder()));
    EXPECT_NE(after, before) << "the change did not change the draw order";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrawOrderChange,
    ::testing::Values(
        OrderCase{"PanelMovedToTheFront",
                  [](Scene& s) { s.front->transform().SetAsLastSibling(); }},
        OrderCase{"GraphicMovedToTheBack",
                  [](Scene& s) { s.frontB->transform().SetAsFirstSibling(); }},
        OrderCase{"PanelDeactivated", [](Scene& s) { s.front->gameObject().SetActive(false); }},
        OrderCase{"PanelActivated", [](Scene& s) { s.back->gameObject().SetActive(true); },
                  [](Scene& s) { s.back->gameObject().SetActive(false); }},
        OrderCase{"GraphicDisabled", [](Scene& s) { s.frontA->SetEnabled(false); }},
        OrderCase{"GraphicDestroyed", [](Scene& s) { Destroy(*s.backA); }},
        OrderCase{"PanelDestroyed", [](Scene& s) { Destroy(s.front->gameObject()); }},
        OrderCase{"GraphicReparentedToTheOverlay",
                  [](Scene& s) { s.backA->transform().SetParent(&s.overlay->transform()); }},
        OrderCase{"ImageAdded", [](Scene& s) { MakeImage(*s.back, "Added", 0, 0, 10, 10); }},
        OrderCase{
            "ImageAddedToAnEmptyObject",
            [](Scene& s) { s.back->transform().Find("Empty")->gameObject().AddComponent<Image>(); },
            [](Scene& s) { MakeRect(*s.back, "Empty", 0, 0, 10, 10); }},
        OrderCase{"ImageAddedToAnInactiveObjectThenActivated",
                  [](Scene& s) {
                      GameObject& empty = s.back->transform().Find("Empty")->gameObject();
                      empty.AddComponent<Image>();
                      Canvas::GraphicsInDrawOrder();
                      empty.SetActive(true);
                  },
                  [](Scene& s) {
                      MakeRect(*s.back, "Empty", 0, 0, 10, 10).gameObject().SetActive(false);
                  }},
        OrderCase{"NestedCanvasDisabled", [](Scene& s) { s.nested->SetEnabled(false); }},
        OrderCase{"NestedCanvasEnabled", [](Scene& s) { s.nested->SetEnabled(true); },
                  [](Scene& s) { s.nested->SetEnabled(false); }},
        OrderCase{"NestedCanvasDestroyedWhileDisabled", [](Scene& s) { Destroy(*s.nested); },
                  [](Scene& s) { s.nested->SetEnabled(false); }},
        OrderCase{
            "SortingOrderLowered",
            [](Scene& s) { s.overlay->gameObject().GetComponent<Canvas>()->sortingOrder = -1; }},
        OrderCase{"CanvasPutUnderAnotherCanvas",
                  [](Scene& s) { s.overlay->transform().SetParent(&s.front->transform()); }}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

class DrawOrderTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Set(1080, 1920); }
    engine::testing::Harness h;
};

TEST_F(DrawOrderTest, APointerHitsWhatIsOnTopNowAndFollowsRaycastTargets) {
    Scene s;
    h.BuildScene([&] { s = BuildScene(); });
    // Only the screen's images catch the pointer; they all overlap at (50, 50).
    s.overlayImage->SetRaycastTarget(false);
    s.nestedImage->SetRaycastTarget(false);
    EventSystem& events = EventSystem::Current();
    events.PointerDown(0, {50.f, 50.f});
    EXPECT_EQ(events.Raycast({50.f, 50.f}), &s.backA->gameObject());

    s.front->transform().SetAsLastSibling();
    EXPECT_EQ(events.Raycast({50.f, 50.f}), &s.frontB->gameObject());
    s.frontB->SetRaycastTarget(false);
    EXPECT_EQ(events.Raycast({50.f, 50.f}), &s.frontA->gameObject());
    s.front->gameObject().SetActive(false);
    EXPECT_EQ(events.Raycast({50.f, 50.f}), &s.backA->gameObject());
    EXPECT_TRUE(events.IsPointerOverGameObject(0));
    s.back->gameObject().SetActive(false);
    EXPECT_FALSE(events.IsPointerOverGameObject(0));
    s.nestedImage->SetRaycastTarget(true);
    EXPECT_TRUE(events.IsPointerOverGameObject(0));
}

}  // namespace
