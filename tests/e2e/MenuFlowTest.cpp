// The menu and account screens in the real binary, headless, against the development back end,
// played through the widgets by a UI script as a player would:
//   1. a fresh device plays as a guest and renames itself in the menu; at its next start the
//      autopilot plays two runs (the second from the game-over screen's play-again button) and
//      goes back to the menu; the start after that greets the new name, and the profile shows
//      the best score and the last distance the back end holds;
//   2. a device signed in by e-mail changes its avatar, logs out (the game restarts from the
//      splash) and signs in again with its e-mail address;
//   3. after an autoplayed run the leaderboard shows the best score the back end saved in the
//      player's own row, highlighted;
//   4. a run paused by the HUD's pause button holds while the settings are open; the sound is
//      switched off there, and closing the settings lets the run go on; the switch is stored.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ui/Theme.h"
#include "e2e/ScriptedGame.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/store/TempDir.h"
#include "integration/ChildProcess.h"
#include "integration/DevServerTest.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Slash-separated widget paths as the UI script writes them, from the screen down. A step can also
// use a bare name such as btn_Profile, but btn_Submit sits on two of the screens used here, so
// steps that need one particular widget spell out its path. Printed() is asked with the same text
// that the print step was given, so both sides share one constant.
constexpr const char* kMenuName = "Screen_MainMenu/mainMenuContent/img_PilotCard/lbl_UserName";
constexpr const char* kPopupTitle = "Screen_AttentionErrorPopup/Popup/img_frame/lbl_title";
constexpr const char* kPopupButton =
    "Screen_AttentionErrorPopup/Popup/img_frame/Buttons/btn_Button1";
constexpr const char* kBest =
    "Screen_ProfileData/img_Page/txt_PlayerHighScoreGroup/txt_PlayerHighScore";
constexpr const char* kDistance =
    "Screen_ProfileData/img_Page/txt_PlayerDistanceGroup/txt_PlayerDistance";
// The SelfScore part picks out the player's own row, while the bare Item_leaderboard is enough for
// the step that waits for rows to appear.
constexpr const char* kOwnRow = "SelfScore/Item_leaderboard";

using TempFolder = engine::testing::TempDir;

// An aggregate that adds parsing but no data of its own, so Play can fill the base directly from a
// braced ScriptedRun. Declaring a constructor here would stop that initialisation from compiling.
struct GameRun : e2e::ScriptedRun {
    // Score and distance of each finished run, in the order printed. "final score 120 distance
    // 850" gives {120, 850}.
    std::vector<std::pair<int, int>> Results() const {
        std::vector<std::pair<int, int>> out;
        for (const std::string& line : lines) {
            int score = 0;
            int distance = 0;
            // sscanf returns the number of values it stored, so a line counts only if both were
            // read. The match starts at the beginning of the line: text printed in front of "final
            // score" would make the line drop out of the results.
            if (std::sscanf(line.c_str(), "final score %d distance %d", &score, &distance) == 2)
                out.emplace_back(score, distance);
        }
        return out;
    }
    /// The time scale and distance of each "run print" step, in order.
    std::vector<std::pair<float, double>> RunPrints() const {
        // Lines that do not fit the pattern are skipped, so callers check the size before
        // indexing.
        std::vector<std::pair<float, double>> out;
        for (const std::string& line : lines) {
            float scale = 0.f;
            double distance = 0.0;
            // The conversions must follow the variable types, %f for the float and %lf for the
            // double; changing one without the other is undefined behaviour. "ui run = time scale
            // 0 distance 132.5" gives {0, 132.5}.
            if (std::sscanf(line.c_str(), "ui run = time scale %f distance %lf", &scale,
                            &distance) == 2)
                out.emplace_back(scale, distance);
        }
        return out;
    }
};

