// Every socket request object over a scripted server: what it sends, where each kind of outcome
// goes (success, failed reply, no socket, no acknowledgement, lost connection), and how the
// stored callbacks behave.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "online/FakeSocketServer.h"
#include "online/GetUserDetailsEmit.h"
#include "online/LeaderboardEmit.h"
#include "online/OnlineTestSupport.h"
#include "online/OrvanCommonIDLogOutEmit.h"
#include "online/OrvanCommonLoginDataEmit.h"
#include "online/OrvanDataupdateEmit.h"
#include "online/OrvanEmailSubmit.h"
#include "online/OrvanPasswordEmit.h"
#include "online/RestAPIManager.h"
#include "online/ServerVariables.h"
#include "online/SocketRequestTracker.h"
#include "online/UserDistanceTravelledEmit.h"
#include "online/UserProfileDetail.h"
#include "online/UserScoreSaveEmit.h"
#include "online/UserUpdateEmit.h"
#include "online/WebSocketManager.h"

namespace {

using namespace game;
using nlohmann::json;

/// What the callbacks of one request saw.
struct Outcome {
    int successes = 0;
    // A request reports a failure either as a number or as a text, depending on the callback type
    // it takes, so at most one of these two lists fills up for a given request.
    std::vector<int> codes;
    std::vector<std::string> texts;
    /// The kind of every failure, in order, and how it describes itself.
    std::vector<game::FailureKind> kinds;
    std::vector<std::string> described;
    std::string lastEmail;  // from replies that carry one

