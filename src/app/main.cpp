// orvanflarn: the game's executable.
//
//   orvanflarn --headless --autoplay idle --scene 4 --server http://127.0.0.1:3000/ --data-dir D
//
// Without --headless (and with a display) the game opens its window; --screenshot FILE.png with
// --frames N saves the Nth frame and exits.
//
// Prints "scene N" at every scene change and, each time an autoplayed run has reached the
// game-over scene, "final score S distance D best B" (the values the game showed and saved, and
// the best score its game-over screen shows). The game starts in scene 0, the splash. An
// autoplayed game plays the start-up screens as a guest (FrontEndAutopilot), presses play in
// the menu, plays --runs runs (play again on game over), goes back to the menu and ends there.
// A run started in a later scene goes through the start-up scenes first (as a guest), which
// make the app-wide managers, sign the device in and open the socket. --ui-script FILE plays
// the steps of FILE through the screens first (UiScript; --control URL is the back end's test
// control, for one-time passwords); a step that fails ends the program with exit code 1.
//
// Exit codes: 0 when the program did what it was asked, 1 when something failed (one line on
// stderr names what and why), 2 for a usage error (the reason and the usage line).

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/AppManagers.h"
#include "content/RunSeed.h"
#include "content/DataAssetCheck.h"
#include "content/Scenes.h"
#include "content/screens/StartupErrorScreen.h"
#include "engine/core/App.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceServices.h"
#include "engine/device/PosixDeviceServices.h"
#include "engine/fx/Camera.h"
#include "engine/input/Screen.h"
#include "engine/sdl/Desktop.h"
#include "engine/sdl/ScreenSpace.h"
#include "engine/store/AssetFolder.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "foundation/OrvanFlarnScene.h"
#include "frontend/autopilot/FrontEndAutopilot.h"
#include "frontend/autopilot/UiScript.h"
#include "frontend/screens/Screen_GameOver.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/autopilot/Autopilot.h"
#include "gameplay/autopilot/AutopilotPolicy.h"
#include "engine/core/Objects.h"
#include "gameplay/autopilot/MenuAutopilot.h"
#include "gameplay/ships/NonPlayableSpaceship.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "online/RestAPIManager.h"
#include "online/ServerVariables.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLoading = static_cast<int>(game::OrvanFlarnScene::Loading);
constexpr int kMenu = static_cast<int>(game::OrvanFlarnScene::Mainmenu);
constexpr int kGameplay = static_cast<int>(game::OrvanFlarnScene::Gameplay);
constexpr int kGameOver = static_cast<int>(game::OrvanFlarnScene::GameOver);
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kHeadlessFrames = 600;

/// What the command line asked for.
struct Options {
    std::string server = game::ServerVariables::baseApiURL;
    std::string dataDir;
    std::string assetsDir;
    bool headless = false;
    std::string autoplay;
    std::optional<game::AutopilotPolicy> policy;
    std::string seedText;
    std::optional<uint32_t> seed;
    int scene = 0;
    std::optional<int> frames;
    std::string screenshot;
    /// Window width and height in pixels; empty: the desktop default (540 x 960).
    std::vector<int> window;
    /// --frames counts from the first load of this scene (screenshots of a given screen).
    std::optional<int> framesFromScene;
    /// --screenshot-when as given: what the screenshot waits for after --frames.
    std::string screenshotWhen;
    /// --screenshot-when rival-in-view: the shot waits for the rival to fly well in view.
    bool shotWaitsForRival = false;
    /// The window's frames advance the game by exactly kFrame each.
    bool fixedStep = false;
    std::string logLevelText;
    /// --log-level; nothing: the level ORVAN_LOG or the log's default sets.
    std::optional<engine::log::Level> logLevel;
    int runs = 1;
    std::string uiScript;
    std::string controlUrl;
    /// The steps of --ui-script.
    std::vector<game::UiScript::Step> uiSteps;
    bool checkData = false;
};

/// One line on stderr naming what failed and why; the failure exit code.
int Fail(const std::string& what) {
    std::fprintf(stderr, "orvanflarn: %s\n", what.c_str());
    return kExitFailure;
}

