// The REST client's reply handling, its user record listeners and its single-instance rule.
// The real requests against the development back end are in tests/integration/online.

#include "online/RestAPIManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "engine/util/EventBroadcaster.h"
#include "foundation/EventVariables.h"
#include "online/OnlineTestSupport.h"

namespace {

using game::Callback;
using game::EventVariables;
using game::LoginData;
using game::RestAPIManager;

// Each test gets a fresh scene holding one manager. Reply tests hand raw reply text straight to
// GetResponse, so no request leaves the process; listener tests go through the EventBroadcaster.
class RestAPIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.BuildScene([this] {
            manager = &engine::GameObject::Create("RestAPIModule").AddComponent<RestAPIManager>();
        });
    }

    engine::testing::Harness h;
    // Not owned: the component belongs to the game object made in SetUp, so the pointer is good
    // only while the harness and that object live.
    RestAPIManager* manager = nullptr;
};

// One broadcast and the state expected after it. The three expected fields are listed in full so
// that the two that must not change are checked as well.
struct RefreshCase {
    const char* event;
    int value;
    int expectScore;
    int expectHighScore;
    int expectDistance;
};

class RefreshEventTest : public RestAPIManagerTest,
                         public ::testing::WithParamInterface<RefreshCase> {};

// The seeds 10, 20 and 30 all differ, so a listener that writes to the wrong field shows up. A
// high score of 1200, for example, must leave 10, 1200, 30, and the name "Ann" stays through every
// case.
TEST_P(RefreshEventTest, UpdatesOnlyItsField) {
    const RefreshCase& c = GetParam();
    manager->restUserInfo.nScore = 10;
    manager->restUserInfo.nHighScore = 20;
    manager->restUserInfo.nDistance = 30;
    manager->restUserInfo.sName = "Ann";
    engine::EventBroadcaster::Broadcast(c.event, c.value);
    EXPECT_EQ(manager->restUserInfo.nScore, c.expectScore);
    EXPECT_EQ(manager->restUserInfo.nHighScore, c.expectHighScore);
    EXPECT_EQ(manager->restUserInfo.nDistance, c.expectDistance);
    EXPECT_EQ(manager->restUserInfo.sName, "Ann");
}

// The event names are spelled out as text instead of taken from EventVariables, which ties the
// listeners to these exact strings. They also become the test names, so they must stay unique and
// free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Events, RefreshEventTest,
    ::testing::Values(RefreshCase{"RefreshPlayerScore", 1234, 1234, 20, 30},
                      RefreshCase{"RefreshPlayerHighScore", 1200, 10, 1200, 30},
                      RefreshCase{"RefreshPlayerDistance", 5600, 10, 20, 5600}),
    [](const auto& info) { return std::string(info.param.event); });

TEST_F(RestAPIManagerTest, RefreshPlayerNameSetsTheName) {
    manager->restUserInfo.nScore = 10;
    engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerName, "Zed_01");
    EXPECT_EQ(manager->restUserInfo.sName, "Zed_01");
    EXPECT_EQ(manager->restUserInfo.nScore, 10);
    EXPECT_TRUE(h.log().Contains("Refreshing Player Name: Zed_01"));
}

TEST_F(RestAPIManagerTest, DisabledManagerIgnoresTheRefreshEvents) {
    manager->restUserInfo.sName = "Ann";
    // From here on a broadcast must find no listener. The number fields were never seeded, so
    // their default of 0 is what proves that 1, 2 and 3 were not stored.
    manager->SetEnabled(false);
    engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerName, "Bob");
    engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerScore, 1);
    engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerHighScore, 2);
    engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerDistance, 3);
    EXPECT_EQ(manager->restUserInfo.sName, "Ann");
    EXPECT_EQ(manager->restUserInfo.nScore, 0);
    EXPECT_EQ(manager->restUserInfo.nHighScore, 0);
    EXPECT_EQ(manager->restUserInfo.nDistance, 0);
}

// The body is the raw reply text as it would arrive. failureCode is compared only when succeeds is
// false, so the success row's 0 has no meaning.
struct ReplyCase {
    const char* name;
    const char* body;
    bool succeeds;
    int failureCode;
};

class SignInReplyTest : public RestAPIManagerTest,
                        public ::testing::WithParamInterface<ReplyCase> {};

// Both callbacks record into vectors instead of setting a flag, so a reply that is reported twice,
// or to both sides, fails the size checks.
TEST_P(SignInReplyTest, GoesToExactlyOneCallback) {
    const ReplyCase& c = GetParam();
    std::vector<LoginData> successes;
    std::vector<int> failures;
    manager->GetResponse<LoginData>(
        c.body, Callback<const LoginData&>([&](const LoginData& d) { successes.push_back(d); }),
        Callback<int>([&](int code) { failures.push_back(code); }));
    EXPECT_EQ(successes.size(), c.succeeds ? 1u : 0u);
    if (c.succeeds) {
        EXPECT_TRUE(failures.empty());
        EXPECT_EQ(successes[0].iUserId, "u-7");
    } else {
        EXPECT_EQ(failures, std::vector<int>{c.failureCode});
    }
}

