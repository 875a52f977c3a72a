// The desktop window, checked from its pictures: the demo program (orvan_sdl_demo) renders its
// test scene under Xvfb with Mesa's software GL and saves the last frame; the test reads the
// PNG back and looks at the places where the program says its widgets are. A second run clicks
// through SDL's event queue at the centre of the drawn button and types into the input field.

#include <gtest/gtest.h>

#include <stb_image.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Picture.h"
#include "integration/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using e2e::Near;
using e2e::OnPath;
using e2e::Picture;
using e2e::Rgb;
using e2e::Show;

struct DemoRun {
    std::vector<std::string> lines;
    int status = -1;
    std::string error;
};

DemoRun RunDemo(const std::vector<std::string>& demoArgs) {
    integration::ChildProcess child;
    integration::ChildProcess::LaunchOptions launch;
    launch.program = "xvfb-run";
    launch.args = {"-a", "-s", "-screen 0 1280x1024x24", ORVAN_SDL_DEMO};
    launch.args.insert(launch.args.end(), demoArgs.begin(), demoArgs.end());
    launch.env = {{"SDL_AUDIODRIVER", "dummy"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}};
    launch.quietStderr = true;
    launch.ownProcessGroup = true;  // a time-out ends xvfb-run's server with it
    DemoRun run;
    if (!child.Start(launch)) {
        run.error = child.Error();
        return run;
    }
    run.lines = child.ReadAllLines(std::chrono::seconds(90));
    run.status = child.Wait(std::chrono::seconds(10));
    return run;
}

struct WindowRect {
    float x = 0, y = 0, w = 0, h = 0;
};

std::map<std::string, WindowRect> Rects(const DemoRun& run) {
    std::map<std::string, WindowRect> out;
    for (const auto& line : run.lines) {
        std::istringstream in(line);
        std::string tag, name;
        WindowRect r;
        if (in >> tag >> name >> r.x >> r.y >> r.w >> r.h && tag == "rect") out[name] = r;
    }
    return out;
}

int Count(const DemoRun& run, const std::string& line) {
    int n = 0;
    for (const auto& l : run.lines) n += l == line;
    return n;
}