    // The two description lists need no check of their own, because Codes and Texts add to them
    // only together with a code or a text.
    bool Nothing() const { return successes == 0 && codes.empty() && texts.empty(); }
};

// Which kind of failure callback a request is given, if it is given one. Inside this namespace the
// plain name means this enum and hides the one from game, so that one has to be written as
// game::FailureKind.
enum class FailureKind { Number, Text, None };

// One way of making one request, with what must go out and how its failures come back. Each row
// runs through every SocketRequestMemberTest.
struct MemberCase {
    const char* name;
    const char* event;
    /// The payload on the wire; "{device}" stands for the device identifier.
    const char* payload;
    // Makes the request with callbacks that write into the given Outcome. They hold it by
    // reference, so it must outlive any reply or frame step that can still reach them.
    std::function<void(WebSocketManager&, Outcome&)> send;
    FailureKind failure;
    /// Whether a failed reply is also passed to fetchcommonerrorfailure.
    bool common;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages; otherwise
// it would print the struct as raw bytes.
void PrintTo(const MemberCase& c, std::ostream* os) {
    *os << c.name;
}

// The failure object converts to its plain number for codes, while its kind and description are
// kept beside it. That lets tests tell apart failures that share a number, such as the two that
// report 0.
Callback<const FailureCode&> Codes(Outcome& o) {
    return [&o](const FailureCode& f) {
        o.codes.push_back(f);
        o.kinds.push_back(f.kind);
        o.described.push_back(f.Describe());
    };
}
// Does the same for requests that report a text, so the described list can be compared without
// regard to the callback type.
Callback<const FailureText&> Texts(Outcome& o) {
    return [&o](const FailureText& f) {
        o.texts.push_back(f);
        o.kinds.push_back(f.kind);
        o.described.push_back(f.Describe());
    };
}
// Counts the success and ignores the reply's content. R can't be deduced from the Outcome, so each
// row has to name its reply type.
template <class R>
Callback<const R&> Record(Outcome& o) {
    return [&o](const R&) { ++o.successes; };
}
// For requests whose success callback takes no reply object.
Callback<> Plain(Outcome& o) {
    return [&o] { ++o.successes; };
}

// Several rows share an event and differ only in payload: reqUpdateOrvanData carries the name,
// sign-in status and avatar changes, and reqSaveScore carries both score and distance. The keys
// are therefore as much a part of the contract as the event name.
std::vector<MemberCase> Members() {
    return {
        {"SignInData", "reqOrvanCommonLoginData", R"({"sDeviceToken":"{device}"})",
         [](WebSocketManager& m, Outcome& o) {
             // No failure callback is passed, yet a failed reply still goes to the common handler,
             // so the two columns at the end of a row are independent of each other.
             m.orvancommonloginDataEmit->Emit(Record<OrvanCommonLoginData>(o));
         },
         FailureKind::None, true},
        {"LogOut", "reqOrvanCommonLogoutData", R"({"sDeviceToken":"{device}"})",
         [](WebSocketManager& m, Outcome& o) {
             m.orvancommonIDlogOutEmit->Emit(Record<OrvanCommonLoginData>(o), Codes(o));
         },
         FailureKind::Number, true},
        {"EmailSubmit", "reqAddEmail", R"({"sDeviceToken":"{device}","email":"ann@example.com"})",
         [](WebSocketManager& m, Outcome& o) {
             m.emailsubmitEmit->Emit("ann@example.com", Plain(o), Codes(o));
         },
         FailureKind::Number, true},
        {"Password", "reqVerifyOtp", R"({"Otp":"A1B2C3"})",
         [](WebSocketManager& m, Outcome& o) {
             m.passwordsubmitEmit->Emit("A1B2C3", Record<OrvanCommonLoginData>(o), Codes(o));
         },
         FailureKind::Number, true},
        {"AccountName", "reqUpdateOrvanData", R"({"email":"ann@example.com","name":"Ann_2"})",
         [](WebSocketManager& m, Outcome& o) {
             // Unlike the other two updates on this event, the name change sends no device token
             // and identifies the account by email alone.
             m.orvanDataUpdateEmit->Emitname("ann@example.com", "Ann_2", Plain(o), Codes(o));
         },
         FailureKind::Number, true},
        {"SignInStatus", "reqUpdateOrvanData", R"({"sDeviceToken":"{device}","email":""})",
         [](WebSocketManager& m, Outcome& o) {
             m.orvanDataUpdateEmit->Emitloginstatus("", Plain(o), Codes(o));
         },
         FailureKind::Number, true},
        {"Avatar", "reqUpdateOrvanData",
         R"({"sDeviceToken":"{device}","email":"ann@example.com","avatar":3,"avatar_bg":5})",
         [](WebSocketManager& m, Outcome& o) {
             m.orvanDataUpdateEmit->EmitAvatarDetails("ann@example.com", 3, 5,
                                                      Record<OrvanCommonLoginData>(o), Codes(o));
         },
         FailureKind::Number, true},
        {"UserDetails", "reqUserData", R"({"sAndroidVersionId":"0.1.0"})",
         [](WebSocketManager& m, Outcome& o) {
             // The caller supplies the whole payload here, while the other requests build theirs
             // from their arguments. The ordered JSON type keeps keys in the order they were
             // inserted.
             m.userdetail->Emit(nlohmann::ordered_json{{"sAndroidVersionId", "0.1.0"}},
                                Record<UserInfoResponce>(o));
         },
         FailureKind::None, true},
        {"Profile", "reqUserData", R"({})",
         [](WebSocketManager& m, Outcome& o) {
             // Uses the same event as the user details request but sends an empty object, reports
             // failures as text and bypasses the common handler.
             m.userprofiledetail->Emit(Record<GetProfileDetail>(o), Texts(o));
         },
         FailureKind::Text, false},
        {"Leaderboard", "reqLeaderBoard", R"({})",
         [](WebSocketManager& m, Outcome& o) {
             m.leaderboardEmit->Emit(Record<GetLeaderBoardDetail>(o), Texts(o));
         },
         FailureKind::Text, false},
        {"ScoreSave", "reqSaveScore", R"({"nScore":1234})",
         [](WebSocketManager& m, Outcome& o) {
             m.userScoreSaveEmit->Emit(1234, Record<ScoreDetail>(o), Texts(o));
         },
         FailureKind::Text, false},
        {"DistanceSave", "reqSaveScore", R"({"nDistance":5600})",
         [](WebSocketManager& m, Outcome& o) {
             m.userSaveDistanceEmit->Emit(5600, Record<ScoreDetail>(o), Texts(o));
         },
         FailureKind::Text, false},
        {"UserNameChange", "reqUserUpdate", R"({"sName":"Zed"})",
         [](WebSocketManager& m, Outcome& o) {
             // With neither a failure callback nor the common handler, a failed name change can be
             // seen only in the log.
             m.userUpdateEmit->Emit("Zed", Record<UserUpdate>(o));
         },
         FailureKind::None, false},
        // The three requests above also take a failure callback, so that a start-up screen can
        // offer "Retry".
        {"SignInDataWithFailure", "reqOrvanCommonLoginData", R"({"sDeviceToken":"{device}"})",
         [](WebSocketManager& m, Outcome& o) {
             m.orvancommonloginDataEmit->Emit(Record<OrvanCommonLoginData>(o), Codes(o));
         },
         FailureKind::Number, true},
        {"UserDetailsWithFailure", "reqUserData", R"({"sAndroidVersionId":"0.1.0"})",
         [](WebSocketManager& m, Outcome& o) {
             m.userdetail->Emit(nlohmann::ordered_json{{"sAndroidVersionId", "0.1.0"}},
                                Record<UserInfoResponce>(o), Texts(o));
         },
         FailureKind::Text, true},
        {"UserNameChangeWithFailure", "reqUserUpdate", R"({"sName":"Zed"})",
         [](WebSocketManager& m, Outcome& o) {
             m.userUpdateEmit->Emit("Zed", Record<UserUpdate>(o), Texts(o));
         },
         FailureKind::Text, false},
    };
}

// Runs the real managers over a scripted server. A test makes a request, then plays the server's
// part with AckLast, Ack or Drop, or steps frames to let delayed failures and time-outs happen.
class SocketRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.BuildScene([this] {
            rest = &engine::GameObject::Create("RestAPIModule").AddComponent<RestAPIManager>();
            manager =
                &engine::GameObject::Create("WebSocketManager").AddComponent<WebSocketManager>();
            // Set while the scene is being built, before anything can ask for a socket, so every
            // connection the manager makes is one the scripted server can see and answer.
            manager->transportFactory = server.Factory();
        });
        // SetUp stops short of connecting. Tests of the unconnected case rely on that, and the
        // others call Connect themselves.
        online_testing::SignIn(*rest);
        h.Step(1);
    }

