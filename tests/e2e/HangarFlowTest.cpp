// The hangar in the real binary against the development back end, played through the widgets by
// a UI script: headless, a guest opens the hangar from the menu, steps to the third ship,
// selects it, and the run that starts flies that ship; the next start's run flies it too. In its
// window under Xvfb, the hangar's preview shows the browsed ship's colours on the neon-rimmed
// stand, drawn by the hangar camera inside the preview's rectangle.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/Picture.h"
#include "e2e/ScriptedGame.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/store/TempDir.h"
#include "integration/ChildProcess.h"
#include "integration/DevServerTest.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSpeed = "Screen_Hangarmenu/img_Page/Stats/SpeedRow/lbl_SpeedValue";
constexpr const char* kHearts = "Screen_Hangarmenu/img_Page/Stats/HeartsRow/lbl_HeartsValue";
// The third ship of assets/data/registry.json and the start of its tuning line.
constexpr const char* kShipTwoLine =
    "Run ship 2 (Bulwark): forwardSpeed 350, maxSpeed 800, strafeSpeed 500, dashRollForce 550, "
    "fireRate 0.55";

struct GameRun : e2e::ScriptedRun {
    /// The lines that name the run's ship.
    std::vector<std::string> RunShips() const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (const auto at = l.find("Run ship "); at != std::string::npos)
                out.push_back(l.substr(at));
        return out;
    }
};

class HangarFlowTest : public integration::DevServerTest {
protected:
    /// The game with its log on the same output as its scene changes and UI prints.
    GameRun Play(const fs::path& data, const std::string& script, std::vector<std::string> extra) {
        return {e2e::PlayScripted(Server(), data, script, extra, /*withLog=*/true)};
    }
};

TEST_F(HangarFlowTest, TheShipPickedInTheHangarFliesTheRun) {
    engine::testing::TempDir data;
    ASSERT_FALSE(data.Path().empty());
    const std::string script = std::string() +
                               "wait Screen_Selectmode 30\n"
                               "click btn_Guest\n"
                               "wait Screen_MainMenu 30\n"
                               "click btn_Hangar\n"
                               "wait Screen_Hangarmenu 10\n"
                               "expect lbl_ShipName Kestrel\n"
                               "click btn_Right\n"
                               "expect lbl_ShipName Vantor\n"
                               "click btn_Right\n"
                               "expect lbl_ShipName Bulwark\n"
                               "print " + kSpeed + "\n"
                               "print " + kHearts + "\n"
                               "click btn_Select\n";
    const GameRun pick = Play(data.Path(), script, {"--frames", "1500"});
    ASSERT_TRUE(pick.Ok()) << pick.All();
    EXPECT_EQ(pick.Printed(kSpeed), "350");
    EXPECT_EQ(pick.Printed(kHearts), "4");
    // Select went through the gameplay-loading scene into a run of ship 2.
    EXPECT_TRUE(pick.Has("scene 3")) << pick.All();
    EXPECT_TRUE(pick.Has("scene 4")) << pick.All();
    const std::vector<std::string> ships = pick.RunShips();
    ASSERT_EQ(ships.size(), 1u) << pick.All();
    EXPECT_EQ(ships[0].rfind(kShipTwoLine, 0), 0u) << ships[0];
    {
        engine::SqliteSettingsStore store(data.Path() / engine::SqliteSettingsStore::kFileName);
        EXPECT_EQ(store.GetInt("shipSelected", -1), 2);
    }

    // The choice is kept: the next start's run, from the menu's play button, flies it again.
    const GameRun again = Play(data.Path(), "", {"--autoplay", "wall", "--seed", "3"});
    ASSERT_TRUE(again.Ok()) << again.All();
    const std::vector<std::string> next = again.RunShips();
    ASSERT_FALSE(next.empty()) << again.All();
    for (const std::string& line : next) EXPECT_EQ(line.rfind(kShipTwoLine, 0), 0u) << line;
}