/// "usage: orvanflarn [--server URL] ...", made from the options themselves.
std::string UsageLine(const CLI::App& cli) {
    std::string line = "usage: orvanflarn";
    for (const CLI::Option* opt : cli.get_options()) {
        const std::string name = opt->get_name();
        if (name == "--help") continue;
        line += " [" + name;
        if (!opt->get_type_name().empty()) line += " " + opt->get_type_name();
        line += "]";
    }
    return line;
}

/// The reason, then the usage line and where the help is; the usage exit code.
int UsageError(const CLI::App& cli, const std::string& why) {
    std::fprintf(stderr, "orvanflarn: %s\n%s\n(orvanflarn --help lists every option)\n",
                 why.c_str(), UsageLine(cli).c_str());
    return kExitUsage;
}

/// A seed is a whole decimal number from 0 to 4294967295, nothing else.
std::optional<uint32_t> ParseSeed(const std::string& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(value);
}

bool EndsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png" && fs::path(path).filename() != ".png";
}

/// Reads the command line into `o`. Returns an exit code when the program ends here (help, or
/// a usage error), nothing when it goes on.
std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"orvanflarn: an endless space corridor arcade game.", "orvanflarn"};
    cli.footer(
        "Assets (the data and sprites folders) are looked for beside the executable: "
        "<dir>/assets, <dir>/../share/orvanflarn/assets, <dir>/../assets; --assets overrides.\n"
        "Log levels: debug (everything, also per-frame and per-object lines), info (warnings, "
        "errors, scene changes, sign-in and save outcomes), warning, error. The environment "
        "variable ORVAN_LOG sets the level when --log-level is not given.\n"
        "Exit codes: 0 done, 1 something failed (one line on stderr says what), 2 usage error.");
    cli.add_option("--server", o.server,
                   "Back end base address (default " + game::ServerVariables::baseApiURL + ")")
        ->type_name("URL");
    cli.add_option("--data-dir", o.dataDir,
                   "Folder for settings and saves (default $XDG_DATA_HOME/orvanflarn, else "
                   "~/.local/share/orvanflarn)")
        ->type_name("DIR");
    cli.add_option("--assets", o.assetsDir,
                   "Folder holding the game's assets (default: found beside the executable)")
        ->type_name("DIR");
    cli.add_flag("--headless", o.headless,
                 "Run without a window (default: a window when a display is found)");
    cli.add_option("--autoplay", o.autoplay,
                   "Autopilot policy: idle, wall or avoid (default: none, you play)")
        ->type_name("POLICY");
    cli.add_option("--seed", o.seedText,
                   "Seed of the shared random generator, 0 to 4294967295 (default: from the "
                   "clock)")
        ->type_name("N");
    cli.add_option("--scene", o.scene, "Scene to start in, 0 to 5 (default 0)")->type_name("N");
    cli.add_option("--frames", o.frames,
                   "Frames to run, at least 1 (default: " + std::to_string(kHeadlessFrames) +
                       " headless without autoplay; until closed in the window)")
        ->type_name("N");
    cli.add_option("--screenshot", o.screenshot,
                   "Save the window's last frame to this .png file (default: none)")
        ->type_name("FILE.png");
    cli.add_option("--window", o.window,
                   "Window size in pixels, width then height, 64 to 8192 each (default 540 960)")
        ->type_name("W H")
        ->expected(2)
        ->check(CLI::Range(64, 8192));
    cli.add_option("--frames-from-scene", o.framesFromScene,
                   "Count --frames from the first load of this scene, 0 to 5 (default: from the "
                   "start)")
        ->type_name("N")
        ->check(CLI::Range(0, 5));
    cli.add_option("--screenshot-when", o.screenshotWhen,
                   "rival-in-view: from frame --frames on, the window goes on until the rival "
                   "ship flies well in view, level with or ahead of the player ship, and saves "
                   "that frame; fails when the run ends first (default: the frame --frames)")
        ->type_name("CONDITION");
    cli.add_flag("--fixed-step", o.fixedStep,
                 "Each window frame advances the game by exactly 1/60 s however long it takes "
                 "to draw, as headless frames do, so a seed replays the same run in the window "
                 "(default: the wall clock)");
    cli.add_option("--runs", o.runs,
                   "Runs an autoplayed game plays before it goes back to the menu, 1 to 1000 "
                   "(default 1)")
        ->type_name("N");
    cli.add_option("--ui-script", o.uiScript,
                   "Play the steps of this file through the screens first (default: none)")
        ->type_name("FILE");
    cli.add_option("--control", o.controlUrl,
                   "The back end's test control, for the one-time passwords of --ui-script")
        ->type_name("URL");
    cli.add_flag("--check-data", o.checkData,
                 "Check the data assets, print each problem and exit (0 when all pass)");
    cli.add_option("--log-level", o.logLevelText,
                   "Least level of log lines shown: debug, info, warning or error (default info)")
        ->type_name("LEVEL");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success&) {
        // --help: the only flag that ends the program successfully here.
        std::printf("%s", cli.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        return UsageError(cli, e.what());
    }

    // Each flag given is checked once, in this order, and what it was read as kept in `o`: the
    // first one refused is the usage error ("--flag: why").
    using Refusal = std::function<std::string()>;
    const std::pair<const char*, Refusal> checks[] = {
        {"--autoplay",
         [&o] {
             o.policy = game::ParseAutopilotPolicy(o.autoplay);
             return o.policy ? std::string()
                             : "unknown policy \"" + o.autoplay + "\" (idle, wall or avoid)";
         }},
        {"--scene",
         [&o] {
             return o.scene >= 0 && o.scene <= kGameOver
                        ? std::string()
                        : std::to_string(o.scene) + " is not a scene number from 0 to " +
                              std::to_string(kGameOver);
         }},
        {"--frames",
         [&o] {
             return *o.frames >= 1
                        ? std::string()
                        : std::to_string(*o.frames) + " is not a number of frames (1 or more)";
         }},
        {"--runs",
         [&o] {
             return o.runs >= 1 && o.runs <= 1000
                        ? std::string()
                        : std::to_string(o.runs) + " is not a number of runs from 1 to 1000";
         }},
        {"--seed",
         [&o] {
             o.seed = ParseSeed(o.seedText);
             return o.seed ? std::string()
                           : "\"" + o.seedText + "\" is not a whole number from 0 to 4294967295";
         }},
        {"--server",
         [&o] {
             const std::string why = game::ServerVariables::RefusalOf(o.server);
             return why.empty() ? why : "\"" + o.server + "\" cannot be used: " + why;
         }},
        {"--screenshot",
         [&o] {
             return EndsWithPng(o.screenshot) ? std::string()
                                              : "\"" + o.screenshot + "\" must name a .png file";
         }},
        {"--screenshot-when",
         [&o] {
             o.shotWaitsForRival = o.screenshotWhen == "rival-in-view";
             if (!o.shotWaitsForRival)
                 return "unknown condition \"" + o.screenshotWhen + "\" (rival-in-view)";
             return o.screenshot.empty() ? std::string("needs --screenshot FILE.png")
                                         : std::string();
         }},
        {"--log-level",
         [&o] {
             o.logLevel = engine::log::ParseLevel(o.logLevelText);
             return o.logLevel
                        ? std::string()
                        : "\"" + o.logLevelText + "\" is not one of debug, info, warning, error";
         }},
        {"--data-dir",
         [&o] { return o.dataDir.empty() ? "the folder name is empty" : std::string(); }},
        {"--assets",
         [&o] { return o.assetsDir.empty() ? "the folder name is empty" : std::string(); }},
        {"--ui-script",
         [&o] {
             // An empty name plays no script.
             if (o.uiScript.empty()) return std::string();
             std::ifstream file(o.uiScript);
             std::stringstream text;
             text << file.rdbuf();
             if (!file) return o.uiScript + " cannot be read";
             std::string error;
             return game::UiScript::Parse(text.str(), o.uiSteps, error) ? std::string() : error;
         }},
    };
    for (const auto& [flag, refusal] : checks) {
        if (cli.count(flag) == 0) continue;
        if (const std::string why = refusal(); !why.empty())
            return UsageError(cli, std::string(flag) + ": " + why);
    }
    return std::nullopt;
}

