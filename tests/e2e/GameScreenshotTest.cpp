// The game itself in its window: the real binary plays the gameplay scene under Xvfb with Mesa's
// software GL against the development back end, saves its last frame and prints where each drawn
// widget was. The picture must show the corridor and the HUD where the game says it drew it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Picture.h"
#include "integration/ChildProcess.h"
#include "integration/DevServer.h"

namespace {

namespace fs = std::filesystem;

struct DrawnWidget {
    std::string name;
    float x = 0, y = 0, w = 0, h = 0;
    e2e::Rgb color{0, 0, 0};
    float alpha = 0;
};

struct GameRun {
    std::vector<std::string> lines;
    std::vector<DrawnWidget> widgets;
    int status = -1;
    std::string error;
};

class GameScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!e2e::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        ASSERT_TRUE(server.Running()) << server.StartError();
        char pattern[] = "/tmp/orvan-game-shot-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        if (!folder.empty()) fs::remove_all(folder);
    }

    GameRun Run(int frames) {
        integration::ChildProcess child;
        integration::ChildProcess::LaunchOptions launch;
        launch.program = "xvfb-run";
        launch.args = {"-a",          "-s",
                       "-screen 0 1280x1024x24",
                       ORVAN_BINARY,  "--scene",
                       "4",           "--server",
                       server.BaseUrl(), "--data-dir",
                       (folder / "data").string(), "--screenshot",
                       (folder / "game.png").string(), "--frames",
                       std::to_string(frames)};
        launch.env = {{"SDL_AUDIODRIVER", "dummy"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}};
        launch.quietStderr = true;
        GameRun run;
        if (!child.Start(launch)) {
            run.error = child.Error();
            return run;
        }
        run.lines = child.ReadAllLines(std::chrono::seconds(120));
        run.status = child.Wait(std::chrono::seconds(10));
        for (const std::string& line : run.lines) {
            std::istringstream in(line);
            std::string word;
            in >> word;
            if (word != "rect") continue;
            DrawnWidget w;
            in >> w.name >> w.x >> w.y >> w.w >> w.h >> w.color.r >> w.color.g >> w.color.b >>
                w.alpha;
            w.color = {w.color.r * 255.f, w.color.g * 255.f, w.color.b * 255.f};
            run.widgets.push_back(w);
        }
        return run;
    }

    integration::DevServer server;
    fs::path folder;
};

bool Printed(const GameRun& run, const std::string& line) {
    for (const auto& l : run.lines)
        if (l == line) return true;
    return false;
}

TEST_F(GameScreenshotTest, TheCorridorAndTheHudAreDrawnWhereTheGameSaysTheyAre) {
    // About 260 frames of start-up (splash, sign-in as a guest, loading), then the run.
    const GameRun run = Run(520);
    ASSERT_TRUE(run.error.empty()) << run.error;
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(Printed(run, "scene 4")) << "the gameplay scene never loaded";
    const e2e::Picture picture((folder / "game.png").string());
    ASSERT_TRUE(picture.loaded());
    ASSERT_EQ(picture.width(), 540);
    ASSERT_EQ(picture.height(), 960);

    // The 3D view below the HUD's top bar shows the corridor, not one flat colour: a fair share
    // of its pixels differ clearly from its most common colour.
    std::map<int, int> histogram;
    std::vector<e2e::Rgb> samples;
    for (int y = picture.height() / 2; y < picture.height() * 9 / 10; ++y) {
        for (int x = picture.width() / 5; x < picture.width() * 4 / 5; ++x) {
            const e2e::Rgb c = picture.At(x, y);
            samples.push_back(c);
            ++histogram[(int(c.r) / 8) << 10 | (int(c.g) / 8) << 5 | (int(c.b) / 8)];
        }
    }
    int modeKey = 0, modeCount = 0;
    for (const auto& [key, count] : histogram)
        if (count > modeCount) modeKey = key, modeCount = count;
    const e2e::Rgb mode{float((modeKey >> 10) * 8), float(((modeKey >> 5) & 31) * 8),
                        float((modeKey & 31) * 8)};
    size_t differing = 0;
    for (const e2e::Rgb& c : samples)
        if (!e2e::Near(c, mode, 40.f)) ++differing;
    EXPECT_GT(differing * 200, samples.size()) << "the 3D region is (nearly) uniform";

    // Each opaque HUD image shows its own colour at the centre of the rectangle it reports.
    int hearts = 0;
    for (const DrawnWidget& w : run.widgets) {
        if (w.alpha < 0.99f || w.w < 4 || w.h < 4 || w.name.rfind("img_", 0) != 0) continue;
        SCOPED_TRACE(w.name);
        const e2e::Rgb seen = picture.At(int(w.x + w.w / 2), int(w.y + w.h / 2));
        // The touch reader tints its steering area green at a tenth of opacity over everything.
        const e2e::Rgb tinted{w.color.r * 0.9f, w.color.g * 0.9f + 25.5f, w.color.b * 0.9f};
        EXPECT_TRUE(e2e::Near(seen, w.color, 16.f) || e2e::Near(seen, tinted, 16.f))
            << "drew " << e2e::Show(w.color) << ", picture has " << e2e::Show(seen);
        if (w.name == "img_filledHeart") ++hearts;
    }
    EXPECT_EQ(hearts, 3) << "a fresh ship shows three hearts";

    // The pause button and the tutorial prompt carry readable (light) text inside their rects.
    for (const char* label : {"lbl_pause", "lbl_tutorial"}) {
        SCOPED_TRACE(label);
        const DrawnWidget* found = nullptr;
        for (const DrawnWidget& w : run.widgets)
            if (w.name == label) found = &w;
        ASSERT_NE(found, nullptr) << "not drawn";
        bool light = false;
        for (int y = int(found->y); y < int(found->y + found->h) && !light; ++y)
            for (int x = int(found->x); x < int(found->x + found->w) && !light; ++x) {
                const e2e::Rgb c = picture.At(x, y);
                light = c.r > 200 && c.g > 200 && c.b > 200;
            }
        EXPECT_TRUE(light) << "no text pixels inside the label's rectangle";
    }
}

}  // namespace
