#pragma once
// The leaderboard page as the main menu scene builds it (the menu screen and the leaderboard's
// real widget tree on the reference canvas), with the app-wide managers it talks to and a
// scripted socket server that answers its requests (MenuSession). Shared by the page's tests and
// benchmark.

#include <string>

#include <nlohmann/json.hpp>

#include "content/screens/MenuScreens.h"
#include "content/ui/Kit.h"
#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/ui/ScrollRect.h"
#include "frontend/MenuSession.h"
#include "frontend/screens/Screen_Leaderboard.h"

namespace content_testing {

class LeaderboardPage : public menu_testing::MenuSession {
public:
    static constexpr const char* kOwnUid = "u-me";

    /// Builds the scene in `h` and opens the menu with its socket connected.
    explicit LeaderboardPage(engine::testing::Harness& h) : h_(h) {
        h_.BuildScene([this] {
            MakeManagers();
            game::ui::ScreenCanvas canvas = game::ui::MakeScreenCanvas("MainMenuCanvas");
            menu = &game::content::BuildMainMenuScreen(canvas);
            manager->uiScreens.emplace_back(*menu);
            board = &game::content::BuildLeaderboardScreen(canvas);
            manager->uiScreens.emplace_back(*board);
        });
        rest->restUserInfo.sUid = kOwnUid;
        SignInAndConnect(h_);
        h_.Step(1);
    }

    /// A reply: the player's own entry at `ownRank`, then ranks 1 to `count` (the player's own
    /// entry among them at `ownRank`).
    static nlohmann::json Reply(int count, int ownRank) {
        const auto row = [](int rank, const std::string& uid) {
            return nlohmann::json{
                {"rank", rank},
                {"sName", uid == kOwnUid ? "Me" : "Pilot " + std::to_string(rank)},
                {"nHighScore", 100000 - rank},
                {"sUid", uid}};
        };
        nlohmann::json rows = nlohmann::json::array({row(ownRank, kOwnUid)});
        for (int rank = 1; rank <= count; ++rank)
            rows.push_back(row(rank, rank == ownRank ? kOwnUid : "u-" + std::to_string(rank)));
        return {{"success", 1}, {"leader_board_list", rows}, {"errormessage", ""}};
    }

    void Open() { menu->OnClick_Leaderboard(); }
    /// Answers the last request.
    void Answer(const nlohmann::json& reply) { server.Last().AckLast(reply); }
    void Close() { board->OnCloseClick(); }
    engine::ScrollRect& scroll() { return *board->_scrollView; }

    /// The leaderboard page, on the menu's canvas.
    game::Screen_Leaderboard* board = nullptr;

private:
    engine::testing::Harness& h_;
};

}  // namespace content_testing