    void Connect() {
        manager->SetupSocket();
        // SetupSocket only creates the connection. The server has to accept it before isConnected
        // turns true and requests can go out.
        server.Last().Connect();
        ASSERT_TRUE(manager->isConnected);
    }
    // Time passes in frames of 0.1 s. Adding 0.5 before the cast rounds to the nearest count, so
    // 9.5 s gives 95 frames even if the division lands slightly below 95.
    void Advance(double seconds) { h.Step(static_cast<int>(seconds / 0.1 + 0.5), 0.1); }

    /// Checks that `o` holds exactly one failure of `kind` with `code` / `text`.
    static void ExpectFailure(const Outcome& o, FailureKind kind, int code,
                              const std::string& text) {
        EXPECT_EQ(o.successes, 0);
        // Callers pass both a code and a text for every row, and only the one that fits the
        // request's callback type is compared. The other list must be empty, so a failure sent to
        // the wrong kind of callback is caught.
        switch (kind) {
            case FailureKind::Number:
                EXPECT_EQ(o.codes, std::vector<int>{code});
                EXPECT_TRUE(o.texts.empty());
                break;
            case FailureKind::Text:
                EXPECT_EQ(o.texts, std::vector<std::string>{text});
                EXPECT_TRUE(o.codes.empty());
                break;
            // Code and text go unused here; such a request must simply not call anything, and the
            // tests look for its failure in the log.
            case FailureKind::None:
                EXPECT_TRUE(o.codes.empty());
                EXPECT_TRUE(o.texts.empty());
                break;
        }
    }

    online_testing::BackEndAddress backEnd;
    engine::testing::Harness h;
    online_testing::FakeSocketServer server;
    RestAPIManager* rest = nullptr;
    WebSocketManager* manager = nullptr;
};

