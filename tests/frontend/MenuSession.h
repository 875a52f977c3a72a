#pragma once
// The app-wide managers that the main menu's pages talk to (the REST module with its data
// holder, the socket manager on a scripted socket server, the screen manager) and the menu
// screen itself, signed in and connected. The fixtures of the menu's pages hold one each and
// add the widgets of the pages they test.

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_MainMenu.h"
#include "online/FakeSocketServer.h"
#include "online/OnlineTestSupport.h"
#include "online/MasterDataHolder.h"
#include "online/RestAPIManager.h"
#include "online/WebSocketManager.h"

namespace menu_testing {

class MenuSession {
public:
    MenuSession() = default;
    MenuSession(const MenuSession&) = delete;
    MenuSession& operator=(const MenuSession&) = delete;

    /// Inside a scene builder: the REST module with its data holder, the socket manager on
    /// `server` and the screen manager. The caller adds the menu screen and sets `menu`.
    void MakeManagers() {
        auto& module = engine::GameObject::Create("RestAPIModule");
        rest = &module.AddComponent<game::RestAPIManager>();
        holder = &module.AddComponent<game::MasterDataHolder>();
        sockets =
            &engine::GameObject::Create("WebSocketManager").AddComponent<game::WebSocketManager>();
        sockets->transportFactory = server.Factory();
        manager = &engine::GameObject::Create("ScreenManager").AddComponent<game::ScreenManager>();
    }

    /// Once the scene is built: the player signed in (with whatever user info the caller set),
    /// one frame, then the menu opened and the socket connected.
    void SignInAndConnect(engine::testing::Harness& h) {
        online_testing::SignIn(*rest);
        h.Step(1);
        manager->ActivateScreen(*menu);
        sockets->SetupSocket();
        server.Last().Connect();
    }

private:
    // First, so that it outlives everything below: while the session lives the back end's
    // address is a loopback port nobody listens on.
    online_testing::BackEndAddress backEnd_;

public:
    /// Answers the socket's requests.
    online_testing::FakeSocketServer server;
    /// The REST module: the sign-in and the player's user info.
    game::RestAPIManager* rest = nullptr;
    /// The master data beside the REST module.
    game::MasterDataHolder* holder = nullptr;
    /// The socket manager, on `server`.
    game::WebSocketManager* sockets = nullptr;
    /// The scene's screen manager; the caller registers its screens in it.
    game::ScreenManager* manager = nullptr;
    /// The menu screen, opened by SignInAndConnect.
    game::Screen_MainMenu* menu = nullptr;
};

}  // namespace menu_testing