/// Checks that `folder` exists (or can be made) and can be written; the reason when not.
std::string FolderProblem(const fs::path& folder) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return "cannot be created: " + ec.message();
    }
    if (!fs::is_directory(folder, ec)) return "is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "cannot be written: " + std::string(std::strerror(errno));
    return {};
}

/// --assets names the asset folder; without it the folder is looked for beside the executable.
void ChooseAssetFolder(const Options& o) {
    if (!o.assetsDir.empty()) engine::AssetFolder::SetRoot(fs::absolute(o.assetsDir));
}

/// Everything the game needs before its first scene: log level, assets, data folder, server,
/// seed. Returns an exit code when something is unusable.
std::optional<int> Prepare(const Options& o) {
    if (o.logLevel) engine::log::SetMinLevel(*o.logLevel);

    ChooseAssetFolder(o);
    if (!engine::AssetFolder::IsAssetFolder(engine::AssetFolder::Root())) {
        if (!o.assetsDir.empty()) return Fail("--assets " + o.assetsDir + ": no data folder in it");
        return Fail("no assets found beside the executable (looked in " +
                    engine::AssetFolder::Root().string() + " and two more); give --assets DIR");
    }

    if (!o.dataDir.empty()) engine::DataFolder::SetRoot(fs::absolute(o.dataDir));
    const fs::path data = o.dataDir.empty() ? engine::DataFolder::Root() : fs::absolute(o.dataDir);
    if (const std::string why = FolderProblem(data); !why.empty())
        return Fail("data folder " + data.string() + " " + why);

    if (!o.screenshot.empty()) {
        const fs::path parent = fs::absolute(o.screenshot).parent_path();
        std::error_code ec;
        if (!fs::is_directory(parent, ec))
            return Fail("--screenshot " + o.screenshot + ": its folder does not exist");
        if (::access(parent.c_str(), W_OK | X_OK) != 0)
            return Fail("--screenshot " + o.screenshot +
                        ": its folder cannot be written: " + std::strerror(errno));
    }

    game::ServerVariables::SetBaseApiURL(o.server);
    // Without a seed every start plays differently; a given seed replays a run.
    const uint32_t seed =
        o.seed ? *o.seed
               : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);
    // The grid layers seed the course of each run: a given seed replays the same course, and
    // without one every run takes a new one from the clock.
    if (o.seed) game::content::RunSeed::Set(static_cast<int32_t>(*o.seed));

    // A read-only settings file still starts the game: the store has said so once, and keeps
    // this run's changes in memory on top of what the file holds.
    auto store = std::make_unique<engine::SqliteSettingsStore>();
    if (!store->IsPersistent() && !store->IsReadOnlyFile())
        return Fail("data folder " + data.string() + ": the settings store cannot be opened there");
    engine::PlayerPrefs::Install(std::move(store));
    return std::nullopt;
}

