/*
 * Builds small canvases with the UI kit in a headless scene, then checks where the parts land in
 * window pixels and how they react to clicks by name. The layout tests set the window before
 * building, because the expected rectangles depend on its size and safe area. Groups are placed in
 * canvas units and read back through ScreenRect.
 */
#include <gtest/gtest.h>

#include <optional>

#include "content/ui/Kit.h"
#include "engine/headless/Harness.h"
#include "engine/headless/UiDriver.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

using namespace game;
using engine::Rect;

namespace {

class KitTest : public ::testing::Test {
protected:
    // The window size is static state shared with other tests, so it goes back to the reference
    // size after each one.
    void TearDown() override { engine::Screen::Set(1080, 1920); }
    engine::testing::Harness h;
    engine::testing::UiDriver ui;
};

// Expects window pixels, with x and y at the lower left corner and y growing upwards.
void ExpectRect(const Rect& r, float x, float y, float w, float hgt) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, hgt, 0.01f);
}

TEST_F(KitTest, PlacesPinFillAndBandInCanvasUnitsScaledToTheWindow) {
    engine::Screen::Set(540, 960);  // half the reference: one canvas unit is half a pixel
    engine::RectTransform *pinned = nullptr, *filled = nullptr, *band = nullptr;
    h.BuildScene([&] {
        ui::ScreenCanvas canvas = ui::MakeScreenCanvas("Canvas");
        // Negative offsets move inwards from the top right corner. The right edge is at 1080 - 48
        // = 1032 units and the left at 832, which is pixel 416 at half scale.
        pinned = &ui::AddGroup(canvas.safeArea, "Pinned",
                               ui::Place::At(ui::anchor::kTopRight, {200.f, 100.f}, {-48.f, -48.f}));
        // The insets run left, bottom, right, top: 10 + 30 come off the width and 20 + 40 off the
        // height, leaving 520 by 930 pixels.
        filled = &ui::AddGroup(canvas.safeArea, "Filled", ui::Place::Fill(10.f, 20.f, 30.f, 40.f));
        // Height 300, raised 100 from the bottom edge, with a margin of 60 on both sides.
        band = &ui::AddGroup(canvas.safeArea, "Band", ui::Place::Band(ui::anchor::kBottom, 300.f,
                                                                      100.f, 60.f));
    });
    ExpectRect(pinned->ScreenRect(), (1080.f - 48.f - 200.f) / 2, (1920.f - 48.f - 100.f) / 2,
               100.f, 50.f);
    ExpectRect(filled->ScreenRect(), 5.f, 10.f, (1080.f - 40.f) / 2, (1920.f - 60.f) / 2);
    ExpectRect(band->ScreenRect(), 30.f, 50.f, (1080.f - 120.f) / 2, 150.f);
}

TEST_F(KitTest, TheCanvasKeepsTheWholeReferenceOnATallWindowAndScreensInTheSafeArea) {
    engine::Screen::Set(1080, 2400);
    engine::Screen::safeArea = {0.f, 60.f, 1080.f, 2240.f};  // a notch at the top, a bar below
    engine::RectTransform* top = nullptr;
    h.BuildScene([&] {
        ui::ScreenCanvas canvas = ui::MakeScreenCanvas("Canvas");
        top = &ui::AddGroup(canvas.safeArea, "Top",
                            ui::Place::At(ui::anchor::kTop, {1080.f, 100.f}));
    });
    // The width ratio is 1 and the height ratio 1.25. The smaller must win, or the 1080 units
    // would need 1350 pixels of width.
    EXPECT_FLOAT_EQ(top->rootCanvas()->scaleFactor(), 1.f);
    // The safe area ends at 60 + 2240 = 2300, so the group starts at 2200 and stays clear of the
    // notch.
    ExpectRect(top->ScreenRect(), 0.f, 60.f + 2240.f - 100.f, 1080.f, 100.f);
}

TEST_F(KitTest, ButtonsTogglesAndSlidersWorkByName) {
    int clicks = 0;
    // Optionals let the parts be declared out here, filled inside the build lambda and read after
    // it.
    std::optional<ui::ToggleParts> toggle;
    std::optional<ui::SliderParts> bar;
    h.BuildScene([&] {
        ui::ScreenCanvas canvas = ui::MakeScreenCanvas("Canvas");
        ui::ButtonParts b = ui::AddButton(canvas.safeArea, "btn_Go",
                                          ui::Place::At(ui::anchor::kCentre, {400.f, 140.f}), "GO");
        b.button.onClick.AddListener([&] { ++clicks; });
        toggle.emplace(ui::AddToggle(
            canvas.safeArea, "tgl_Music",
            ui::Place::At(ui::anchor::kTop, {800.f, 120.f}, {0.f, -100.f}), false, "Music"));
        bar.emplace(ui::AddSlider(canvas.safeArea, "sld_Heat",
                                                ui::Place::At(ui::anchor::kBottom, {600.f, 40.f},
                                                              {0.f, 100.f}),
                                                0.f, 100.f, false));
    });
    h.Step();

    ASSERT_TRUE(ui.Click("btn_Go")) << ui.lastError();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.Text("btn_Go"), "GO");

    // Built switched off, so the "on" look starts hidden; one click must change the state and the
    // look together.
    EXPECT_FALSE(toggle->onLook.enabled());
    ASSERT_TRUE(ui.Click("tgl_Music")) << ui.lastError();
    EXPECT_TRUE(toggle->toggle.isOn());
    EXPECT_TRUE(toggle->onLook.enabled());
    EXPECT_EQ(toggle->caption->text(), "Music");

    // On the range 0 to 100, 37.5 fills 0.375 of the bar. The final `false` given to AddSlider
    // makes it display-only: code can set the value, but there is no handle and no interaction.
    bar->slider.SetValue(37.5f);
    EXPECT_FLOAT_EQ(bar->fill.fillAmount(), 0.375f);
    EXPECT_EQ(bar->handle, nullptr);
    EXPECT_FALSE(bar->slider.IsInteractable());
}

}  // namespace
