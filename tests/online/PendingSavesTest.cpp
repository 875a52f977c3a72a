// Saves that the back end has not acknowledged are kept in the settings store and sent again,
// in order and once, after the next successful connection; also by a later process.

#include "online/PendingSaves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/store/PlayerPrefs.h"
#include "online/FakeSocketServer.h"
#include "online/OnlineTestSupport.h"
#include "online/RestAPIManager.h"
#include "online/UserScoreSaveEmit.h"
#include "online/WebSocketManager.h"

namespace {

using game::PendingSaves;

class PendingSavesTest : public ::testing::Test {
protected:
    // The fake transport is installed while the scene is being built, before any test calls
    // SetupSocket, so the connections are made through it.
    void SetUp() override {
        h.BuildScene([this] {
            auto& module = engine::GameObject::Create("RestAPIModule");
            online_testing::SignIn(module.AddComponent<game::RestAPIManager>());
            manager = &engine::GameObject::Create("WebSocketManager")
                           .AddComponent<game::WebSocketManager>();
            manager->transportFactory = server.Factory();
        });
        h.Step(1);
    }

    // Goes through all connections, oldest first, because a save may be sent again on a later
    // connection than the first. Scores and distances share one event name and differ only in the
    // payload's key.
    std::vector<std::string> SavePayloads() const {
        std::vector<std::string> out;
        for (const auto& c : server.connections) {
            for (const auto& e : c->Events()) {
                if (e.name == "reqSaveScore") out.push_back(e.payloadText);
            }
        }
        return out;
    }
    static const nlohmann::json& Ok() {
        static const nlohmann::json ok = {{"success", 1}, {"errormessage", ""}};
        return ok;
    }

    // Declared before the harness, so the loopback address is in place before the app starts and
    // is put back only after the app has gone.
    online_testing::BackEndAddress backEnd;
    engine::testing::Harness h;
    online_testing::FakeSocketServer server;
    game::WebSocketManager* manager = nullptr;
};

TEST_F(PendingSavesTest, KeptBeforeSendingAndDroppedOnceAcknowledged) {
    manager->SetupSocket();
    server.Last().Connect();
    PendingSaves& pending = *manager->pendingSaves;
    // Keep writes the save to the store and returns the id by which it is later acknowledged or
    // reported as failed.
    const int64_t id = pending.Keep(PendingSaves::Kind::Score, 1234);
    ASSERT_EQ(PendingSaves::Entries().size(), 1u);
    EXPECT_NE(engine::PlayerPrefs::GetString(PendingSaves::kSettingsKey).find("1234"),
              std::string::npos)
        << "in the settings store before any reply";
    pending.Acknowledged(id);
    EXPECT_TRUE(PendingSaves::Entries().empty());
    // Acknowledging the last save removes the key itself rather than leaving an empty list.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PendingSaves::kSettingsKey));
}

TEST_F(PendingSavesTest, FailedSavesGoOutAgainInOrderOnceAfterTheNextConnection) {
    manager->SetupSocket();
    server.Last().Connect();
    PendingSaves& pending = *manager->pendingSaves;
    // Each save is kept and then at once reported as failed, so both are waiting when the
    // connection drops.
    pending.Failed(pending.Keep(PendingSaves::Kind::Score, 500),
                   game::FailureKind::ServerCode);
    pending.Failed(pending.Keep(PendingSaves::Kind::Distance, 7000),
                   game::FailureKind::ServerCode);
    EXPECT_TRUE(SavePayloads().empty()) << "a server failure waits for the next connection";

    server.Last().Drop();  // the manager builds a new connection at once
    // Last() is looked up again and now gives the connection that replaced the dropped one.
    server.Last().Connect();
    ASSERT_EQ(SavePayloads(), std::vector<std::string>{R"({"nScore":500})"})
        << "one at a time, oldest first";
    // The reply to the first save is what releases the second: 500 goes out alone, then 7000
    // follows.
    server.Last().AckLast(Ok());
    ASSERT_EQ(SavePayloads(),
              (std::vector<std::string>{R"({"nScore":500})", R"({"nDistance":7000})"}));
    server.Last().AckLast(Ok());
    EXPECT_TRUE(PendingSaves::Entries().empty());
    // Gives the manager a few more frames in which a repeated send would show up.
    h.Step(5);
    EXPECT_EQ(SavePayloads().size(), 2u) << "sent once";
}

TEST_F(PendingSavesTest, AFailedResendStopsTheRoundAndKeepsTheRest) {
    PendingSaves& pending = *manager->pendingSaves;
    pending.Failed(pending.Keep(PendingSaves::Kind::Score, 1), game::FailureKind::TimedOut);
    pending.Failed(pending.Keep(PendingSaves::Kind::Score, 2), game::FailureKind::TimedOut);
    manager->SetupSocket();
    server.Last().Connect();
    // A reply with a success code of 2 counts as a failure, so the save with value 2 is not tried
    // and both entries stay in the store.
    server.Last().AckLast({{"success", 2}, {"errormessage", "busy"}});
    h.Step(3);
    EXPECT_EQ(SavePayloads().size(), 1u);
    EXPECT_EQ(PendingSaves::Entries().size(), 2u);
}

TEST_F(PendingSavesTest, AnotherProcessFindsTheKeptSaves) {
    // Neither acknowledged nor failed, as when the game ends before a reply comes.
    manager->pendingSaves->Keep(PendingSaves::Kind::Score, 42);
    // A second keeper, as a restarted game has, reads the same store.
    PendingSaves later;
    later.Init(*manager);
    const auto entries = PendingSaves::Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].value, 42);
    // No socket was set up in this test, so the call must cope without a connection and leave the
    // save where it is.
    later.SendAgain();
    EXPECT_TRUE(SavePayloads().empty()) << "not connected: nothing to send on";
}

TEST_F(PendingSavesTest, UnreadableStoreStartsAfresh) {
    engine::PlayerPrefs::SetString(PendingSaves::kSettingsKey, "{not json");
    EXPECT_TRUE(PendingSaves::Entries().empty());
    // Text that cannot be read counts as an empty list, so Keep replaces it and the store then
    // holds this one save.
    manager->pendingSaves->Keep(PendingSaves::Kind::Distance, 9);
    EXPECT_EQ(PendingSaves::Entries().size(), 1u);
}

}  // namespace