class SocketRequestMemberTest : public SocketRequestTest,
                                public ::testing::WithParamInterface<MemberCase> {};

TEST_P(SocketRequestMemberTest, SendsItsEventWithThePayloadKeysInOrder) {
    const MemberCase& c = GetParam();
    Connect();
    Outcome o;
    c.send(*manager, o);
    const auto events = server.Last().Events();
    // Stops the test here if nothing was sent, since the lines below read the first event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, c.event);
    EXPECT_TRUE(events[0].ackId.has_value()) << "every request asks for an acknowledgement";
    std::string expected = c.payload;
    if (auto at = expected.find("{device}"); at != std::string::npos) {
        // 8 is the length of "{device}". Rows without the placeholder are compared as they stand.
        expected.replace(at, 8, ServerVariables::deviceIdentifier());
    }
    // Parsed objects compare equal whatever their key order, so this reports a wrong key or value
    // by itself. The text comparison after it then fixes the key order and spacing on the wire.
    EXPECT_EQ(json::parse(events[0].payloadText), json::parse(expected)) << "keys and values";
    EXPECT_EQ(events[0].payloadText, expected);
}

TEST_P(SocketRequestMemberTest, SuccessReplyReachesTheSuccessCallback) {
    const MemberCase& c = GetParam();
    Connect();
    Outcome o;
    c.send(*manager, o);
    // "oUserInfo" is what the user-details request needs; the other replies ignore it.
    server.Last().AckLast({{"success", 1}, {"errormessage", ""}, {"oUserInfo", json::object()}});
    EXPECT_EQ(o.successes, 1);
    EXPECT_TRUE(o.codes.empty());
    EXPECT_TRUE(o.texts.empty());
}

TEST_P(SocketRequestMemberTest, FailedReplyReachesTheFailureCallbackOfItsKind) {
    const MemberCase& c = GetParam();
    Connect();
    Outcome o;
    c.send(*manager, o);
    // Any success value other than 1 is a failure, and the number itself becomes the code. A
    // request with a text callback gets errormessage instead.
    server.Last().AckLast({{"success", 2}, {"errormessage", "payload field missing"}});
    ExpectFailure(o, c.failure, 2, "payload field missing");
    // Comparing with the flag tests both directions: the common handler's line must appear for
    // rows that use it and must be absent for the rest.
    EXPECT_EQ(h.log().Contains("failureID = 2 errormessage = payload field missing"), c.common);
    if (c.failure == FailureKind::None) {
        EXPECT_TRUE(h.log().Contains("failed with code 2", engine::log::Level::Warning))
            << "a request without a failure callback logs its failure";
    }
}

TEST_P(SocketRequestMemberTest, ReplyLackingSuccessIsAFailureWithNoText) {
    const MemberCase& c = GetParam();
    Connect();
    Outcome o;
    c.send(*manager, o);
    // A reply with no success field reads as code 0 with an empty message. As 0 is not 1, it can't
    // pass for a success.
    server.Last().AckLast({{"response", "x"}});
    ExpectFailure(o, c.failure, 0, "");
}

TEST_P(SocketRequestMemberTest, UnreadableReplyIsAFailure) {
    const MemberCase& c = GetParam();
    Connect();
    Outcome o;
    c.send(*manager, o);
    // A success of "1" is text and not a number, so the reply is refused instead of converted. Its
    // errormessage is dropped too: text callbacks get an empty string, not "ok".
    server.Last().AckLast({{"success", "1"}, {"errormessage", "ok"}});
    ExpectFailure(o, c.failure, 0, "");
    // Code 0 and an empty text look the same as a reply without a success field, so the
    // description is what tells the caller that the reply could not be read.
    if (c.failure != FailureKind::None) {
        EXPECT_EQ(o.described, std::vector<std::string>{"bad reply (success: expected a whole number)"})
            << "the field at fault is named";
    }
    EXPECT_TRUE(h.log().Contains("unreadable reply", engine::log::Level::Warning));
}

