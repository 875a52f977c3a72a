// orvanflarn: the game's executable.
//
//   orvanflarn --headless --autoplay idle --scene 4 --server http://127.0.0.1:3000/ --data-dir D
//
// Without --headless (and with a display) the game opens its window; --screenshot FILE with
// --frames N saves the Nth frame as a PNG and exits.
//
// prints "scene N" at every scene change and, once an autoplayed run has reached the game-over
// scene, "final score S distance D" (the values the game showed and saved), then exits 0.
// A run started in a later scene goes through scenes 0 and 1 first, which make the app-wide
// managers, sign the device in and open the socket.

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "content/RunSeed.h"
#include "content/Scenes.h"
#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceServices.h"
#include "engine/device/PosixDeviceServices.h"
#include "engine/input/Screen.h"
#include "engine/sdl/Desktop.h"
#include "engine/sdl/ScreenSpace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/store/DataFolder.h"
#include "engine/store/DeviceId.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "foundation/OrvanFlarnScene.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/autopilot/Autopilot.h"
#include "gameplay/autopilot/AutopilotPolicy.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "online/ServerVariables.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kGameplay = static_cast<int>(game::OrvanFlarnScene::Gameplay);
constexpr int kGameOver = static_cast<int>(game::OrvanFlarnScene::GameOver);