/// The game's clock. A manual one advances every frame by exactly the delta it is given, and
/// nothing waits for the display (headless runs, and the window's --fixed-step); otherwise the
/// wall clock, with the frame pacing.
std::unique_ptr<engine::Clock> MakeClock(bool manual) {
    if (!manual) return std::make_unique<engine::SteadyClock>();
    game::content::withFramePacing = false;
    return std::make_unique<engine::ManualClock>();
}

/// The scene to load first for --scene: the splash or the loading scene as asked. A later one
/// is reached from the splash, through the start-up scenes (which make the app-wide managers
/// and sign in first) played as a guest (AttachGuestPilot).
int FirstScene(const Options& o) {
    return o.scene > kLoading ? 0 : o.scene;
}

/// An autoplayed game, or one asked to start past the loading scene, plays the start-up screens
/// as a guest; past the menu it presses the menu's play button too, unless `menuPlayerPresses`
/// (the autoplayed run's menu player, which presses it itself).
void AttachGuestPilot(const Options& o, bool menuPlayerPresses) {
    if (!o.policy && o.scene <= kLoading) return;
    game::FrontEndAutopilot& pilot = game::FrontEndAutopilot::Attach();
    if (!menuPlayerPresses && (o.policy || o.scene > kMenu))
        pilot.AddRule("Screen_MainMenu", "btn_Play");
}

/// Prints "scene N" on every scene change and hands the run to the autopilot when asked.
void FollowScenes(const Options& o) {
    engine::SceneManager::AddSceneLoaded([&o](engine::Scene& loaded, engine::LoadSceneMode) {
        const int index = loaded.buildIndex();
        std::printf("scene %d\n", index);
        std::fflush(stdout);
        if (index == kGameplay && o.policy) game::Autopilot::Attach(*o.policy);
    });
}