TEST_P(SocketRequestMemberTest, WithoutAConnectedSocketItFailsOnALaterFrame) {
    const MemberCase& c = GetParam();
    Outcome o;
    c.send(*manager, o);
    // Delaying the failure lets a caller finish its own set-up after Emit before its callback can
    // run.
    EXPECT_TRUE(o.Nothing()) << "never from inside the call that made the request";
    EXPECT_TRUE(server.connections.empty());
    // A single frame is enough to deliver the failure.
    h.Step(1);
    ExpectFailure(o, c.failure, ServerVariables::RESPONSE_NOT_CONNECTED,
                  SocketRequestTracker::kNotConnectedText);
    if (c.failure != FailureKind::None) {
        EXPECT_EQ(o.described, std::vector<std::string>{"could not reach the server"});
    }
    if (c.failure == FailureKind::None) {
        EXPECT_TRUE(h.log().Contains("failed with code 503", engine::log::Level::Warning));
    }
    // Further frames must not deliver the same failure again.
    h.Step(5);
    EXPECT_EQ(o.codes.size() + o.texts.size(), c.failure == FailureKind::None ? 0u : 1u)
        << "exactly once";
}

TEST_P(SocketRequestMemberTest, NoAcknowledgementFailsAfterTheTimeOut) {
    const MemberCase& c = GetParam();
    Connect();
    Outcome o;
    c.send(*manager, o);
    // The two steps stand half a second either side of the 10 s limit, at 9.5 s and 10.5 s, so
    // small errors from adding up 0.1 s frames can't change the result.
    Advance(9.5);
    EXPECT_TRUE(o.Nothing());
    Advance(1.0);
    ExpectFailure(o, c.failure, ServerVariables::RESPONSE_REQUEST_TIMEOUT,
                  "timed out after 10 s");
    if (c.failure != FailureKind::None) {
        EXPECT_EQ(o.kinds, std::vector<game::FailureKind>{game::FailureKind::TimedOut});
        EXPECT_EQ(o.described, std::vector<std::string>{"timed out after 10 s"});
    }
    // By now the request has been settled as timed out, so even a valid success for it must not
    // reach the callback.
    server.Last().AckLast({{"success", 1}});
    EXPECT_EQ(o.successes, 0) << "a late acknowledgement is dropped";
}

TEST_P(SocketRequestMemberTest, LostConnectionFailsTheWaitingRequest) {
    const MemberCase& c = GetParam();
    Connect();
    Outcome o;
    c.send(*manager, o);
    // The request has already been sent when the link goes down. It fails with the same code as
    // one made without a socket, so only the text tells the two cases apart, and it too waits for
    // the next frame.
    server.Last().Drop();
    EXPECT_TRUE(o.Nothing());
    h.Step(1);
    ExpectFailure(o, c.failure, ServerVariables::RESPONSE_NOT_CONNECTED,
                  SocketRequestTracker::kConnectionEndedText);
}

// Callbacks are stored per request object and not per request sent. The second call replaces them
// while the first request is still waiting, so both replies count for second, which ends at 2, and
// first hears nothing. Code that needs separate answers must wait for one before asking again.
TEST_P(SocketRequestMemberTest, TwoRequestsBeforeTheFirstReplyBothReachTheSecondCallbacks) {
    const MemberCase& c = GetParam();
    Connect();
    Outcome first, second;
    c.send(*manager, first);
    c.send(*manager, second);
    const auto events = server.Last().Events();
    ASSERT_EQ(events.size(), 2u);
    const json ok = {{"success", 1}, {"oUserInfo", json::object()}};
    // Ack answers by id, which lets the older request be answered first; AckLast would reach only
    // the newer one.
    server.Last().Ack(*events[0].ackId, ok);
    server.Last().Ack(*events[1].ackId, ok);
    EXPECT_TRUE(first.Nothing());
    EXPECT_EQ(second.successes, 2);
}