/// After a screenshot: where each drawn widget of the last frame was, in window pixels (y down),
/// with the colour it was drawn in, so a test can look for it in the picture.
void PrintDrawnWidgets() {
    engine::RectTransform::LayoutPass layout;
    for (engine::Graphic* g : engine::Canvas::GraphicsInDrawOrder()) {
        if (!g->isActiveAndEnabled()) continue;
        auto* rt = g->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        const engine::Rect r = engine::sdl::ToWindowRect(rt->ScreenRect(), engine::Screen::height);
        const engine::Color c = g->DrawColor();
        std::printf("rect %s %.1f %.1f %.1f %.1f %.3f %.3f %.3f %.3f\n", g->name().c_str(), r.x,
                    r.y, r.width, r.height, c.r, c.g, c.b, c.a);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"orvanflarn: an endless space corridor arcade game"};
    std::string server;
    std::string dataDir;
    bool headless = false;
    std::string autoplay;
    uint32_t seed = 0;
    bool seedGiven = false;
    int scene = 0;
    int maxFrames = 600;
    cli.add_option("--server", server, "Back end base address, e.g. http://127.0.0.1:3000/");
    cli.add_option("--data-dir", dataDir, "Folder for settings and saves");
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--autoplay", autoplay, "Autopilot policy: idle, wall or avoid");
    cli.add_option("--seed", seed, "Seed of the shared random generator")->each([&](auto&&) {
        seedGiven = true;
    });
    cli.add_option("--scene", scene, "Scene to start in (0 .. 5)")->check(CLI::Range(0, kGameOver));
    std::string screenshot;
    bool framesGiven = false;
    cli.add_option("--frames", maxFrames,
                   "Frames to run (headless without autoplay, or in the window)")
        ->each([&](auto&&) { framesGiven = true; });
    cli.add_option("--screenshot", screenshot, "Save the window's last frame as a PNG");
    CLI11_PARSE(cli, argc, argv);

    std::optional<game::AutopilotPolicy> policy;
    if (!autoplay.empty()) {
        policy = game::ParseAutopilotPolicy(autoplay);
        if (!policy) {
            std::fprintf(stderr, "--autoplay: unknown policy \"%s\" (idle, wall, avoid)\n",
                         autoplay.c_str());
            return 2;
        }
    }
    if (!server.empty() && !game::ServerVariables::SetBaseApiURL(server)) {
        std::fprintf(stderr, "--server: not a usable address\n");
        return 2;
    }
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "no display found; running headless\n");
        headless = true;
    }

    if (!dataDir.empty()) engine::DataFolder::SetRoot(std::filesystem::path(dataDir));
    if (seedGiven) {
        engine::Random::InitState(seed);
        game::content::RunSeed::Set(static_cast<int32_t>(seed));
    }
    engine::PlayerPrefs::Install(std::make_unique<engine::SqliteSettingsStore>());
    engine::DeviceId::Get();

    // Later scenes are reached through the start-up scenes, which make the app-wide managers and
    // sign in first.
    const int first = scene <= 1 ? scene : 0;
    game::content::Scenes::afterLoading =
        scene <= 1 ? static_cast<int>(game::OrvanFlarnScene::Mainmenu) : scene;

    if (!headless) {
        // A person plays in a window, on the real clock; links open in the desktop's browser.
        engine::App app;
        app.buildList = game::content::Scenes::BuildList();
        engine::DeviceServices::Install(std::make_unique<engine::PosixDeviceServices>());
        engine::SceneManager::AddSceneLoaded([&](engine::Scene& loaded, engine::LoadSceneMode) {
            std::printf("scene %d\n", loaded.buildIndex());
            std::fflush(stdout);
            if (loaded.buildIndex() == kGameplay && policy) game::Autopilot::Attach(*policy);
        });
        // Until a frame-rate manager takes over, the display's refresh paces the frames.
        engine::Time::vSyncCount = 1;
        app.LoadSceneNow(first);
        engine::sdl::DesktopOptions options;
        options.screenshotPath = screenshot;
        options.frames = framesGiven ? maxFrames : 0;
        const int rc = engine::sdl::RunDesktop(app, options);
        if (rc == 0 && !screenshot.empty()) PrintDrawnWidgets();
        return rc;
    }

    auto clock = std::make_unique<engine::ManualClock>();
    engine::App app(std::move(clock));
    app.buildList = game::content::Scenes::BuildList();

    int gameOverLoads = 0;
    engine::SceneManager::AddSceneLoaded([&](engine::Scene& loaded, engine::LoadSceneMode) {
        const int index = loaded.buildIndex();
        std::printf("scene %d\n", index);
        std::fflush(stdout);
        if (index == kGameplay && policy) game::Autopilot::Attach(*policy);
        if (index == kGameOver) ++gameOverLoads;
    });

    app.LoadSceneNow(first);

    // Frames advance virtual time; a short real pause after each gives the network (which runs
    // on wall time) a chance to answer within the game's own time-outs. An autoplayed game waits
    // for the start-up scenes in frames of no length, so the run begins at the same point of
    // the physics-step cadence however long the network took: the same seed then gives the same
    // run.
    const int frameLimit =
        policy ? static_cast<int>((game::DefaultAutopilotTimeCap(*policy) + 300.0) / kFrame)
               : maxFrames;
    int frames = 0;
    for (; frames < frameLimit && !app.quitRequested(); ++frames) {
        const bool beforeRun = engine::SceneManager::ActiveSceneIndex() < kGameplay;
        const game::PlayableSpaceship* ship = game::PlayableSpaceship::Instance.get();
        // After death the game waits for the saves' acknowledgements: frames then keep pace
        // with the wall clock, so the request time-outs mean what they say.
        const bool awaitingSaves = ship && ship->isDead();
        app.StepManual(policy && beforeRun ? 0.0 : kFrame);
        std::this_thread::sleep_for(awaitingSaves ? std::chrono::microseconds(16667)
                                    : beforeRun   ? std::chrono::microseconds(1000)
                                                  : std::chrono::microseconds(300));
        if (policy && gameOverLoads > 0) break;
    }
    if (policy) {
        if (gameOverLoads == 0) {
            std::fprintf(stderr, "the run did not reach the game-over scene in %d frames\n",
                         frames);
            return 1;
        }
        // A few frames of the game-over scene, so its screen has shown the result.
        for (int i = 0; i < 5; ++i) app.StepManual(kFrame);
        std::printf("final score %d distance %d\n", game::GameplayManager::lastRun.score,
                    game::GameplayManager::lastRun.distance);
        return 0;
    }
    std::printf("ran %d frames, %.2f s of game time\n", engine::Time::frameCount,
                engine::Time::time);
    return 0;
}