// The tests look at a run from two sides: Play returns what the game printed, while UserNamed and
// Log ask the back end what it stored or received. Exact counts of users and requests therefore
// depend on a back end that holds nothing from another test.
class MenuFlowTest : public integration::DevServerTest {
protected:
    // The caller owns the data folder. Passing the same one to a second Play is how a test makes
    // the next start of the same device.
    GameRun Play(const fs::path& data, const std::string& script, std::vector<std::string> extra) {
        return {e2e::PlayScripted(Server(), data, script, extra, /*withLog=*/false)};
    }
    // Returns the first user with this name, or a null json when there is none; callers check
    // is_object() before reading fields. A user without an sName is treated as having an empty
    // name.
    json UserNamed(const std::string& name) {
        for (const auto& user : Server().Control("GET", "/users").body)
            if (user.value("sName", "") == name) return user;
        return json();
    }
    // The back end's log entries for one socket event. Tests use the size to count requests and
    // the last entry to read the newest payload.
    json Log(const std::string& event) {
        return Server().Control("GET", "/log?kind=socket&event=" + event).body;
    }
};

TEST_F(MenuFlowTest, GuestRenamesPlaysTwiceAndTheNextStartShowsWhatTheServerHolds) {
    TempFolder data;
    ASSERT_FALSE(data.Path().empty());
    // The empty std::string makes the + signs join strings. The neighbouring literals merge into
    // one first, and adding a const char* path to a bare literal would not compile.
    const std::string rename = std::string() +
                               "wait Screen_Selectmode 30\n"
                               "click btn_Guest\n"
                               "wait Screen_MainMenu 30\n"
                               "click btn_Profile\n"
                               "wait Screen_ProfileData 10\n"
                               "click btn_UserName\n"
                               "wait Screen_UpdateUserName 10\n"
                               "type Screen_UpdateUserName/img_Page/inp_UserName Ace\n"
                               "click Screen_UpdateUserName/img_Page/btn_Submit\n"
                               "wait Screen_AttentionErrorPopup 10\n"
                               "expect " + kPopupTitle + " Successful\n"
                               "click " + kPopupButton + "\n"
                               "print " + kMenuName + "\n";
    const GameRun first = Play(data.Path(), rename, {"--frames", "900"});
    ASSERT_TRUE(first.Ok()) << first.All();
    // Kept for the rest of the test: it is the key for finding the user in the back end, and the
    // name the later start has to show.
    const std::string name = first.Printed(kMenuName);
    // The name must end in Ace and have something in front of it: exactly "Ace" has size 3, yields
    // the empty string and fails. The length test also keeps substr from being given a start that
    // wrapped below zero.
    EXPECT_EQ(name.size() > 3 ? name.substr(name.size() - 3) : "", "Ace") << first.All();
    EXPECT_EQ(Log("reqUserUpdate").size(), 1u);

    // The next start goes straight to the menu; the autopilot plays two runs from there.
    const GameRun runs = Play(data.Path(), "", {"--autoplay", "wall", "--runs", "2", "--seed", "5"});
    ASSERT_TRUE(runs.Ok()) << runs.All();
    const auto results = runs.Results();
    // Must stop the test on a mismatch, since both entries are indexed below.
    ASSERT_EQ(results.size(), 2u) << runs.All();

    const json user = UserNamed(name);
    ASSERT_TRUE(user.is_object()) << Server().Control("GET", "/users").body.dump();
    // The two fields follow different rules: the score is the best of both runs, the distance that
    // of the last one. Runs of {120, 900} and {80, 700} must leave 120 and 700.
    EXPECT_EQ(user["nHighScore"], std::max(results[0].first, results[1].first));
    EXPECT_EQ(user["nDistance"], results[1].second);

    // Starts by waiting for the main menu, not the sign-in choice, so it also requires that the
    // guest is remembered in the data folder.
    const std::string look = std::string() +
                             "wait Screen_MainMenu 30\n"
                             "print " + kMenuName + "\n"
                             "click btn_Profile\n"
                             "wait Screen_ProfileData 10\n"
                             "print " + kBest + "\n"
                             "print " + kDistance + "\n";
    const GameRun second = Play(data.Path(), look, {"--frames", "900"});
    ASSERT_TRUE(second.Ok()) << second.All();
    EXPECT_EQ(second.Printed(kMenuName), name);
    EXPECT_EQ(second.Printed(kBest), std::to_string(user["nHighScore"].get<int>()));
    char km[32];
    // The profile shows kilometres with one decimal, so a stored 1234 is expected as "1.2km".
    // Dividing by a float matters: integer division would lose the decimals.
    std::snprintf(km, sizeof km, "%.1fkm", user["nDistance"].get<int>() / 1000.f);
    EXPECT_EQ(second.Printed(kDistance), km);
}