INSTANTIATE_TEST_SUITE_P(Members, SocketRequestMemberTest, ::testing::ValuesIn(Members()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocketRequestTest, SignInDataKeepsTheLastSuccessfulReply) {
    Connect();
    int calls = 0;
    manager->orvancommonloginDataEmit->Emit([&](const OrvanCommonLoginData& d) {
        ++calls;
        EXPECT_EQ(d.orvan_id, "OF-7");
    });
    server.Last().AckLast({{"success", 1}, {"orvan_id", "OF-7"}, {"email", "a@b.co"}});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager->orvancommonloginDataEmit->GetStoredLoginData().orvan_id, "OF-7");
    manager->orvancommonloginDataEmit->Emit(nullptr);
    // The failed reply carries an orvan_id of its own, so finding "OF-7" afterwards shows that the
    // stored data is replaced only on success.
    server.Last().AckLast({{"success", 13}, {"errormessage", "no account"}, {"orvan_id", "X"}});
    EXPECT_EQ(manager->orvancommonloginDataEmit->GetStoredLoginData().orvan_id, "OF-7")
        << "a failed reply leaves the stored one";
}

TEST_F(SocketRequestTest, SignInDataWithoutManagerOrSocketSaysSo) {
    // Made outside any manager, so Emit finds none to send through. It has to log that and return,
    // with a different message from the one for a manager that has no socket.
    OrvanCommonLoginDataEmit standalone;
    standalone.Emit(nullptr);
    EXPECT_TRUE(h.log().Contains("WebSocketManager is not initialized", engine::log::Level::Error));
    manager->orvancommonloginDataEmit->Emit(nullptr);
    EXPECT_TRUE(
        h.log().Contains("WebSocketManager socket is not initialized", engine::log::Level::Error));
    // The error lines are written at once, but the failure itself still arrives a frame later, as
    // it does for every unconnected request.
    h.Step(1);
    EXPECT_TRUE(h.log().Contains("OrvanCommonLoginDataEmit failed with code 503"));
}

TEST_F(SocketRequestTest, UserDetailsWithoutSocketLogsAndSendsNothing) {
    manager->userdetail->Emit(nlohmann::ordered_json::object(), nullptr);
    EXPECT_TRUE(h.log().Contains("ATTEMPTED TO EMIT, BUT WEBSOCKET IS NOT CONNECTED/READY YET!",
                                 engine::log::Level::Error));
    // Emit reports the missing link and does not open one itself; connecting is left to
    // SetupSocket.
    EXPECT_TRUE(server.connections.empty());
}

TEST_F(SocketRequestTest, LeaderboardSuccessNamesItsReplyType) {
    Connect();
    std::vector<int> ranks;
    manager->leaderboardEmit->Emit(
        [&](const GetLeaderBoardDetail& d) {
            for (const auto& row : d.leader_board_list) ranks.push_back(row.rank);
        },
        nullptr);
    server.Last().AckLast(
        {{"success", 1}, {"leader_board_list", json::array({{{"rank", 4}}, {{"rank", 1}}})}});
    // The rows keep the order the server sent, 4 before 1, and are not sorted by rank. The extra
    // parentheses stop the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(ranks, (std::vector<int>{4, 1}));
    EXPECT_TRUE(h.log().Contains("Leaderboard Emit Result Success: GetLeaderBoardDetail"));
}

TEST_F(SocketRequestTest, RequestMadeFromInsideItsOwnCallbackReplacesTheCallbacks) {
    Connect();
    std::vector<std::string> seen;
    manager->leaderboardEmit->Emit(
        [&](const GetLeaderBoardDetail&) {
            seen.push_back("first");
            // This replaces the stored callback while that same callback is still running, so the
            // running one must stay alive until it returns. The new one must also still be in
            // place afterwards, or the second reply would be lost.
            manager->leaderboardEmit->Emit(
                [&](const GetLeaderBoardDetail&) { seen.push_back("second"); }, nullptr);
        },
        nullptr);
    server.Last().AckLast({{"success", 1}});
    // Confirms that the request made inside the callback really went out, so that the next AckLast
    // answers it and not the first one again.
    ASSERT_EQ(server.Last().Events().size(), 2u);
    server.Last().AckLast({{"success", 1}});
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SocketRequestTest, CallbackOfADestroyedScreenIsSkipped) {
    Connect();
    engine::GameObject* screen = nullptr;
    // Changing the scene leaves the managers and the open connection in place; only the screen is
    // tied to the new scene.
    h.BuildScene([&] { screen = &engine::GameObject::Create("Screen_Leaderboard"); }, "Menu", 2);
    int successes = 0, failures = 0;
    manager->leaderboardEmit->Emit(
        Callback<const GetLeaderBoardDetail&>(*screen,
                                              [&](const GetLeaderBoardDetail&) { ++successes; }),
        Callback<const std::string&>(*screen, [&](const std::string&) { ++failures; }));
    // The screen goes away while its request is still waiting, as when a player leaves a page
    // before the reply comes. The reply is still handled, but the success callback is skipped and
    // a log line says so.
    engine::Destroy(*screen);
    h.Step(1);
    server.Last().AckLast({{"success", 1}});
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(h.log().Contains("success not delivered, its receiver is gone"));
}