// What a colour becomes under the demo's immediate-mode band (green at a tenth of opacity) down
// the left tenth of the screen.
Rgb UnderBand(Rgb c) {
    return {c.r * 0.9f, c.g * 0.9f + 25.5f, c.b * 0.9f};
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        dir_ = fs::temp_directory_path() / ("orvan_screenshot_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(ScreenshotTest, TheSceneAndTheHudAreDrawnAndTheDrawnButtonIsWhatAClickHits) {
    const std::string png = (dir_ / "frame.png").string();
    const DemoRun run = RunDemo({"--screenshot", png, "--frames", "30"});
    ASSERT_EQ(run.status, 0) << run.error;
    const Picture pic(png);
    ASSERT_TRUE(pic.loaded()) << png;
    ASSERT_EQ(pic.width(), 540);
    ASSERT_EQ(pic.height(), 960);
    const auto rects = Rects(run);
    ASSERT_EQ(rects.size(), 8u);

    // The 3D view between the top bar and the widgets shows shapes, not one flat colour.
    std::set<int> colours;
    for (int y = 90; y < 570; y += 3)
        for (int x = 60; x < 530; x += 3) {
            const Rgb c = pic.At(x, y);
            colours.insert((int(c.r) / 16) << 8 | (int(c.g) / 16) << 4 | int(c.b) / 16);
        }
    EXPECT_GT(colours.size(), 30u);

    // Each widget shows its own colour at a place inside the rectangle it reports; a flipped
    // axis, a missing radial fill or a missing immediate pass shows up here.
    struct Probe {
        const char* widget;
        float fx, fy;  // place in the rectangle, from its top-left corner
        Rgb expected;
        bool underBand;
    };
    const Probe probes[] = {
        {"FireButton", 0.08f, 0.5f, {217, 64, 51}, false},
        {"NameField", 0.9f, 0.5f, {242, 242, 242}, false},
        {"VolumeSlider", 0.3f, 0.5f, {77, 153, 255}, false},  // the filled 60 %
        {"VolumeSlider", 0.9f, 0.5f, {64, 64, 77}, false},    // the empty track
        {"SoundToggle", 0.5f, 0.5f, {77, 255, 102}, true},    // the check mark (on)
        {"SoundToggle", 0.06f, 0.06f, {51, 51, 64}, true},    // the box around it
        {"ScoreList", 0.5f, 0.03f, {77, 97, 140}, false},     // the first row
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.widget);
        ASSERT_TRUE(rects.count(p.widget));
        const WindowRect& r = rects.at(p.widget);
        const Rgb got = pic.At(int(r.x + p.fx * r.w), int(r.y + p.fy * r.h));
        const Rgb want = p.underBand ? UnderBand(p.expected) : p.expected;
        EXPECT_TRUE(Near(got, want, 10.f)) << Show(got) << " is not " << Show(want);
    }
    // The countdown ring is 70 % filled clockwise from the top: the top-left quarter stays
    // empty while the lower half is filled.
    const WindowRect& ring = rects.at("Countdown");
    const Rgb filled = pic.At(int(ring.x + 0.3f * ring.w), int(ring.y + 0.8f * ring.h));
    const Rgb empty = pic.At(int(ring.x + 0.2f * ring.w), int(ring.y + 0.2f * ring.h));
    EXPECT_GT(filled.r, 200.f) << Show(filled);
    EXPECT_GT(filled.g, 150.f) << Show(filled);
    EXPECT_LT(empty.r, 120.f) << Show(empty);
    // The score label's white text is drawn inside its rectangle.
    const WindowRect& score = rects.at("Score");
    int white = 0;
    for (int y = int(score.y); y < int(score.y + score.h); ++y)
        for (int x = int(score.x); x < int(score.x + score.w); ++x) {
            const Rgb c = pic.At(x, y);
            white += c.r > 200 && c.g > 200 && c.b > 200;
        }
    EXPECT_GT(white, 200);

    // A click at the centre of the drawn button fires it; one in the 3D view fires nothing.
    // Then a click on the input field focuses it and typed text goes in. This run has sound on
    // (the dummy driver), so the mixer plays the music and the click as well.
    const WindowRect& fire = rects.at("FireButton");
    const WindowRect& field = rects.at("NameField");
    auto at = [](float x, float y, int frame) {
        return std::to_string(int(x)) + "," + std::to_string(int(y)) + "," + std::to_string(frame);
    };
    const DemoRun clicks =
        RunDemo({"--audio", "--frames", "30", "--click", at(270, 300, 4), "--click",
                 at(fire.x + fire.w / 2, fire.y + fire.h / 2, 10), "--click",
                 at(field.x + field.w / 2, field.y + field.h / 2, 16), "--type", "Ace,20"});
    ASSERT_EQ(clicks.status, 0) << clicks.error;
    EXPECT_EQ(Count(clicks, "click FireButton"), 1);
    EXPECT_EQ(Count(clicks, "field NameField Ace"), 1);
}

TEST_F(ScreenshotTest, AResizedWindowRescalesTheHudAndTheScreenshot) {
    const std::string png = (dir_ / "resized.png").string();
    const DemoRun run = RunDemo({"--screenshot", png, "--frames", "30", "--resize", "720,1280,5"});
    ASSERT_EQ(run.status, 0) << run.error;
    const Picture pic(png);
    ASSERT_TRUE(pic.loaded());
    EXPECT_EQ(pic.width(), 720);
    EXPECT_EQ(pic.height(), 1280);
    // The HUD is laid out for 1080 x 1920 and scaled to the width: 1080 units are 720 pixels.
    const auto rects = Rects(run);
    ASSERT_TRUE(rects.count("FireButton"));
    const WindowRect& fire = rects.at("FireButton");
    EXPECT_NEAR(fire.w, 400.f * 720.f / 1080.f, 0.5f);
    EXPECT_NEAR(fire.y, 1600.f * 720.f / 1080.f, 0.5f);
    const Rgb c = pic.At(int(fire.x + 0.08f * fire.w), int(fire.y + 0.5f * fire.h));
    EXPECT_TRUE(Near(c, {217, 64, 51}, 10.f)) << Show(c);
}