/// The rival of an autoplayed run: the ship it drew, the player bullets it took, its deaths and
/// respawns, the seconds of the run while the player flew, and a digest of its path (x and z to
/// a tenth of a unit, every frame of the run), so that two runs of one seed can be compared.
/// Printed as "rival ship N hits H deaths D respawns R flown S path P".
class RivalRecord {
public:
    void Follow() {
        engine::SceneManager::AddSceneLoaded([this](engine::Scene& loaded, engine::LoadSceneMode) {
            if (loaded.buildIndex() != kGameplay) return;
            *this = RivalRecord();
            rival_.reset(engine::FindObjectOfType<game::NonPlayableSpaceship>());
            runStart_ = engine::Time::time;
        });
    }
    /// After each frame, while the player ship flies.
    void Sample() {
        const game::PlayableSpaceship* player = game::PlayableSpaceship::Instance.get();
        const game::NonPlayableSpaceship* r = rival_.get();
        if (!r || !player || player->isDead()) return;
        const glm::vec3 p = r->transform().position();
        Digest(std::llround(p.x * 10.0));
        Digest(std::llround(p.z * 10.0));
        flown_ = engine::Time::time - runStart_;
        ship_ = r->shipIndex;
        hits_ = r->bulletHits;
        deaths_ = r->deaths;
        respawns_ = r->respawns;
    }
    void Print() const {
        if (ship_ < 0) return;
        std::printf("rival ship %d hits %d deaths %d respawns %d flown %.1f path %016llx\n", ship_,
                    hits_, deaths_, respawns_, flown_, static_cast<unsigned long long>(path_));
    }

private:
    void Digest(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            path_ ^= static_cast<uint64_t>(v >> (8 * i)) & 0xffu;
            path_ *= 1099511628211ull;
        }
    }
    engine::Ref<game::NonPlayableSpaceship> rival_;
    uint64_t path_ = 1469598103934665603ull;
    double runStart_ = 0.0;
    double flown_ = 0.0;
    int ship_ = -1;
    int hits_ = 0;
    int deaths_ = 0;
    int respawns_ = 0;
};

/// The device sign-in failed and nothing signed in since: the reason, for the one failure line.
std::optional<std::string> SignInFailure() {
    const int result = game::RestAPIManager::lastDeviceLoginResult;
    if (result == 0 || result == 1) return std::nullopt;
    return "could not sign in at " + game::ServerVariables::baseApiURL +
           (result == 400 ? std::string(": the back end did not answer")
                          : ": the back end answered with code " + std::to_string(result));
}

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

/// For --screenshot-when rival-in-view: the rival flies in the picture, shown and alive, in
/// front of the camera and well inside the view, level with or ahead of the player ship and far
/// enough beside it on the screen not to be hidden behind it.
bool RivalWellInView() {
    const game::PlayableSpaceship* player = game::PlayableSpaceship::Instance.get();
    const auto* rival = engine::FindObjectOfType<game::NonPlayableSpaceship>();
    const engine::Camera* camera = engine::Camera::main();
    if (!player || !rival || !camera || player->isDead() || rival->isDead() ||
        !rival->stateManager)
        return false;
    const glm::vec3 r = camera->WorldToScreenPoint(rival->transform().position());
    const glm::vec3 p = camera->WorldToScreenPoint(player->transform().position());
    const auto w = static_cast<float>(engine::Screen::width);
    const auto h = static_cast<float>(engine::Screen::height);
    // Inside by this much of the width on every side: the whole ship is in the picture.
    const float margin = 0.22f * w;
    const bool inside = r.z > 0.f && r.x >= margin && r.x <= w - margin && r.y >= margin &&
                        r.y <= h - margin;
    // Depth along the view: the rival no more than a little nearer the camera than the player.
    const bool levelOrAhead = r.z >= p.z - 50.f;
    const bool apart = glm::distance(glm::vec2(r), glm::vec2(p)) >= 0.2f * w;
    return inside && levelOrAhead && apart;
}

