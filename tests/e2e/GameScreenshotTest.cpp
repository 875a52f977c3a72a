// The game itself in its window: the real binary plays its scenes at 1080 x 1920 under Xvfb with
// Mesa's software GL against the development back end, saves its last frame and prints where each
// drawn widget was. The pictures must show the corridor, and the HUD, the tutorial prompt and the
// game-over screen drawn with their sprites and text where the game says it drew them. On a
// fixed step a seed draws the same frame every time, and a shot that waits for the rival is
// taken in the run or fails without a picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Picture.h"
#include "engine/store/SqliteSettingsStore.h"
#include "integration/ChildProcess.h"
#include "integration/DevServer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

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
    const DrawnWidget* Find(const std::string& name) const {
        for (const DrawnWidget& w : widgets)
            if (w.name == name) return &w;
        return nullptr;
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count_if(widgets.begin(), widgets.end(),
                                              [&](const auto& w) { return w.name == name; }));
    }
};

class GameScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!e2e::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        ASSERT_TRUE(server.Running()) << server.StartError();
        char pattern[] = "/tmp/orvan-game-shot-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        fs::create_directories(folder / "data");
    }
    void TearDown() override {
        if (!folder.empty()) fs::remove_all(folder);
    }

    /// A run that starts with the tutorial already finished.
    void FinishTutorial() {
        engine::SqliteSettingsStore store(folder / "data" / engine::SqliteSettingsStore::kFileName);
        store.SetInt("tutorialCompleted", 1);
        store.Save();
    }

    /// A run that starts in `scene` (through the start-up screens) and takes its picture
    /// `frames` frames after `shotScene` has loaded.
    GameRun Run(int scene, int shotScene, int frames, std::vector<std::string> extra = {}) {
        integration::ChildProcess child;
        integration::ChildProcess::LaunchOptions launch;
        launch.program = "xvfb-run";
        const std::string w = std::to_string(windowWidth), h = std::to_string(windowHeight);
        launch.args = {"-a", "-s", "-screen 0 " + w + "x" + h + "x24", ORVAN_BINARY,
                       "--scene", std::to_string(scene), "--server", server.BaseUrl(),
                       "--data-dir", (folder / "data").string(), "--window", w, h,
                       "--screenshot", (folder / "game.png").string(), "--frames",
                       std::to_string(frames), "--frames-from-scene",
                       std::to_string(shotScene)};
        launch.args.insert(launch.args.end(), extra.begin(), extra.end());
        launch.env = {{"SDL_AUDIODRIVER", "dummy"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}};
        launch.quietStderr = true;
        launch.stderrToOutput = withStderr;
        launch.ownProcessGroup = true;  // a time-out ends xvfb-run's server with it
        GameRun run;
        if (!child.Start(launch)) {
            run.error = child.Error();
            return run;
        }
        // Software rendering at 1080 x 1920 takes about a minute for a whole run on a quiet
        // machine; the limit leaves room for a machine busy with the rest of the suite.
        run.lines = child.ReadAllLines(std::chrono::seconds(360));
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

    /// A fresh data folder, as for another first start.
    void FreshData() {
        fs::remove_all(folder / "data");
        fs::create_directories(folder / "data");
    }

    integration::DevServer server;
    fs::path folder;
    int windowWidth = kWidth;
    int windowHeight = kHeight;
    /// The program's standard error among the lines read (its failure line, the log).
    bool withStderr = false;
};

bool Printed(const GameRun& run, const std::string& line) {
    for (const auto& l : run.lines)
        if (l == line) return true;
    return false;
}

float Brightness(e2e::Rgb c) {
    return (c.r + c.g + c.b) / 3.f;
}

/// Share of the pixels of the widget's rectangle for which `pred` holds.
template <class Pred>
float Share(const e2e::Picture& p, const DrawnWidget& w, Pred pred) {
    int hits = 0, all = 0;
    for (int y = std::max(0, int(w.y)); y < std::min(p.height(), int(w.y + w.h)); ++y)
        for (int x = std::max(0, int(w.x)); x < std::min(p.width(), int(w.x + w.w)); ++x) {
            ++all;
            if (pred(p.At(x, y))) ++hits;
        }
    return all ? float(hits) / all : 0.f;
}

/// Light text pixels inside the widget's rectangle: drawn text, not an empty box.
bool HoldsText(const e2e::Picture& p, const DrawnWidget& w) {
    return Share(p, w, [](e2e::Rgb c) { return Brightness(c) > 150.f; }) > 0.01f;
}

/// A drawn sprite is not one flat colour: some of its pixels differ clearly from its centre.
bool HoldsShape(const e2e::Picture& p, const DrawnWidget& w) {
    const e2e::Rgb centre = p.At(int(w.x + w.w / 2), int(w.y + w.h / 2));
    const float differing = Share(p, w, [&](e2e::Rgb c) { return !e2e::Near(c, centre, 48.f); });
    return differing > 0.08f;
}