TEST_F(ScreenshotTest, AWindowOfAnotherShapeKeepsThePortraitViewBetweenBars) {
    struct Shape {
        const char* name;
        int width, height;
        int viewX, viewY, viewW, viewH;  // the 9:16 view expected inside
    };
    for (const Shape& s :
         {Shape{"wide", 1000, 960, 230, 0, 540, 960}, Shape{"tall", 540, 1000, 0, 20, 540, 960}}) {
        SCOPED_TRACE(s.name);
        const std::string png = (dir_ / (std::string(s.name) + ".png")).string();
        const std::string size = std::to_string(s.width) + "," + std::to_string(s.height);
        const DemoRun run =
            RunDemo({"--screenshot", png, "--frames", "30", "--resize", size + ",5"});
        ASSERT_EQ(run.status, 0) << run.error;
        const Picture pic(png);
        ASSERT_TRUE(pic.loaded());
        ASSERT_EQ(pic.width(), s.width);
        ASSERT_EQ(pic.height(), s.height);
        // The bars are black, the view is not.
        const bool sideBars = s.viewX > 0;
        for (int i = 0; i < 20; ++i) {
            const int x = sideBars ? i * s.viewX / 20 : i * s.width / 20;
            const int y = sideBars ? i * s.height / 20 : i * s.viewY / 20;
            EXPECT_TRUE(Near(pic.At(x, y), {0, 0, 0}, 2.f)) << x << "," << y;
            EXPECT_TRUE(Near(pic.At(s.width - 1 - x, s.height - 1 - y), {0, 0, 0}, 2.f));
        }
        // The HUD is laid out in the view as in a 540 x 960 window, moved by the bar.
        const auto rects = Rects(run);
        ASSERT_TRUE(rects.count("FireButton"));
        const WindowRect& fire = rects.at("FireButton");
        EXPECT_NEAR(fire.w, 400.f * 540.f / 1080.f, 0.5f);
        EXPECT_NEAR(fire.x, s.viewX + 170.f, 0.5f);
        EXPECT_NEAR(fire.y, s.viewY + 800.f, 0.5f);
        const Rgb c = pic.At(int(fire.x + 0.08f * fire.w), int(fire.y + 0.5f * fire.h));
        EXPECT_TRUE(Near(c, {217, 64, 51}, 10.f)) << Show(c);

        // A click lands where the button is drawn.
        const auto at = [](float x, float y, int frame) {
            return std::to_string(int(x)) + "," + std::to_string(int(y)) + "," +
                   std::to_string(frame);
        };
        const DemoRun clicks = RunDemo({"--frames", "20", "--resize", size + ",3", "--click",
                                        at(fire.x + fire.w / 2, fire.y + fire.h / 2, 10)});
        ASSERT_EQ(clicks.status, 0) << clicks.error;
        EXPECT_EQ(Count(clicks, "click FireButton"), 1);
    }
}

int FramesRun(const DemoRun& run) {
    for (const auto& line : run.lines) {
        int n = 0;
        if (std::sscanf(line.c_str(), "frames %d", &n) == 1) return n;
    }
    return -1;
}