TEST_F(MenuFlowTest, AccountChangesItsAvatarLogsOutAndSignsInAgain) {
    TempFolder data;
    ASSERT_FALSE(data.Path().empty());
    const std::string email = "ann.e2e@example.com";
    // Used twice in the script below. It begins at the sign-in choice and ends in the main menu,
    // so the steps that follow can start from there.
    const std::string signIn = std::string() +
                               "wait Screen_Selectmode 30\n"
                               "click btn_OrvanID\n"
                               "wait Screen_LoadOrvanProfile 10\n"
                               "click btn_LoginWithOrvanID\n"
                               "wait inp_Email 10\n"
                               "type inp_Email " + email + "\n"
                               "toggle tgl_Terms on\n"
                               "click btn_SubmitEmail\n"
                               "wait inp_OTP 10\n"
                               "otp inp_OTP " + email + "\n"
                               "click btn_Login\n"
                               "wait Screen_MainMenu 40\n";
    // One process plays all of this. The second signIn first waits for Screen_Selectmode, so it
    // gets through only if logging out really led back to the sign-in choice.
    const std::string script = signIn +
                               "click btn_Profile\n"
                               "wait Screen_ProfileData 10\n"
                               "click btn_OrvanID\n"
                               "wait Screen_OrvanIDLogin 10\n"
                               "expect Screen_OrvanIDLogin/img_Page/lbl_email " + email + "\n"
                               "click btn_ChangeAvatar\n"
                               "wait Screen_OrvanAvatarSelection 10\n"
                               "click AvatarSlot_4\n"
                               "click BgSlot_2\n"
                               "click Screen_OrvanAvatarSelection/img_Page/btn_Submit\n"
                               "gone Screen_OrvanAvatarSelection 10\n"
                               "click btn_LogOut\n"
                               "click btn_ConfirmLogOut\n" + signIn +
                               "print " + kMenuName + "\n";
    const GameRun run = Play(data.Path(), script, {"--frames", "3000"});
    ASSERT_TRUE(run.Ok()) << run.All();

    const json avatar = Log("reqUpdateOrvanData");
    // back() on an empty array is undefined, so an absent request has to end the test here.
    ASSERT_FALSE(avatar.empty());
    // The numbers in the slot names are the ids sent: AvatarSlot_4 and BgSlot_2 must arrive as 4
    // and 2, with no offset.
    EXPECT_EQ(avatar.back()["payload"]["avatar"], 4);
    EXPECT_EQ(avatar.back()["payload"]["avatar_bg"], 2);
    EXPECT_EQ(Log("reqOrvanCommonLogoutData").size(), 1u);
    // One verification for each of the two sign-ins.
    EXPECT_EQ(Log("reqVerifyOtp").size(), 2u);
    // The account kept its avatar across the log-out.
    bool found = false;
    for (const auto& user : Server().Control("GET", "/users").body) {
        if (user.value("sEmail", "") != email) continue;
        found = true;
        EXPECT_EQ(user["nAvatarId"], 4);
        EXPECT_EQ(user["nAvatarBg"], 2);
    }
    // Without this flag the loop would pass silently if no user had the address.
    EXPECT_TRUE(found) << Server().Control("GET", "/users").body.dump();
}

}  // namespace

