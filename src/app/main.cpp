// orvanflarn: the game's executable.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/DataFolder.h"
#include "engine/store/DeviceId.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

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
    cli.add_option("--autoplay", autoplay, "Autopilot policy");
    cli.add_option("--seed", seed, "Seed of the shared random generator")->each([&](auto&&) {
        seedGiven = true;
    });
    cli.add_option("--scene", scene, "Scene to start in");
    cli.add_option("--frames", maxFrames, "Frames to run headless before stopping");
    CLI11_PARSE(cli, argc, argv);

    if (!dataDir.empty()) engine::DataFolder::SetRoot(std::filesystem::path(dataDir));
    if (seedGiven) engine::Random::InitState(seed);
    engine::PlayerPrefs::Install(std::make_unique<engine::SqliteSettingsStore>());
    engine::DeviceId::Get();

    auto clock = std::make_unique<engine::ManualClock>();
    engine::App app(std::move(clock));
    // The scenes arrive with the game's content; until then the start scene is empty.
    app.buildList.push_back({scene, "Start", [] {}});
    app.LoadSceneNow(scene);
    std::printf("scene %d loaded\n", engine::SceneManager::ActiveSceneIndex());
    for (int i = 0; i < maxFrames && !app.quitRequested(); ++i) app.StepManual(1.0 / 60.0);
    std::printf("ran %d frames, %.2f s of game time\n", engine::Time::frameCount,
                engine::Time::time);
    return 0;
}