TEST_F(ScreenshotTest, ClosingTheWindowWaitsForWorkInFlightAtMostTheGracePeriod) {
    // Nothing in flight: frame 5, which handles the close, is the last (six frames, 0 to 5).
    const DemoRun idle = RunDemo({"--frames", "500", "--close", "5"});
    ASSERT_EQ(idle.status, 0) << idle.error;
    EXPECT_EQ(FramesRun(idle), 6);
    // Work in flight until frame 40: the window stays; frame 40 finds nothing in flight and is
    // the last.
    const DemoRun busy = RunDemo({"--frames", "500", "--close", "5", "--busy", "40"});
    ASSERT_EQ(busy.status, 0) << busy.error;
    EXPECT_EQ(FramesRun(busy), 41);
    // Work that never ends: the grace period ends the wait.
    const auto start = std::chrono::steady_clock::now();
    const DemoRun stuck =
        RunDemo({"--frames", "100000", "--close", "5", "--busy", "100000", "--grace", "1"});
    ASSERT_EQ(stuck.status, 0) << stuck.error;
    EXPECT_GT(FramesRun(stuck), 5);
    EXPECT_LT(FramesRun(stuck), 100000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(ScreenshotTest, AButtonHeldDownIsDrawnPressed) {
    const std::string png = (dir_ / "pressed.png").string();
    // The button's rectangle at 540 x 960: x 170..370, y 800..880.
    const DemoRun run = RunDemo({"--screenshot", png, "--frames", "20", "--press", "270,840,5"});
    ASSERT_EQ(run.status, 0) << run.error;
    const Picture pic(png);
    ASSERT_TRUE(pic.loaded());
    const Rgb c = pic.At(186, 840);
    EXPECT_TRUE(Near(c, {152, 45, 36}, 10.f)) << Show(c) << " is not the pressed shade";
    EXPECT_EQ(Count(run, "click FireButton"), 0);  // not released: no click
}

struct ScrollCase {
    const char* what;
    std::vector<std::string> args;
    float position;  // vertical normalized position afterwards
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.what;
}

class ScrollListInput : public ScreenshotTest, public ::testing::WithParamInterface<ScrollCase> {};

// The list (window x 370..520, y 590..755) holds 616 units of rows in a 330-unit view, drawn at
// half scale; a notch scrolls 60 pixels, a drag moves the rows with the pointer.
TEST_P(ScrollListInput, MovesTheListByTheWheelAndByDragging) {
    std::vector<std::string> args = {"--frames", "40"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const DemoRun run = RunDemo(args);
    ASSERT_EQ(run.status, 0) << run.error;
    float position = -1.f;
    for (const auto& line : run.lines) std::sscanf(line.c_str(), "scroll ScoreList %f", &position);
    EXPECT_NEAR(position, GetParam().position, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScrollListInput,
    ::testing::Values(
        ScrollCase{"Untouched", {}, 1.f},
        ScrollCase{"TwoNotchesDown", {"--wheel", "445,672,-2,5"}, 1.f - 2 * 120.f / 286.f},
        ScrollCase{"WheelOutsideTheList", {"--wheel", "200,300,-2,5"}, 1.f},
        ScrollCase{"DragUp130Pixels", {"--drag", "445,730,445,600,5"}, 1.f - 260.f / 286.f},
        ScrollCase{"DragThenOneNotchUp",
                   {"--drag", "445,730,445,600,5", "--wheel", "445,672,1,25"},
                   1.f - 260.f / 286.f + 120.f / 286.f}),
    [](const auto& info) { return std::string(info.param.what); });

struct InputCase {
    const char* what;
    std::vector<std::string> args;
    std::string expectedLine;
    int times;
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.what;
}

class WindowInput : public ScreenshotTest, public ::testing::WithParamInterface<InputCase> {};

// Window pixels at 540 x 960: the button's centre is (270, 840), the input field's (185, 675).
TEST_P(WindowInput, ReachesTheGameAndTheWidgets) {
    std::vector<std::string> args = {"--frames", "40"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const DemoRun run = RunDemo(args);
    ASSERT_EQ(run.status, 0) << run.error;
    EXPECT_EQ(Count(run, GetParam().expectedLine), GetParam().times);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowInput,
    ::testing::Values(
        InputCase{"TouchTapOnTheButton", {"--touch", "270,840,5"}, "click FireButton", 1},
        InputCase{"TouchTapBesideTheButton", {"--touch", "100,840,5"}, "click FireButton", 0},
        InputCase{"EscapeIsTheBackKey", {"--key", "escape,5"}, "key Escape", 1},
        InputCase{"ReturnSubmitsTheField",
                  {"--click", "185,675,5", "--type", "Ace,10", "--key", "return,15"},
                  "submit NameField Ace",
                  1},
        InputCase{"KeypadEnterSubmitsTheField",
                  {"--click", "185,675,5", "--type", "Ace,10", "--key", "kpenter,15"},
                  "submit NameField Ace",
                  1},
        InputCase{"TypingWithoutFocusGoesNowhere",
                  {"--type", "Ace,10", "--key", "return,15"},
                  "submit NameField Ace",
                  0}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
