#pragma once
// The online services against the development back end: a headless app with the three online
// managers, pointed at a running devserver, and the waits that real sockets need.
//
// Engine time runs on the Harness's manual clock; the network runs on wall time. StepUntil
// therefore steps frames and sleeps a little between them until a condition holds or a
// wall-clock limit passes (a limit, not a measurement).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/util/EventBroadcaster.h"
#include "foundation/EventVariables.h"
#include "integration/DevServer.h"
#include "online/MasterDataHolder.h"
#include "online/RestAPIManager.h"
#include "online/ServerVariables.h"
#include "online/WebSocketManager.h"

namespace online_integration {

/// The three online managers in one scene of a fresh headless app.
class OnlineApp {
public:
    explicit OnlineApp(const std::string& baseUrl) {
        savedUrl_ = game::ServerVariables::baseApiURL;
        EXPECT_TRUE(game::ServerVariables::SetBaseApiURL(baseUrl));
        h.BuildScene([this] {
            auto& module = engine::GameObject::Create("RestAPIModule");
            rest = &module.AddComponent<game::RestAPIManager>();
            holder = &module.AddComponent<game::MasterDataHolder>();
            sockets = &engine::GameObject::Create("WebSocketManager")
                           .AddComponent<game::WebSocketManager>();
            // Short waits of the client itself; the rebuild timeline keeps its own values.
            sockets->reconnectionAttempts = 1;
            sockets->reconnectionDelayMs = 50;
            sockets->connectionTimeoutMs = 3000;
            // Engine time runs faster than wall time here; keep the request time-out far
            // beyond any real round trip unless a test is about it.
            sockets->requestTimeout = 600.f;
        });
        h.Step(1);
    }
    ~OnlineApp() { game::ServerVariables::baseApiURL = savedUrl_; }
    OnlineApp(const OnlineApp&) = delete;
    OnlineApp& operator=(const OnlineApp&) = delete;

    /// Steps frames of `delta` seconds of engine time, sleeping 1 ms of wall time after each,
    /// until `done` holds (true) or `limit` of wall time has passed (false).
    bool StepUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(15),
                   double delta = 1.0 / 60.0) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            h.Step(1, delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// Steps frames for `seconds` of engine time (frames of `delta`), sleeping 1 ms after each.
    void StepFor(double seconds, double delta = 1.0 / 60.0) {
        const int frames = static_cast<int>(seconds / delta + 0.5);
        for (int i = 0; i < frames; ++i) {
            h.Step(1, delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// The device sign-in; true when it succeeded. `failureCode` gets the code otherwise.
    bool SignIn(std::optional<int>* failureCode = nullptr) {
        // Shared, since a reply that comes after the wait gave up still finds it.
        auto failure = std::make_shared<std::optional<int>>();
        auto succeeded = std::make_shared<bool>(false);
        const int owner = 0;  // of the temporary listener
        engine::EventBroadcaster::AddListener(game::EventVariables::userLoginSuccess, &owner,
                                              [succeeded](float) { *succeeded = true; });
        rest->DeviceLogin([failure](int code) { *failure = code; });
        StepUntil([&] { return *succeeded || failure->has_value(); });
        engine::EventBroadcaster::RemoveListeners(&owner);
        if (failureCode) *failureCode = *failure;
        return *succeeded && !failure->has_value();
    }

    /// Opens the socket and waits for the connection.
    bool Connect() {
        sockets->SetupSocket();
        return StepUntil([&] { return sockets->isConnected; });
    }

    /// True when no captured log line contains `text`.
    bool LogLacks(const std::string& text) {
        if (text.empty()) return true;
        for (const auto& e : h.log().Entries()) {
            if (e.message.find(text) != std::string::npos) {
                ADD_FAILURE() << "log line carries \"" << text << "\": " << e.message;
                return false;
            }
        }
        return true;
    }

    engine::testing::Harness h;
    game::RestAPIManager* rest = nullptr;
    game::MasterDataHolder* holder = nullptr;
    game::WebSocketManager* sockets = nullptr;

private:
    std::string savedUrl_;
};

/// The devserver's request log exactly as it sent it (key order kept).
inline nlohmann::ordered_json ServerLog(integration::DevServer& server, const std::string& query) {
    const integration::PlainReply reply =
        integration::PlainRequest(server.ControlPort(), "GET", "/log" + query);
    return nlohmann::ordered_json::parse(reply.body, nullptr, false);
}

}  // namespace online_integration