TEST_F(SocketRequestTest, PendingRequestsOfAClosedConnectionFail) {
    Connect();
    std::vector<std::string> texts;
    manager->userScoreSaveEmit->Emit(12, nullptr,
                                     [&](const std::string& t) { texts.push_back(t); });
    // The flag is cleared by hand and the server never drops the link, so the failure has to come
    // from replacing the connection and not from a disconnect report.
    manager->isConnected = false;
    manager->SetupSocket();  // a new sign-in's connection replaces the old one
    h.Step(1);
    EXPECT_EQ(texts, std::vector<std::string>{SocketRequestTracker::kConnectionEndedText});
}

TEST_F(SocketRequestTest, TheRequestTrackerIsMadeWithTheManagersBeforeAnyRequest) {
    // SetUp sends no request, so a tracker found here came with the managers, and nothing may be
    // pending in it yet.
    EXPECT_NE(h.app().FindService<SocketRequestTracker>(), nullptr);
    EXPECT_EQ(SocketRequestTracker::Current().PendingCount(), 0u);
}

// Requests on the same object share their callbacks but not their payloads: four saves in a row,
// with no reply between them, each carry their own number. Negative and zero values go out
// unchanged.
TEST_F(SocketRequestTest, EachSaveSendsItsOwnValue) {
    Connect();
    manager->userScoreSaveEmit->Emit(1234, nullptr, nullptr);
    manager->userScoreSaveEmit->Emit(-5, nullptr, nullptr);
    manager->userSaveDistanceEmit->Emit(5600, nullptr, nullptr);
    manager->userSaveDistanceEmit->Emit(0, nullptr, nullptr);
    const auto events = server.Last().Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].payloadText, R"({"nScore":1234})");
    EXPECT_EQ(events[1].payloadText, R"({"nScore":-5})");
    EXPECT_EQ(events[2].payloadText, R"({"nDistance":5600})");
    EXPECT_EQ(events[3].payloadText, R"({"nDistance":0})");
}

TEST_F(SocketRequestTest, PayloadsCarryNoSecretIntoTheLog) {
    Connect();
    manager->emailsubmitEmit->Emit("jane.doe@example.com", nullptr, nullptr);
    manager->passwordsubmitEmit->Emit("Q7W8E9", nullptr, nullptr);
    // The reply repeats the address, so incoming text is covered as well as outgoing payloads. The
    // user details reply below does the same with the device identifier.
    server.Last().AckLast({{"success", 1}, {"email", "jane.doe@example.com"}});
    manager->userdetail->Emit(nlohmann::ordered_json::object(), nullptr);
    server.Last().AckLast({{"success", 1},
                           {"oUserInfo",
                            {{"sDeviceToken", ServerVariables::deviceIdentifier()},
                             {"sEmail", "jane.doe@example.com"}}}});
    // Goes through the whole log, whatever the level, and looks for the full address, the one-time
    // code and the device identifier in each message.
    for (const auto& e : h.log().Entries()) {
        EXPECT_EQ(e.message.find("jane.doe@example.com"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("Q7W8E9"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find(ServerVariables::deviceIdentifier()), std::string::npos)
            << e.message;
    }
}

}  // namespace
