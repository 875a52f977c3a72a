// Every socket request object against the development back end: the payload the server
// received, the delivery of scripted successes and failures by failure kind, time-outs, two
// requests on one object, a real account flow and the user record kept in memory.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/EventBroadcaster.h"
#include "foundation/EventVariables.h"
#include "integration/DevServerTest.h"
#include "integration/online/OnlineIntegrationSupport.h"
#include "online/GetUserDetailsEmit.h"
#include "online/LeaderboardEmit.h"
#include "online/OrvanCommonIDLogOutEmit.h"
#include "online/OrvanCommonLoginDataEmit.h"
#include "online/OrvanDataupdateEmit.h"
#include "online/OrvanEmailSubmit.h"
#include "online/OrvanPasswordEmit.h"
#include "online/ServerVariables.h"
#include "online/SocketRequestTracker.h"
#include "online/UserDistanceTravelledEmit.h"
#include "online/UserProfileDetail.h"
#include "online/UserScoreSaveEmit.h"
#include "online/UserUpdateEmit.h"

namespace {

using namespace game;
using nlohmann::json;
using online_integration::OnlineApp;

/// What the callbacks of one request saw. Shared, so that a reply after a failed wait is safe.
struct Outcome {
    int successes = 0;
    // Lists, not single values, so that a failure delivered twice fails the comparison.
    std::vector<int> codes;
    std::vector<std::string> texts;
    // True after any callback at all, success or failure. A wait on it ends early on the wrong
    // outcome too, so the test must then check which one came.
    bool Any() const { return successes > 0 || !codes.empty() || !texts.empty(); }
};
using OutcomePtr = std::shared_ptr<Outcome>;

// How a request reports failure to its caller: through a callback taking the code, through one
// taking the text, or not at all, in which case only the log shows it.
enum class FailureKind { Number, Text, None };

// One row per request method. Each parameterised test below runs once for every row, so a new
// request is covered by adding a row.
struct RequestCase {
    const char* name;
    const char* event;
    /// The payload the server logged, keys in order; "{device}" is the device identifier.
    const char* payload;
    // The manager is passed in when the test runs, because the table is built while tests are
    // being registered, before any client exists.
    std::function<void(WebSocketManager&, const OutcomePtr&)> send;
    FailureKind failure;
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << c.name;
}

Callback<int> Codes(const OutcomePtr& o) {
    return [o](int code) { o->codes.push_back(code); };
}
Callback<const std::string&> Texts(const OutcomePtr& o) {
    return [o](const std::string& t) { o->texts.push_back(t); };
}
// Counts the reply and ignores its content. R cannot be deduced from the argument, so each call
// has to name it.
template <class R>
Callback<const R&> Record(const OutcomePtr& o) {
    return [o](const R&) { ++o->successes; };
}
Callback<> Plain(const OutcomePtr& o) {
    return [o] { ++o->successes; };
}

// Several rows share an event: reqUpdateOrvanData serves three methods, reqUserData and
// reqSaveScore two each. What sets those rows apart is the payload, so its exact text matters.
std::vector<RequestCase> Requests() {
    return {
        {"SignInData", "reqOrvanCommonLoginData", R"({"sDeviceToken":"{device}"})",
         [](WebSocketManager& m, const OutcomePtr& o) {
             m.orvancommonloginDataEmit->Emit(Record<OrvanCommonLoginData>(o));
         },
         FailureKind::None},
        {"LogOut", "reqOrvanCommonLogoutData", R"({"sDeviceToken":"{device}"})",
         [](WebSocketManager& m, const OutcomePtr& o) {
             m.orvancommonIDlogOutEmit->Emit(Record<OrvanCommonLoginData>(o), Codes(o));
         },
         FailureKind::Number},
        {"EmailSubmit", "reqAddEmail", R"({"sDeviceToken":"{device}","email":"ann@example.com"})",
         [](WebSocketManager& m, const OutcomePtr& o) {
             m.emailsubmitEmit->Emit("ann@example.com", Plain(o), Codes(o));
         },
         FailureKind::Number},
        {"Password", "reqVerifyOtp", R"({"Otp":"123456"})",
         [](WebSocketManager& m, const OutcomePtr& o) {
             m.passwordsubmitEmit->Emit("123456", Record<OrvanCommonLoginData>(o), Codes(o));
         },
         FailureKind::Number},
        {"AccountName", "reqUpdateOrvanData", R"({"email":"ann@example.com","name":"Ann_2"})",
         [](WebSocketManager& m, const OutcomePtr& o) {
             // This payload carries no device token, unlike those of the other two methods that
             // send the same event.
             m.orvanDataUpdateEmit->Emitname("ann@example.com", "Ann_2", Plain(o), Codes(o));
         },
         FailureKind::Number},
        {"SignInStatus", "reqUpdateOrvanData", R"({"sDeviceToken":"{device}","email":""})",
         [](WebSocketManager& m, const OutcomePtr& o) {
             m.orvanDataUpdateEmit->Emitloginstatus("", Plain(o), Codes(o));
         },
         FailureKind::Number},
        {"Avatar", "reqUpdateOrvanData",
         R"({"sDeviceToken":"{device}","email":"ann@example.com","avatar":3,"avatar_bg":5})",
         [](WebSocketManager& m, const OutcomePtr& o) {
             // The two numbers differ so that swapped avatar and background arguments would show
             // in the payload.
             m.orvanDataUpdateEmit->EmitAvatarDetails("ann@example.com", 3, 5,
                                                      Record<OrvanCommonLoginData>(o), Codes(o));
         },
         FailureKind::Number},
        {"UserDetails", "reqUserData", R"({"sAndroidVersionId":"0.1.0"})",
         [](WebSocketManager& m, const OutcomePtr& o) {
             // The caller builds this payload itself. An ordered_json keeps keys in insertion
             // order, where plain json would sort them.
             m.userdetail->Emit(nlohmann::ordered_json{{"sAndroidVersionId", "0.1.0"}},
                                Record<UserInfoResponce>(o));
         },
         FailureKind::None},
        {"Profile", "reqUserData", R"({})",
         [](WebSocketManager& m, const OutcomePtr& o) {
             // Sends the same event as the row above, but with an empty object and with a callback
             // for the failure text.
             m.userprofiledetail->Emit(Record<GetProfileDetail>(o), Texts(o));
         },
         FailureKind::Text},
        {"Leaderboard", "reqLeaderBoard", R"({})",
         [](WebSocketManager& m, const OutcomePtr& o) {
             m.leaderboardEmit->Emit(Record<GetLeaderBoardDetail>(o), Texts(o));
         },
         FailureKind::Text},
        {"ScoreSave", "reqSaveScore", R"({"nScore":1234})",
         [](WebSocketManager& m, const OutcomePtr& o) {
             m.userScoreSaveEmit->Emit(1234, Record<ScoreDetail>(o), Texts(o));
         },
         FailureKind::Text},
        {"DistanceSave", "reqSaveScore", R"({"nDistance":5600})",
         [](WebSocketManager& m, const OutcomePtr& o) {
             // Uses the same event as the score save. Only the key, nDistance instead of nScore,
             // says which value is being saved.
             m.userSaveDistanceEmit->Emit(5600, Record<ScoreDetail>(o), Texts(o));
         },
         FailureKind::Text},
        {"UserNameChange", "reqUserUpdate", R"({"sName":"Zed"})",
         [](WebSocketManager& m, const OutcomePtr& o) {
             m.userUpdateEmit->Emit("Zed", Record<UserUpdate>(o));
         },
         FailureKind::None},
    };
}

class SocketRequestsTest : public integration::DevServerTest {
protected:
    void SetUp() override {
        integration::DevServerTest::SetUp();
        if (HasFatalFailure()) return;
        app = std::make_unique<OnlineApp>(Server().BaseUrl());
        ASSERT_TRUE(app->SignIn());
        ASSERT_TRUE(app->Connect());
    }
    void TearDown() override { app.reset(); }