// ---- The preview as drawn.

class HangarPreviewTest : public integration::DevServerTest {};

TEST_F(HangarPreviewTest, ThePreviewShowsTheBrowsedShipOnItsStand) {
    if (!e2e::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    // The third ship: an olive hull with orange wings and engines, colours nothing else of the
    // view has (one picture only: software GL is slow).
    const auto orange = [](e2e::Rgb c) {
        return c.r > 170.f && c.g > 90.f && c.g < 190.f && c.b < 80.f;
    };
    engine::testing::TempDir folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string script = "wait Screen_Selectmode 30\n"
                               "click btn_Guest\n"
                               "wait Screen_MainMenu 30\n"
                               "click btn_Hangar\n"
                               "wait Screen_Hangarmenu 10\n"
                               "click btn_Right\n"
                               "click btn_Right\n"
                               "expect lbl_ShipName Bulwark\n";
    std::ofstream(folder.Path() / "steps.txt") << script;
    fs::create_directories(folder.Path() / "data");

    integration::ChildProcess child;
    integration::ChildProcess::LaunchOptions launch;
    launch.program = "xvfb-run";
    // A small window: software GL draws it quickly, and the layout scales with it.
    launch.args = {"-a", "-s", "-screen 0 540x960x24", ORVAN_BINARY, "--scene", "2",
                   "--server", Server().BaseUrl(), "--data-dir",
                   (folder.Path() / "data").string(), "--window", "540", "960", "--screenshot",
                   (folder.Path() / "hangar.png").string(), "--frames", "420",
                   "--frames-from-scene", "2", "--ui-script",
                   (folder.Path() / "steps.txt").string(), "--control",
                   "http://127.0.0.1:" + std::to_string(Server().ControlPort()) + "/"};
    launch.env = {{"SDL_AUDIODRIVER", "dummy"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}};
    launch.quietStderr = true;
    ASSERT_TRUE(child.Start(launch)) << child.Error();
    const std::vector<std::string> lines = child.ReadAllLines(std::chrono::seconds(240));
    const int status = child.Wait(std::chrono::seconds(10));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed";

    // Where the preview was drawn, as the game printed it: x y width height in window pixels.
    float x = 0, y = 0, w = 0, h = 0;
    bool found = false;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string word, name;
        in >> word >> name;
        if (word == "rect" && name == "img_Preview") found = static_cast<bool>(in >> x >> y >> w >> h);
    }
    ASSERT_TRUE(found) << "the preview was not drawn";
    ASSERT_GT(w, 200.f);
    ASSERT_GT(h, 200.f);
    const e2e::Picture picture((folder.Path() / "hangar.png").string());
    ASSERT_TRUE(picture.loaded());

    const auto share = [&](float x0, float y0, float x1, float y1, auto pred) {
        int hits = 0, all = 0;
        for (int py = std::max(0, int(y0)); py < std::min(picture.height(), int(y1)); ++py)
            for (int px = std::max(0, int(x0)); px < std::min(picture.width(), int(x1)); ++px) {
                ++all;
                if (pred(picture.At(px, py))) ++hits;
            }
        return all ? float(hits) / all : 0.f;
    };
    const auto cyan = [](e2e::Rgb p) { return p.r < 130.f && p.g > 180.f && p.b > 200.f; };
    // The ship: its colour over a fair part of the view's middle, and nowhere outside the view
    // (the page and the stats around it).
    EXPECT_GT(share(x, y, x + w, y + h * 0.7f, orange), 0.004f) << "the ship is not seen";
    EXPECT_LT(share(0, y + h + 20.f, picture.width(), picture.height(), orange), 0.0005f)
        << "the ship's colour outside the preview";
    // The stand's glowing rim, in the lower part of the view.
    EXPECT_GT(share(x, y + h * 0.5f, x + w, y + h, cyan), 0.01f) << "no stand rim";
}

}  // namespace