// Only a whole-number responseCode of 1 with a usable payload counts as success. Another code from
// the server is handed on unchanged, so 5 arrives as 5, while text that can't be parsed, fields of
// the wrong kind and missing or empty login fields all arrive as 0.
INSTANTIATE_TEST_SUITE_P(
    Replies, SignInReplyTest,
    ::testing::Values(
        ReplyCase{
            "Success",
            R"({"responseCode":1,"responseMsg":{"iUserId":"u-7","sAuthToken":"tk-1234"},"responseInfo":""})",
            true, 0},
        ReplyCase{"ServerCode", R"({"responseCode":5,"responseMsg":{},"responseInfo":"no"})", false,
                  5},
        ReplyCase{"NotJson", "Service Unavailable", false, 0},
        ReplyCase{"CodeOfWrongKind", R"({"responseCode":"1","responseMsg":{}})", false, 0},
        ReplyCase{"PayloadOfWrongKind", R"({"responseCode":1,"responseMsg":"u-7"})", false, 0},
        ReplyCase{"EmptyUserId",
                  R"({"responseCode":1,"responseMsg":{"iUserId":"","sAuthToken":"tk-1234"}})",
                  false, 0},
        ReplyCase{"MissingToken", R"({"responseCode":1,"responseMsg":{"iUserId":"u-7"}})", false,
                  0},
        ReplyCase{"MissingCode", R"({"responseMsg":{"iUserId":"u-7","sAuthToken":"tk-1234"}})",
                  false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestAPIManagerTest, ReplyWithoutFailureCallbackOnlyLogs) {
    // Null is allowed for both callbacks. A code 3 reply then leaves restLoginInfo unset, and the
    // log is the one place where the failure can be seen.
    manager->GetResponse<LoginData>(R"({"responseCode":3})", nullptr, nullptr);
    EXPECT_FALSE(manager->restLoginInfo);
    EXPECT_TRUE(h.log().Contains("failure"));
}

TEST_F(RestAPIManagerTest, FailureBoundToADestroyedOwnerIsSkipped) {
    engine::GameObject* screen = nullptr;
    h.BuildScene([&] { screen = &engine::GameObject::Create("Screen"); }, "Other", 101);
    ASSERT_TRUE(RestAPIManager::Instance) << "the manager survives the scene change";
    // Taken from Instance again after the scene change, once the assertion above has shown that
    // the manager is still there.
    RestAPIManager* survivor = RestAPIManager::Instance.get();
    int calls = 0;
    // Passing the screen as the first argument ties the callback to that object's life. The lambda
    // itself could still run, since calls is alive, so a count of 0 shows that the owner check
    // stopped it.
    Callback<int> failure(*screen, [&](int) { ++calls; });
    engine::Destroy(*screen);
    // A frame has to run between Destroy and the reply, so that the screen is gone by the time the
    // failure is delivered.
    h.Step(1);
    survivor->GetResponse<LoginData>(R"({"responseCode":9})", nullptr, failure);
    EXPECT_EQ(calls, 0);
}

TEST_F(RestAPIManagerTest, SuccessfulSignInKeepsTheIdentityAndPublishesOnce) {
    // The spy must exist before the reply is handled, because GetResponse runs the callback, and
    // with it the broadcast, before it returns.
    online_testing::EventSpy<float> progress(EventVariables::userLoginSuccess);
    manager->GetResponse<LoginData>(
        R"({"responseCode":1,"responseMsg":{"iUserId":"u-7","sAuthToken":"secret-token-xyz"}})",
        Callback<const LoginData&>(*manager,
                                   [this](const LoginData& d) { manager->OnLoginCompleted(d); }),
        nullptr);
    // Comparing the whole vector checks the count and the value together: one broadcast of 0.25,
    // which a float holds exactly.
    EXPECT_EQ(progress.values, std::vector<float>{0.25f});
    EXPECT_EQ(manager->GetUserIDString(), "u-7");
    EXPECT_EQ(manager->GetAccessToken(), "secret-token-xyz");
    // This line is logged by the test and not by the manager, so it passes only if the log itself
    // masks the token after sign-in. GetAccessToken must still return it whole.
    engine::log::Info("later line with secret-token-xyz inside");
    for (const auto& entry : h.log().Entries()) {
        EXPECT_EQ(entry.message.find("secret-token-xyz"), std::string::npos) << entry.message;
    }
}

TEST_F(RestAPIManagerTest, SecondManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    manager->restUserInfo.sName = "Kept";
    // Scene 1 builds a second manager, which must give way to the first. Scene 2 builds none, so a
    // manager found there can only have been carried over from before.
    h.SetScenes(
        {{1, "Loading",
          [] { engine::GameObject::Create("RestAPIModule").AddComponent<RestAPIManager>(); }},
         {2, "Mainmenu", [] {}}});
    engine::SceneManager::LoadScene(1);
    h.Step(2);
    const auto managers = engine::FindObjectsOfType<RestAPIManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], manager);
    EXPECT_EQ(RestAPIManager::Instance.get(), manager);
    engine::SceneManager::LoadScene(2);
    h.Step(2);
    ASSERT_TRUE(RestAPIManager::Instance);
    EXPECT_EQ(RestAPIManager::Instance->restUserInfo.sName, "Kept");
    engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerScore, 99);
    EXPECT_EQ(manager->restUserInfo.nScore, 99) << "only the surviving manager listens";
}

}  // namespace