TEST_F(MenuFlowTest, AfterARunTheLeaderboardShowsTheSavedBestInThePlayersHighlightedRow) {
    TempFolder data;
    ASSERT_FALSE(data.Path().empty());
    const GameRun run = Play(data.Path(), "", {"--autoplay", "wall", "--runs", "1", "--seed", "5"});
    ASSERT_TRUE(run.Ok()) << run.All();
    const auto results = run.Results();
    ASSERT_EQ(results.size(), 1u) << run.All();
    // A score of zero could match a row that never received the result, so the comparison would
    // prove nothing.
    ASSERT_GT(results[0].first, 0) << run.All();
    const json users = Server().Control("GET", "/users").body;
    // A single user makes users[0] the player and is also why the rank expected below is 1.
    ASSERT_EQ(users.size(), 1u) << users.dump();
    EXPECT_EQ(users[0]["nHighScore"], results[0].first);

    const std::string row = kOwnRow;
    const std::string look = std::string() +
                             "wait Screen_MainMenu 30\n"
                             "click btn_Leaderboard\n"
                             "wait Screen_Leaderboard 10\n"
                             "wait Item_leaderboard 20\n"
                             "print " + row + "/lbl_rank\n"
                             "print " + row + "/lbl_name\n"
                             "print " + row + "/lbl_score\n"
                             "colour " + row + "/img_row\n";
    const GameRun board = Play(data.Path(), look, {"--frames", "900"});
    ASSERT_TRUE(board.Ok()) << board.All();
    EXPECT_EQ(board.Printed(row + "/lbl_score"), std::to_string(results[0].first));
    EXPECT_EQ(board.Printed(row + "/lbl_name"), users[0]["sName"].get<std::string>());
    EXPECT_EQ(board.Printed(row + "/lbl_rank"), "1");
    const engine::Color gold = game::ui::colour::kGold;
    char highlight[64];
    // Colours are compared as text, so the format must match the game's print: four components
    // with three decimals, alpha last. A component of 0.8431 is expected as "0.843".
    std::snprintf(highlight, sizeof highlight, "%.3f %.3f %.3f %.3f", gold.r, gold.g, gold.b,
                  gold.a);
    EXPECT_EQ(board.Printed("colour " + row + "/img_row"), highlight);
    EXPECT_EQ(Log("reqLeaderBoard").size(), 1u);
}

TEST_F(MenuFlowTest, SettingsOpenedFromTheHudHoldTheRunAndClosingThemLetsItGoOn) {
    TempFolder data;
    ASSERT_FALSE(data.Path().empty());
    // The run has to be moving before the pause, or there would be no distance to hold. The first
    // print falls while the settings are open and the second after the run has resumed; their
    // order is what the checks on prints rely on.
    const std::string script = "wait Screen_Selectmode 30\n"
                               "click btn_Guest\n"
                               "wait Screen_MainMenu 30\n"
                               "click btn_Play\n"
                               "wait Screen_Gameplay 30\n"
                               "run moving 10\n"
                               "click btn_pause\n"
                               "wait Screen_Settings 10\n"
                               "run print\n"
                               "run still 1\n"
                               "toggle tgl_Sound off\n"
                               "click Screen_Settings/img_Page/btn_Close\n"
                               "gone Screen_Settings 5\n"
                               "wait Screen_Gameplay 5\n"
                               "run moving 5\n"
                               "run print\n";
    const GameRun run = Play(data.Path(), script, {"--frames", "1500"});
    ASSERT_TRUE(run.Ok()) << run.All();
    const auto prints = run.RunPrints();
    ASSERT_EQ(prints.size(), 2u) << run.All();
    // Comparing floats exactly works here because 0 and 1 have exact representations: stopped
    // while the settings are open, full speed afterwards.
    EXPECT_EQ(prints[0].first, 0.f);
    EXPECT_GT(prints[0].second, 0.0);
    EXPECT_EQ(prints[1].first, 1.f);
    // The distance must continue from where it was held; a run started afresh would normally show
    // a smaller one.
    EXPECT_GT(prints[1].second, prints[0].second);

    engine::SqliteSettingsStore stored(data.Path() / "settings.db");
    EXPECT_EQ(stored.GetInt("soundOn", -1), 1);
    EXPECT_FALSE(stored.HasKey("musicOn"));
}
