#pragma once
// The leaderboard page as the main menu scene builds it (the menu screen and the leaderboard's
// real widget tree on the reference canvas), with the app-wide managers it talks to and a
// scripted socket server that answers its requests. Shared by the page's tests and benchmark.

#include <string>

#include <nlohmann/json.hpp>

#include "content/screens/MenuScreens.h"
#include "content/ui/Kit.h"
#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_Leaderboard.h"
#include "frontend/screens/Screen_MainMenu.h"
#include "online/FakeSocketServer.h"
#include "online/MasterDataHolder.h"
#include "online/RestAPIManager.h"
#include "online/ServerVariables.h"
#include "online/WebSocketManager.h"

namespace content_testing {

class LeaderboardPage {
public:
    static constexpr const char* kOwnUid = "u-me";

    /// Builds the scene in `h` and opens the menu with its socket connected.
    explicit LeaderboardPage(engine::testing::Harness& h) : h_(h) {
        savedUrl_ = game::ServerVariables::baseApiURL;
        game::ServerVariables::baseApiURL = "http://127.0.0.1:3999/";
        h_.BuildScene([this] {
            auto& module = engine::GameObject::Create("RestAPIModule");
            rest = &module.AddComponent<game::RestAPIManager>();
            holder = &module.AddComponent<game::MasterDataHolder>();
            sockets = &engine::GameObject::Create("WebSocketManager")
                           .AddComponent<game::WebSocketManager>();
            sockets->transportFactory = server.Factory();
            game::ui::ScreenCanvas canvas = game::ui::MakeScreenCanvas("MainMenuCanvas");
            manager =
                &engine::GameObject::Create("ScreenManager").AddComponent<game::ScreenManager>();
            menu = &game::content::BuildMainMenuScreen(canvas);
            manager->uiScreens.emplace_back(*menu);
            board = &game::content::BuildLeaderboardScreen(canvas);
            manager->uiScreens.emplace_back(*board);
        });
        rest->restLoginInfo = game::LoginData{};
        rest->restLoginInfo->iUserId = "user-1";
        rest->restLoginInfo->sAuthToken = "token-abcdef";
        rest->restUserInfo.sUid = kOwnUid;
        h_.Step(1);
        manager->ActivateScreen(*menu);
        sockets->SetupSocket();
        server.Last().Connect();
        h_.Step(1);
    }
    ~LeaderboardPage() { game::ServerVariables::baseApiURL = savedUrl_; }
    LeaderboardPage(const LeaderboardPage&) = delete;
    LeaderboardPage& operator=(const LeaderboardPage&) = delete;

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

    online_testing::FakeSocketServer server;
    game::RestAPIManager* rest = nullptr;
    game::MasterDataHolder* holder = nullptr;
    game::WebSocketManager* sockets = nullptr;
    game::ScreenManager* manager = nullptr;
    game::Screen_MainMenu* menu = nullptr;
    game::Screen_Leaderboard* board = nullptr;

private:
    engine::testing::Harness& h_;
    std::string savedUrl_;
};

}  // namespace content_testing
