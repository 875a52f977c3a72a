/*
 * Checks a slider's value from three sides: setting it in code, changing its range, and pressing
 * and dragging through the event system. Each test builds its slider in a harness scene and then
 * adds a listener that collects the values it hears, so the number of notifications is checked
 * along with their content. The listener is added after the starting value is set, or the set-up
 * itself would appear in the list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/headless/Harness.h"
#include "engine/ui/EventSystem.h"
#include "UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

struct SetCase {
    float min, max;
    bool wholeNumbers;
    float start;     // set without notifying first
    float set;       // then set with notification
    float expected;  // value afterwards
    bool notified;   // whether the listeners ran (once, with `expected`)
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << "range " << c.min << ".." << c.max << (c.wholeNumbers ? " whole" : "") << " from "
        << c.start << " set " << c.set;
}

class SliderValue : public ::testing::TestWithParam<SetCase> {};

TEST_P(SliderValue, IsClampedAndNotifiesOnlyOnChange) {
    const auto& c = GetParam();
    engine::testing::Harness h;
    Slider* slider = nullptr;
    h.BuildScene(
        [&] { slider = &RectTransform::Create("Slider").gameObject().AddComponent<Slider>(); });
    // A fresh slider runs from 0 to 1, so the maximum goes up first: for the range 5..10 a minimum
    // of 5 would otherwise stand above the maximum for a moment.
    slider->SetMaxValue(c.max);
    slider->SetMinValue(c.min);
    slider->SetWholeNumbers(c.wholeNumbers);
    slider->SetValueWithoutNotify(c.start);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider->SetValue(c.set);
    EXPECT_EQ(slider->value(), c.expected);
    if (c.notified) {
        // The whole list is compared, so a second call with the same value would fail too.
        EXPECT_EQ(heard, std::vector<float>{c.expected});
    } else {
        EXPECT_TRUE(heard.empty());
    }
}

// NaN compares false with everything and can slip through a plain clamp, so its row asks for the
// minimum. Halves go to the even neighbour: 3.5 gives 4 but 2.5 gives 2, where rounding away from
// zero would give 3.
INSTANTIATE_TEST_SUITE_P(
    Table, SliderValue,
    ::testing::Values(SetCase{0, 100, false, 0, 37.5f, 37.5f, true},  // heat bar
                      SetCase{0, 100, false, 50, 130, 100, true},     // above the top
                      SetCase{0, 100, false, 100, 130, 100, false},   // already at the top
                      SetCase{0, 1, false, 0.5f, -2, 0, true},        // below the bottom
                      SetCase{0, 1, false, 0.5f, 0.5f, 0.5f, false},  // same value
                      SetCase{0, 1, false, 0.5f, NAN, 0, true},       // NaN counts as the min
                      SetCase{0, 10, true, 0, 3.4f, 3, true},         // whole numbers round
                      SetCase{0, 10, true, 0, 3.5f, 4, true},         // halves to even
                      SetCase{0, 10, true, 0, 2.5f, 2, true},
                      SetCase{0, 10, true, 3, 3.2f, 3, false},  // rounds to the same
                      SetCase{5, 10, false, 0, 1, 5, false}));  // start was clamped to 5

TEST(SliderTest, ChangingTheRangeReclampsAndNotifies) {
    engine::testing::Harness h;
    Slider* slider = nullptr;
    h.BuildScene(
        [&] { slider = &RectTransform::Create("Slider").gameObject().AddComponent<Slider>(); });
    slider->SetMaxValue(100);
    slider->SetValue(80);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider->SetMaxValue(50);
    EXPECT_EQ(slider->value(), 50);
    slider->SetMaxValue(100);  // the value stays at 50
    EXPECT_EQ(slider->value(), 50);
    // One entry only: narrowing took 80 down to 50 and was heard, while widening changed no value.
    // The old 80 is not brought back, and 50 in 0..100 is 0.5 normalized.
    EXPECT_EQ(heard, std::vector<float>{50});
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
}

TEST(SliderTest, FillFollowsTheValueAndATapSetsTheValueFromItsPlace) {
    Screen::Set(1080, 1920);
    engine::testing::Harness h;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    h.BuildScene([&] {
        auto& canvas = MakeCanvas();
        auto& rt = MakeRect(canvas, "Volume", 100, 500, 800, 50);
        rt.gameObject().AddComponent<Image>();
        slider = &rt.gameObject().AddComponent<Slider>();
        fill = &RectTransform::Create("Fill", rt);
        fill->SetAnchors({0, 0}, {1, 1});
        // With a zero size delta the fill spans exactly what its anchors span; any other value
        // would shift the widths checked below.
        fill->SetSizeDelta({0, 0});
        fill->gameObject().AddComponent<Image>().SetRaycastTarget(false);
        slider->fillRect = fill;
    });
    slider->SetValue(0.25f);
    // A quarter of the 800 pixel width is 200. No layout call is needed before this, as ScreenRect
    // brings the layout up to date itself.
    EXPECT_TRUE(RectNear(fill->ScreenRect(), Rect(100, 500, 200, 50)));

    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    auto& events = EventSystem::Current();
    // The slider spans x from 100 to 900, so a press at 700 gives (700 - 100) / 800 = 0.75 and the
    // drag to 900 gives 1. The release at the same spot must add nothing, which leaves two
    // entries.
    events.PointerDown(0, {700.f, 525.f});  // three quarters along
    events.PointerMove(0, {900.f, 525.f});  // dragged to the end
    events.PointerUp(0, {900.f, 525.f});
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[0], 0.75f, 1e-5f);
    EXPECT_NEAR(heard[1], 1.f, 1e-5f);
    EXPECT_TRUE(RectNear(fill->ScreenRect(), Rect(100, 500, 800, 50)));
}

}  // namespace