/// A person plays in a window, on the real clock (with --fixed-step, on a virtual one); links open in the desktop's browser. When the
/// start-up refused something, the window shows the problems instead of the game.
int RunWindow(const Options& o, const std::vector<std::string>& refused) {
    // A fixed step plays the frames of a headless run, on its clock.
    engine::App app(MakeClock(o.fixedStep));
    app.buildList = refused.empty() ? game::content::Scenes::BuildList()
                                    : game::content::StartupErrorBuildList(refused);
    engine::DeviceServices::Install(std::make_unique<engine::PosixDeviceServices>());
    FollowScenes(o);
    // Until a frame-rate manager takes over, the display's refresh paces the frames.
    engine::Time::vSyncCount = o.fixedStep ? 0 : 1;
    app.LoadSceneNow(refused.empty() ? FirstScene(o) : 0);
    // A UI script plays its steps first (a failed step is logged and the window stays open);
    // otherwise a later scene asked for is reached as a guest, through the start-up screens
    // and, past the menu, the menu's play button. The error screen of a refused start-up is
    // left to the player.
    if (refused.empty() && !o.uiScript.empty()) {
        game::UiScript::Attach(o.uiSteps, o.controlUrl);
    } else if (refused.empty()) {
        AttachGuestPilot(o, false);
    }
    engine::sdl::DesktopOptions options;
    options.screenshotPath = o.screenshot;
    if (o.window.size() == 2) {
        options.width = o.window[0];
        options.height = o.window[1];
    }
    if (o.fixedStep) options.fixedStep = kFrame;
    options.frames = o.frames.value_or(o.shotWaitsForRival ? 1 : 0);
    if (o.framesFromScene && options.frames > 0) {
        // Nothing stops the loop until the scene has loaded; then --frames more frames run.
        const int wanted = options.frames;
        options.frames = 0;
        engine::SceneManager::AddSceneLoaded(
            [&options, wanted, scene = *o.framesFromScene](engine::Scene& loaded,
                                                           engine::LoadSceneMode) {
                if (loaded.buildIndex() == scene && options.frames == 0)
                    options.frames = engine::Time::frameCount + wanted;
            });
    }
    // Waiting for the rival: the shot is of the first frame it is well in view; once a run has
    // begun and is over, there is nothing more to wait for.
    bool runLoaded = false;
    bool missed = false;
    if (o.shotWaitsForRival) {
        engine::SceneManager::AddSceneLoaded(
            [&runLoaded](engine::Scene& loaded, engine::LoadSceneMode) {
                if (loaded.buildIndex() == kGameplay) runLoaded = true;
            });
        options.lastFrameWhen = [&runLoaded, &missed] {
            if (RivalWellInView()) return true;
            const game::PlayableSpaceship* player = game::PlayableSpaceship::Instance.get();
            const bool inRun = engine::SceneManager::ActiveSceneIndex() == kGameplay && player &&
                               !player->isDead();
            missed = runLoaded && !inRun;
            return missed;
        };
    }
    // Closing the window while a run's saves wait for their replies waits for them (the
    // request time-out bounds it).
    options.busy = [] {
        const game::GameplayManager* run = game::GameplayManager::Instance.get();
        return run && run->distanceSaveSent() && !run->gameOverRequested();
    };
    const int rc = engine::sdl::RunDesktop(app, options);
    if (rc != 0) return rc;
    if (missed) {
        std::error_code ec;
        fs::remove(o.screenshot, ec);
        return Fail("--screenshot-when rival-in-view: the run ended before the rival came "
                    "into view");
    }
    if (!o.screenshot.empty()) PrintDrawnWidgets();
    return refused.empty() ? 0 : game::content::DataAssetCheck::kExitRefused;
}