bool Red(e2e::Rgb c) {
    return c.r > 170.f && c.g < 130.f && c.b < 150.f;
}

void ExpectHearts(const e2e::Picture& picture, const GameRun& run, int count) {
    int hearts = 0;
    for (const DrawnWidget& w : run.widgets) {
        if (w.name != "img_filledHeart") continue;
        ++hearts;
        SCOPED_TRACE("heart " + std::to_string(hearts));
        // A heart: red in the middle, and red over part of its square only (its shape), where a
        // filled square would be red all over.
        EXPECT_TRUE(Red(picture.At(int(w.x + w.w / 2), int(w.y + w.h * 0.6f))))
            << e2e::Show(picture.At(int(w.x + w.w / 2), int(w.y + w.h * 0.6f)));
        const float red = Share(picture, w, Red);
        EXPECT_GT(red, 0.3f);
        EXPECT_LT(red, 0.85f) << "the heart fills its whole square: a flat rectangle";
        EXPECT_FALSE(Red(picture.At(int(w.x + 2), int(w.y + w.h - 3))))
            << "the heart's bottom-left corner is painted";
    }
    EXPECT_EQ(hearts, count);
}

TEST_F(GameScreenshotTest, TheTutorialPromptOverTheCorridorAndTheHud) {
    const GameRun run = Run(4, 4, 150);
    ASSERT_TRUE(run.error.empty()) << run.error;
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(Printed(run, "scene 4")) << "the gameplay scene never loaded";
    const e2e::Picture picture((folder / "game.png").string());
    ASSERT_TRUE(picture.loaded());
    ASSERT_EQ(picture.width(), kWidth);
    ASSERT_EQ(picture.height(), kHeight);

    // The 3D view below the HUD shows the corridor, not one flat colour: a fair share of its
    // pixels differ clearly from its most common colour.
    std::map<int, int> histogram;
    std::vector<e2e::Rgb> samples;
    for (int y = picture.height() / 2; y < picture.height() * 9 / 10; y += 2) {
        for (int x = picture.width() / 5; x < picture.width() * 4 / 5; x += 2) {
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

    // Above the corridor: a starry sky, some pixels much brighter than the dark around them.
    int stars = 0;
    for (int y = 300; y < 420; ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (Brightness(picture.At(x, y)) > 110.f) ++stars;
    EXPECT_GT(stars, 5) << "no stars above the corridor";

    ExpectHearts(picture, run, 3);

    // The tutorial's text box: a framed panel holding its light text; the pause button's icon.
    const DrawnWidget* box = run.Find("TutorialTextBox");
    ASSERT_NE(box, nullptr) << "the tutorial text box is not drawn";
    EXPECT_TRUE(HoldsShape(picture, *box));
    for (const char* name : {"lbl_tutorial", "img_icon"}) {
        SCOPED_TRACE(name);
        const DrawnWidget* w = run.Find(name);
        ASSERT_NE(w, nullptr) << "not drawn";
        EXPECT_TRUE(HoldsText(picture, *w)) << "nothing light inside its rectangle";
    }
}

TEST_F(GameScreenshotTest, MidRunTheHudShowsScoreHeatAndTheMultiplierRing) {
    // The frames follow the real clock (each up to a third of a second), so on a busy machine
    // the run can be over before the last frame; then a shorter run is taken.
    GameRun run;
    for (int frames : {60, 30, 15}) {
        fs::remove_all(folder / "data");
        fs::create_directories(folder / "data");
        FinishTutorial();
        run = Run(4, 4, frames, {"--autoplay", "avoid", "--seed", "7"});
        ASSERT_TRUE(run.error.empty()) << run.error;
        ASSERT_EQ(run.status, 0);
        if (!Printed(run, "scene 5")) break;
    }
    ASSERT_FALSE(Printed(run, "scene 5")) << "every run was over before its last frame";
    const e2e::Picture picture((folder / "game.png").string());
    ASSERT_TRUE(picture.loaded());
    ASSERT_EQ(picture.width(), kWidth);

    ExpectHearts(picture, run, run.Count("img_filledHeart"));
    EXPECT_GE(run.Count("img_filledHeart"), 1) << "no full heart drawn";
    const DrawnWidget* score = run.Find("lbl_score");
    const DrawnWidget* heat = run.Find("lbl_heat");
    const DrawnWidget* bar = run.Find("HeatBar");
    ASSERT_TRUE(score && heat && bar) << "score, heat text or heat bar not drawn";
    EXPECT_TRUE(HoldsText(picture, *score));
    EXPECT_TRUE(HoldsText(picture, *heat));
    // The bar's frame: a light rim around a dark inside, not a flat rectangle.
    float rim = 0.f;
    for (int dy = 0; dy < 6; ++dy)
        rim = std::max(rim, Brightness(picture.At(int(bar->x + bar->w / 2), int(bar->y) + dy)));
    const float inside = Brightness(picture.At(int(bar->x + bar->w * 0.75f), int(bar->y + bar->h / 2)));
    EXPECT_GT(rim, inside + 30.f) << "the heat bar's frame is a flat rectangle";
    // The heat text keeps clear of the score.
    const bool apart = heat->y + heat->h <= score->y || score->y + score->h <= heat->y ||
                       heat->x + heat->w <= score->x || score->x + score->w <= heat->x;
    EXPECT_TRUE(apart);

    // The multiplier ring shows while a multiplier runs: a bright ring around a dark centre.
    if (const DrawnWidget* ring = run.Find("img_scoreMultiplierTimer")) {
        const float cx = ring->x + ring->w / 2, cy = ring->y + ring->h / 2;
        const float r = ring->w / 2;
        EXPECT_LT(Brightness(picture.At(int(cx), int(cy))), 90.f) << "the ring's centre";
        // The fill starts at the top and runs clockwise: just right of the top is filled.
        const e2e::Rgb rim = picture.At(int(cx + r * 0.81f * 0.17f), int(cy - r * 0.81f * 0.98f));
        EXPECT_GT(Brightness(rim), 120.f) << e2e::Show(rim);
    } else {
        GTEST_LOG_(INFO) << "no multiplier was running in the last frame";
    }
}

TEST_F(GameScreenshotTest, GameOverCaptionsItsNumbers) {
    // The autopilot flies into the wall; the picture is taken soon after game over opens.
    const GameRun run = Run(4, 5, 20, {"--autoplay", "wall"});
    ASSERT_TRUE(run.error.empty()) << run.error;
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(Printed(run, "scene 5"));
    const e2e::Picture picture((folder / "game.png").string());
    ASSERT_TRUE(picture.loaded());
    ASSERT_EQ(picture.height(), kHeight);
    for (const char* name : {"lbl_title", "lbl_scoreCaption", "lbl_currentscore",
                             "lbl_bestCaption", "lbl_PlayerHighScore", "lbl_distanceCaption",
                             "lbl_PlayerDistance"}) {
        SCOPED_TRACE(name);
        const DrawnWidget* w = run.Find(name);
        ASSERT_NE(w, nullptr) << "not drawn";
        EXPECT_TRUE(HoldsText(picture, *w) ||
                    Share(picture, *w, [](e2e::Rgb c) { return Brightness(c) > 110.f; }) > 0.01f)
            << "no text inside its rectangle";
    }
    for (const char* name : {"btn_Retry", "btn_MainMenu", "img_panel"}) {
        SCOPED_TRACE(name);
        const DrawnWidget* w = run.Find(name);
        ASSERT_NE(w, nullptr) << "not drawn";
        EXPECT_TRUE(HoldsShape(picture, *w)) << "a flat rectangle";
    }
}

// ---- Screenshots of a run on a fixed step ----------------------------------------------------
// A small window: the run does not depend on the window's size, and it draws fast.

TEST_F(GameScreenshotTest, OnAFixedStepASeedDrawsTheSameFrameTwice) {
    windowWidth = 270;
    windowHeight = 480;
    const std::vector<std::string> args = {"--autoplay", "avoid", "--seed", "5", "--fixed-step"};
    std::vector<std::string> pictures;
    for (int i = 0; i < 2; ++i) {
        FreshData();
        FinishTutorial();
        const GameRun run = Run(4, 4, 30, args);
        ASSERT_TRUE(run.error.empty()) << run.error;
        ASSERT_EQ(run.status, 0);
        std::ifstream in(folder / "game.png", std::ios::binary);
        pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(pictures.back().empty()) << "no picture saved";
    }
    EXPECT_TRUE(pictures[0] == pictures[1]) << "two runs of one seed drew different frames";
}

TEST_F(GameScreenshotTest, AShotThatWaitsForTheRivalTakesItInTheRun) {
    windowWidth = 270;
    windowHeight = 480;
    FinishTutorial();
    // This seed's rival flies beside the player about 9 s into the run.
    const GameRun run = Run(4, 4, 480,
                            {"--autoplay", "avoid", "--seed", "3", "--fixed-step",
                             "--screenshot-when", "rival-in-view"});
    ASSERT_TRUE(run.error.empty()) << run.error;
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(Printed(run, "scene 5")) << "the shot was not taken in the run";
    EXPECT_TRUE(fs::exists(folder / "game.png"));
}

TEST_F(GameScreenshotTest, AShotThatWaitsForTheRivalFailsWhenTheRunEndsFirst) {
    windowWidth = 270;
    windowHeight = 480;
    withStderr = true;
    FinishTutorial();
    // The autopilot flies into the wall long before the 600th frame of the run.
    const GameRun run = Run(4, 4, 600,
                            {"--autoplay", "wall", "--seed", "5", "--fixed-step",
                             "--screenshot-when", "rival-in-view"});
    ASSERT_TRUE(run.error.empty()) << run.error;
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(Printed(run, "orvanflarn: --screenshot-when rival-in-view: the run ended before "
                             "the rival came into view"));
    EXPECT_FALSE(fs::exists(folder / "game.png")) << "a picture without the rival was kept";
}

}  // namespace