    // Makes the back end answer the event with a fixed reply, so a test does not depend on what
    // the server would really decide.
    void Script(const std::string& event, const json& reply, int times = 1) {
        ASSERT_EQ(
            Server()
                .Control("POST", "/script", {{"event", event}, {"reply", reply}, {"times", times}})
                .status,
            200);
    }
    bool Wait(const OutcomePtr& o) {
        return app->StepUntil([&] { return o->Any(); });
    }
    // Compares whole lists, so a missing, repeated or different failure all fail. For kind None it
    // requires that no failure callback ran.
    static void ExpectFailure(const Outcome& o, FailureKind kind, int code,
                              const std::string& text) {
        EXPECT_EQ(o.successes, 0);
        if (kind == FailureKind::Number) {
            EXPECT_EQ(o.codes, std::vector<int>{code});
        }
        if (kind == FailureKind::Text) {
            EXPECT_EQ(o.texts, std::vector<std::string>{text});
        }
        if (kind == FailureKind::None) {
            EXPECT_TRUE(o.codes.empty() && o.texts.empty());
        }
    }

    std::unique_ptr<OnlineApp> app;
};

// Kept apart from SocketRequestsTest so that the TEST_F tests run once and need no parameter.
class SocketRequestCaseTest : public SocketRequestsTest,
                              public ::testing::WithParamInterface<RequestCase> {};

TEST_P(SocketRequestCaseTest, ServerReceivesThePayloadInOrder) {
    const RequestCase& c = GetParam();
    // Without a scripted success some rows could not succeed, such as the made-up password 123456.
    Script(c.event, {{"success", 1}, {"oUserInfo", json::object()}});
    auto o = std::make_shared<Outcome>();
    c.send(*app->sockets, o);
    ASSERT_TRUE(Wait(o));
    const auto log =
        online_integration::ServerLog(Server(), std::string("?kind=socket&event=") + c.event);
    // Exactly one entry also shows that signing in and connecting did not send this event
    // themselves.
    ASSERT_EQ(log.size(), 1u);
    std::string expected = c.payload;
    if (auto at = expected.find("{device}"); at != std::string::npos) {
        // 8 is the length of "{device}". Payloads without the placeholder are compared as they
        // stand.
        expected.replace(at, 8, ServerVariables::deviceIdentifier());
    }
    // Parsing into plain json sorts the keys, so this check ignores their order. If it passes and
    // the next one fails, only the order is wrong.
    EXPECT_EQ(json::parse(log[0]["payload"].dump()), json::parse(expected)) << "keys and values";
    EXPECT_EQ(log[0]["payload"].dump(), expected);
}

TEST_P(SocketRequestCaseTest, ScriptedSuccessReachesTheSuccessCallback) {
    const RequestCase& c = GetParam();
    // One reply serves all rows: it carries both a response and a user record, for whichever the
    // request reads.
    Script(c.event, {{"success", 1},
                     {"errormessage", ""},
                     {"response", {{"nScore", 1}}},
                     {"oUserInfo", json::object()}});
    auto o = std::make_shared<Outcome>();
    c.send(*app->sockets, o);
    ASSERT_TRUE(Wait(o));
    // Extra frames give a second callback time to arrive, which would raise the count to 2.
    app->StepFor(0.1);
    EXPECT_EQ(o->successes, 1);
    EXPECT_TRUE(o->codes.empty() && o->texts.empty());
}

TEST_P(SocketRequestCaseTest, ScriptedFailureReachesTheCallbackOfItsKind) {
    const RequestCase& c = GetParam();
    // Carries both a code and a text, so a Number request must report 14 and a Text request "not
    // verified".
    ASSERT_EQ(Server()
                  .Control("POST", "/script",
                           {{"event", c.event}, {"code", 14}, {"errormessage", "not verified"}})
                  .status,
              200);
    auto o = std::make_shared<Outcome>();
    c.send(*app->sockets, o);
    // With no failure callback the outcome never changes and Wait could only run out, so the log
    // line is the sign that the failure was handled.
    if (c.failure == FailureKind::None) {
        ASSERT_TRUE(app->StepUntil([&] { return app->h.log().Contains("failed with code 14"); }));
    } else {
        ASSERT_TRUE(Wait(o));
    }
    app->StepFor(0.1);
    ExpectFailure(*o, c.failure, 14, "not verified");
}

TEST_P(SocketRequestCaseTest, DroppedAcknowledgementFailsAfterTheTimeOut) {
    const RequestCase& c = GetParam();
    app->sockets->requestTimeout = 10.f;
    // The server still receives the request but withholds the acknowledgement, so only the
    // client's own timer can end it.
    ASSERT_EQ(Server().Control("POST", "/ack", {{"event", c.event}, {"drop", true}}).status, 200);
    auto o = std::make_shared<Outcome>();
    c.send(*app->sockets, o);
    // The two steps stop at 9.5 s and 10.5 s, which leaves half a second, or five frames, on each
    // side of the 10 s limit.
    app->StepFor(9.5, 0.1);
    EXPECT_FALSE(o->Any()) << "not before the time-out";
    app->StepFor(1.0, 0.1);
    // The text contains the limit itself, so it has to change together with requestTimeout above.
    ExpectFailure(*o, c.failure, ServerVariables::RESPONSE_REQUEST_TIMEOUT,
                  "timed out after 10 s");
    if (c.failure == FailureKind::None) {
        EXPECT_TRUE(app->h.log().Contains("failed with code 408"));
    }
}

// The row name becomes the end of the test name, for example Avatar. GoogleTest requires these to
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Requests, SocketRequestCaseTest, ::testing::ValuesIn(Requests()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocketRequestsTest, RequestWithoutAConnectedSocketFailsOnALaterFrame) {
    app->sockets->isConnected = false;
    app->sockets->DisconnectSocket();
    auto o = std::make_shared<Outcome>();
    app->sockets->leaderboardEmit->Emit(Record<GetLeaderBoardDetail>(o), Texts(o));
    // The failure must not be delivered from inside Emit. A caller can rely on Emit returning
    // before any callback runs.
    EXPECT_FALSE(o->Any());
    app->h.Step(1);
    EXPECT_EQ(o->texts, std::vector<std::string>{SocketRequestTracker::kNotConnectedText});
}

TEST_F(SocketRequestsTest, TwoEmailSubmissionsBeforeTheFirstReplyBothReachTheSecondCallbacks) {
    // The delay holds the first reply back until both requests have been sent.
    ASSERT_EQ(Server().Control("POST", "/ack", {{"event", "reqAddEmail"}, {"delayMs", 200}}).status,
              200);
    auto first = std::make_shared<Outcome>();
    auto second = std::make_shared<Outcome>();
    app->sockets->emailsubmitEmit->Emit("ann@example.com", Plain(first), Codes(first));
    // The request object keeps one set of callbacks, so this call replaces the first set, and the
    // reply to the first request goes to the second as well.
    app->sockets->emailsubmitEmit->Emit("ann@example.com", Plain(second), Codes(second));
    // Failures count towards the two replies too, so an unexpected one ends the wait at once and
    // is reported by the checks below.
    ASSERT_TRUE(app->StepUntil([&] { return second->successes + second->codes.size() >= 2; }));
    EXPECT_FALSE(first->Any());
    EXPECT_EQ(second->successes, 2);
}

TEST_F(SocketRequestsTest, AccountSignInByEmailAndPassword) {
    const std::string email = "ann.flow@example.com";
    auto submitted = std::make_shared<Outcome>();
    app->sockets->emailsubmitEmit->Emit(email, Plain(submitted), Codes(submitted));
    ASSERT_TRUE(Wait(submitted));
    ASSERT_EQ(submitted->successes, 1);

    // The back end issues the password when the email is submitted, so it can be read only after
    // that request has succeeded.
    const auto otp = Server().Control("GET", "/otp?email=" + email);
    ASSERT_EQ(otp.status, 200);
    const std::string password = otp.body.value("otp", "");
    ASSERT_FALSE(password.empty());

    auto wrong = std::make_shared<Outcome>();
    // Picks a password that is certain to be wrong: 000000, or 111111 should the real one happen
    // to be 000000.
    app->sockets->passwordsubmitEmit->Emit("000000" == password ? "111111" : "000000",
                                           Record<OrvanCommonLoginData>(wrong), Codes(wrong));
    ASSERT_TRUE(Wait(wrong));
    EXPECT_EQ(wrong->codes, std::vector<int>{10});
    EXPECT_TRUE(app->h.log().Contains("failureID = 10 errormessage = "));

    std::optional<OrvanCommonLoginData> verified;
    // No failure callback is given here, so a refusal would show up as the wait below running out.
    app->sockets->passwordsubmitEmit->Emit(
        password, [&](const OrvanCommonLoginData& d) { verified = d; }, nullptr);
    ASSERT_TRUE(app->StepUntil([&] { return verified.has_value(); }));
    EXPECT_EQ(verified->email, email);
    EXPECT_FALSE(verified->orvan_id.empty());

    std::optional<OrvanCommonLoginData> loginData;
    app->sockets->orvancommonloginDataEmit->Emit(
        [&](const OrvanCommonLoginData& d) { loginData = d; });
    ASSERT_TRUE(app->StepUntil([&] { return loginData.has_value(); }));
    // This request identifies itself by the device token alone, so equal ids show that the
    // verification linked this device to the account.
    EXPECT_EQ(loginData->orvan_id, verified->orvan_id);
    EXPECT_EQ(app->sockets->orvancommonloginDataEmit->GetStoredLoginData().email, email);

    // Checked at the end, so the log of the whole flow is covered, including the refused attempt.
    EXPECT_TRUE(app->LogLacks(email));
    EXPECT_TRUE(app->LogLacks(password));
    EXPECT_TRUE(app->LogLacks(ServerVariables::deviceIdentifier()));
    EXPECT_TRUE(app->LogLacks(app->rest->GetAccessToken()));
}

// The client updates its held record from events instead of fetching it again. The test compares
// that record with a fresh copy from the server.
TEST_F(SocketRequestsTest, RefreshEventsKeepTheUserRecordInStepWithTheServer) {
    std::optional<UserInfoResponce> details;
    auto fetch = [&] {
        // Cleared first, or the reply of an earlier fetch would satisfy the wait at once.
        details.reset();
        app->sockets->userdetail->Emit(nlohmann::ordered_json{{"sAndroidVersionId", "0.1.0"}},
                                       [&](const UserInfoResponce& d) { details = d; });
        return app->StepUntil([&] { return details.has_value(); });
    };
    ASSERT_TRUE(fetch());
    app->rest->restUserInfo = details->oUserInfo;  // as the loading screen does

    // A run's saves and the name editor's rename, each followed by its event.
    std::optional<ScoreDetail> score, distance;
    app->sockets->userScoreSaveEmit->Emit(
        1500, [&](const ScoreDetail& d) { score = d; }, nullptr);
    // Both saves send the same event, but through separate request objects, so neither replaces
    // the other's callbacks while both are pending.
    app->sockets->userSaveDistanceEmit->Emit(
        7300, [&](const ScoreDetail& d) { distance = d; }, nullptr);
    std::optional<UserUpdate> renamed;
    app->sockets->userUpdateEmit->Emit("Pilot_7", [&](const UserUpdate& d) { renamed = d; });
    ASSERT_TRUE(app->StepUntil(
        [&] { return score.has_value() && distance.has_value() && renamed.has_value(); }));
    // A name the server refused would still arrive as a reply, so acceptance is checked before the
    // name is broadcast.
    ASSERT_EQ(renamed->response.readyToChange, 1);
    engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerScore, 1500);
    engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerHighScore, 1500);
    engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerDistance, 7300);
    // Uses the name from the reply, not the one sent, so the held record takes the form the server
    // stored.
    engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerName, renamed->response.sName);

    ASSERT_TRUE(fetch());
    // This refers to the record changed by the events. The second fetch only filled details, so
    // the two sides are independent.
    const UserInfo& held = app->rest->restUserInfo;
    const UserInfo& server = details->oUserInfo;
    EXPECT_EQ(held.nScore, server.nScore);
    EXPECT_EQ(held.nHighScore, server.nHighScore);
    EXPECT_EQ(held.nDistance, server.nDistance);
    EXPECT_EQ(held.sName, server.sName);
    EXPECT_EQ(held.sName, "Pilot_7");
    // Fixed values are checked as well, since two records that had both stayed unchanged would
    // also be equal.
    EXPECT_EQ(held.nHighScore, 1500);
    EXPECT_EQ(held.nDistance, 7300);
}

// A refused name does not count as a failed request: success is 1 and the success callback runs.
// Callers must look at readyToChange, where 1 means accepted and 0 refused, and sMsgShow then
// holds a message.
TEST_F(SocketRequestsTest, RefusedUserNameIsASuccessWithReadyToChangeZero) {
    std::optional<UserUpdate> reply;
    app->sockets->userUpdateEmit->Emit("no/slashes", [&](const UserUpdate& d) { reply = d; });
    ASSERT_TRUE(app->StepUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->success, 1);
    EXPECT_EQ(reply->response.readyToChange, 0);
    EXPECT_FALSE(reply->response.sMsgShow.empty());
}

}  // namespace