/// Frames on a virtual clock, as fast as the network allows.
int RunHeadless(const Options& o) {
    engine::App app(MakeClock(true));
    app.buildList = game::content::Scenes::BuildList();

    FollowScenes(o);
    // The screens around the runs: play, play again until the runs are done, back to the menu.
    std::optional<game::MenuAutopilot> menuPilot;
    RivalRecord rival;
    bool saveFailed = false;
    if (o.policy) {
        rival.Follow();
        menuPilot.emplace(o.runs);
        menuPilot->onRunEnded = [&saveFailed, &rival](int) {
            rival.Print();
            const game::RunResult& run = game::GameplayManager::lastRun;
            const auto* over = engine::FindObjectOfType<game::Screen_GameOver>();
            const std::string best = over && over->txt_PlayerHighScore
                                         ? over->txt_PlayerHighScore->text()
                                         : std::string("-");
            std::printf("final score %d distance %d best %s\n", run.score, run.distance,
                        best.c_str());
            // One line per save that went out; the game-over screen is left only once both
            // have ended (see the loop below).
            const auto line = [&saveFailed](const char* what, bool sent, bool saved,
                                            const std::string& why) {
                if (!sent) return;
                if (saved) {
                    std::printf("%s save: ok\n", what);
                } else {
                    std::printf("%s save: failed (%s)\n", what, why.c_str());
                    saveFailed = true;
                }
            };
            line("score", run.scoreSent, run.scoreSaved, run.scoreFailure);
            line("distance", run.distanceSent, run.distanceSaved, run.distanceFailure);
            std::fflush(stdout);
        };
    }
    app.LoadSceneNow(FirstScene(o));
    // A UI script plays its steps first; the guest takes over once it is done.
    game::UiScript* script =
        o.uiScript.empty() ? nullptr : &game::UiScript::Attach(o.uiSteps, o.controlUrl);
    if (!script) AttachGuestPilot(o, menuPilot.has_value());

    // Frames advance virtual time as fast as they run. Only while the network awaits a reply (the
    // sign-in, the socket connection, a request's acknowledgement, a save's) does a frame wait
    // for it, and then no longer than its turn on the wall clock would come: the game's waits
    // and time-outs on the network then mean what they say, and nothing else costs wall time.
    // Every scene load starts the physics cadence afresh, so the run begins at the same point of
    // it however long the network took: the same seed gives the same run.
    const int frameLimit =
        o.policy
            ? static_cast<int>((game::DefaultAutopilotTimeCap(*o.policy) + 300.0) * o.runs / kFrame)
            : o.frames.value_or(kHeadlessFrames);
    using WallClock = std::chrono::steady_clock;
    const auto wallFrame =
        std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(kFrame));
    WallClock::time_point due = WallClock::now() + wallFrame;
    int frames = 0;
    for (; frames < frameLimit && !app.quitRequested(); ++frames) {
        const bool savesPending = game::GameplayManager::hasLastRun &&
                                  game::GameplayManager::lastRun.SavesPending();
        app.StepManual(kFrame, due);
        // The next frame's turn: one frame after this one's, or after now when the frames ran
        // ahead of the wall clock (as they do whenever nothing is awaited).
        due = std::min(due + wallFrame, WallClock::now() + wallFrame);
        rival.Sample();
        if (script && script->state() == game::UiScript::State::Failed)
            return Fail(script->failure());
        if (script && script->state() == game::UiScript::State::Done) {
            script = nullptr;
            AttachGuestPilot(o, menuPilot.has_value());
        }
        // The game-over screen is left only once both saves of the run have ended.
        if (menuPilot && !savesPending) {
            menuPilot->Step();
            if (menuPilot->finished()) break;
        }
        // An autoplayed run cannot be played without its sign-in: say so at once.
        // (A UI script may be showing how the game copes with a failed sign-in.)
        if (o.policy && !script && SignInFailure()) break;
    }
    if (const auto why = SignInFailure()) return Fail(*why);
    if (menuPilot) {
        if (!menuPilot->finished())
            return Fail(std::to_string(menuPilot->runsDone()) + " of " + std::to_string(o.runs) +
                        " runs reached the game-over scene in " + std::to_string(frames) +
                        " frames");
        if (saveFailed) return Fail("a save of the run failed; it is kept and sent again next time");
        return 0;
    }
    std::printf("ran %d frames, %.2f s of game time\n", engine::Time::frameCount,
                engine::Time::time);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (const auto rc = ParseOptions(argc, argv, o)) return *rc;
    if (!o.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        engine::log::Warning("no display found; running headless");
        o.headless = true;
    }
    if (o.checkData) {
        ChooseAssetFolder(o);
        return game::content::DataAssetCheck::RunCheckDataCommand();
    }
    if (const auto rc = Prepare(o)) return *rc;
    // Nothing starts on data the game refuses: headless the process ends, in the window the
    // problems are shown in place of the first scene.
    const std::vector<std::string> refused = game::content::DataAssetCheck::CheckStartup();
    if (!refused.empty() && o.headless) return game::content::DataAssetCheck::kExitRefused;
    return o.headless ? RunHeadless(o) : RunWindow(o, refused);
}
