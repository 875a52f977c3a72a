// The device class from the screen's size and density.

#include "foundation/CanvasScaling.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/input/Screen.h"

namespace game {
namespace {

using Type = CanvasScaling::ENUM_Device_Type;

class CanvasScalingTest : public ::testing::Test {
protected:
    // The screen is shared by the whole test binary, so every test here puts the usual size back
    // for those that follow.
    void TearDown() override { engine::Screen::Set(1080, 1920, 420.f); }
    engine::testing::Harness h;
};

TEST_F(CanvasScalingTest, DeviceClassTable) {
    // A tablet has a diagonal above 6.5 inches and a whole-number aspect ratio below 2: 2560 /
    // 1600 counts as 1, 2400 / 1080 as 2. The size 1080 x 1920 is a special case: at 100 dpi it
    // measures about 22 inches and is still a phone. A zero size or a density of zero or less
    // gives a phone.
    const struct {
        const char* what;
        int width, height;
        float dpi;
        Type expected;
    } cases[] = {
        {"1080 x 1920 is a phone whatever its diagonal", 1080, 1920, 100.f, Type::Phone},
        {"1920 x 1080 likewise", 1920, 1080, 100.f, Type::Phone},
        {"10 inch 1600 x 2560 (aspect 1) is a tablet", 1600, 2560, 301.87f, Type::Tablet},
        {"5.2 inch 1440 x 2560 is a phone", 1440, 2560, 564.85f, Type::Phone},
        {"7 inch 1080 x 2400 (aspect 2) is a phone", 1080, 2400, 376.0f, Type::Phone},
        // 624 / 160 = 3.9 in and 832 / 160 = 5.2 in: a diagonal of exactly 6.5 in.
        {"exactly 6.5 inches is a phone", 624, 832, 160.f, Type::Phone},
        {"just over 6.5 inches is a tablet", 624, 832, 159.f, Type::Tablet},
        {"landscape tablet", 2560, 1600, 301.87f, Type::Tablet},
        {"zero width", 0, 1920, 420.f, Type::Phone},
        {"zero height", 1600, 0, 420.f, Type::Phone},
        {"zero size", 0, 0, 420.f, Type::Phone},
        {"unknown density", 1600, 2560, 0.f, Type::Phone},
        {"negative density", 1600, 2560, -160.f, Type::Phone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Screen::Set(c.width, c.height, c.dpi);
        EXPECT_EQ(CanvasScaling::GetDeviceType(), c.expected);
        // The static flag is refreshed by GetDeviceType, so it is only up to date after the call
        // above.
        EXPECT_EQ(CanvasScaling::isTablet, c.expected == Type::Tablet);
    }
}

TEST_F(CanvasScalingTest, TheBoundaryCaseReallyMeasuresSixAndAHalfInches) {
    engine::Screen::Set(624, 832, 160.f);
    // 624 and 832 are 3 and 4 times 208, so the diagonal is exactly 1040 pixels and 1040 / 160 is
    // exactly 6.5. That allows an exact comparison and makes the boundary rows of the table
    // meaningful.
    EXPECT_EQ(CanvasScaling::DeviceDiagonalSizeInInches(), 6.5f);
}

TEST_F(CanvasScalingTest, ScreensWithoutASizeMeasureNothing) {
    // Dividing by a density of zero would give infinity, which would pass for a huge tablet.
    engine::Screen::Set(1600, 2560, 0.f);
    EXPECT_EQ(CanvasScaling::DeviceDiagonalSizeInInches(), 0.f);
    engine::Screen::Set(0, 1920, 420.f);
    EXPECT_EQ(CanvasScaling::GetDeviceAspectRatio(), 0.f);
    engine::Screen::Set(1080, 2160, 420.f);
    EXPECT_EQ(CanvasScaling::GetDeviceAspectRatio(), 2.f);
}

TEST_F(CanvasScalingTest, TheComponentKeepsItsClassFromWhenItWoke) {
    engine::Screen::Set(1600, 2560, 301.87f);
    CanvasScaling* scaling = nullptr;
    h.BuildScene(
        [&] { scaling = &engine::GameObject::Create("Canvas").AddComponent<CanvasScaling>(); });
    EXPECT_TRUE(scaling->tablet);
    EXPECT_TRUE(h.log().Contains("Device Type___________________________True"));
    EXPECT_TRUE(h.log().Contains("GetDeviceTypeTablet"));
    EXPECT_TRUE(h.log().Contains("tablet selected"));

    engine::Screen::Set(1080, 2400, 376.f);
    // The member was stored on waking and ignores the new screen, while isDeviceTablet measures
    // again and now sees a phone.
    EXPECT_TRUE(scaling->tablet);
    EXPECT_FALSE(scaling->isDeviceTablet());
}

TEST_F(CanvasScalingTest, TheClassLogLineJoinsItsPartsWithoutSeparators) {
    engine::Screen::Set(624, 832, 160.f);
    CanvasScaling::GetDeviceType();
    // 832 / 624 is about 1.33 but is logged as 1, which shows the whole-number aspect ratio used
    // for the decision.
    EXPECT_TRUE(h.log().Contains("isTabletFalseDeviceDiagonalSizeInInches6.5aspectRatio=1"));
}

}  // namespace
}  // namespace game
