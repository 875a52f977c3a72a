// The REST device sign-in against the development back end.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/store/PlayerPrefs.h"
#include "engine/util/EventBroadcaster.h"
#include "foundation/EventVariables.h"
#include "integration/DevServerTest.h"
#include "integration/online/OnlineIntegrationSupport.h"
#include "online/ServerVariables.h"

namespace {

using game::ServerVariables;
using nlohmann::json;
using online_integration::OnlineApp;

/// Records "UserLoginSuccess" while it lives.
struct ProgressSpy {
    // The spy's own address is the listener's key and is captured by the callback, so a spy must
    // stay where it was made and must not be copied.
    ProgressSpy() {
        engine::EventBroadcaster::AddListener(game::EventVariables::userLoginSuccess, this,
                                              [this](float v) { values.push_back(v); });
    }
    ~ProgressSpy() { engine::EventBroadcaster::RemoveListeners(this); }
    std::vector<float> values;
};

// Gives each test a new app against the development server; tests steer the server's next answer
// through its control requests.
class RestSignInTest : public integration::DevServerTest {
protected:
    void SetUp() override {
        integration::DevServerTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // lines below would use a server that may not have started.
        if (HasFatalFailure()) return;
        app = std::make_unique<OnlineApp>(Server().BaseUrl());
    }
    void TearDown() override { app.reset(); }

    std::unique_ptr<OnlineApp> app;
};

// One stored state and the form it should produce. `keys` is in the order of sending, and
// `failureCode` is read only when `succeeds` is false.
struct FormCase {
    const char* name;
    const char* storedEmail;  // nullptr: no "emailid" stored
    std::vector<const char*> keys;
    bool succeeds;
    int failureCode;
};

class SignInFormTest : public RestSignInTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(SignInFormTest, SendsTheFieldsInOrder) {
    const FormCase& c = GetParam();
    if (c.storedEmail) engine::PlayerPrefs::SetString("emailid", c.storedEmail);
    std::optional<int> failure;
    EXPECT_EQ(app->SignIn(&failure), c.succeeds);
    if (!c.succeeds) {
        EXPECT_EQ(failure, c.failureCode);
    }

    // ServerLog keeps the order of the keys as sent. Each field is a pair, name at 0 and value at
    // 1.
    const auto log = online_integration::ServerLog(Server(), "?kind=rest");
    ASSERT_TRUE(log.is_array());
    // One entry also means that a refused sign-in is not tried again by itself.
    ASSERT_EQ(log.size(), 1u);
    const auto& fields = log[0]["fields"];
    ASSERT_EQ(fields.size(), c.keys.size());
    for (size_t i = 0; i < c.keys.size(); ++i) {
        EXPECT_EQ(fields[i][0], c.keys[i]) << "field " << i;
    }
    // The device identifier comes last in both forms; with a stored e-mail, that takes the first
    // place.
    EXPECT_EQ(fields.back()[1], ServerVariables::deviceIdentifier());
    if (c.storedEmail) {
        EXPECT_EQ(fields[0][1], c.storedEmail);
    }
    // The identifier and the e-mail go to the server but must not appear in the client's log.
    EXPECT_TRUE(app->LogLacks(ServerVariables::deviceIdentifier()));
    if (c.storedEmail) {
        EXPECT_TRUE(app->LogLacks(c.storedEmail));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SignInFormTest,
    ::testing::Values(
        FormCase{"WithoutStoredEmail", nullptr, {"sDeviceToken"}, true, 0},
        // Not verified on this device, so the back end answers 3.
        FormCase{
            "WithStoredEmail", "ann.example@example.com", {"sEmail", "sDeviceToken"}, false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A reply the server is told to give and the single code the caller should get for it.
struct FailureCase {
    const char* name;
    json rest;  // body of POST /rest
    int code;
};

class SignInFailureTest : public RestSignInTest,
                          public ::testing::WithParamInterface<FailureCase> {};

// Calls DeviceLogin directly, not through SignIn(), because the number of callbacks matters: after
// the first one, 0.2 s more (12 frames) would show a second.
TEST_P(SignInFailureTest, ReachesTheCallerAsOneCode) {
    const FailureCase& c = GetParam();
    ASSERT_EQ(Server().Control("POST", "/rest", c.rest).status, 200);
    ProgressSpy progress;
    std::vector<int> codes;
    app->rest->DeviceLogin([&](int code) { codes.push_back(code); });
    ASSERT_TRUE(app->StepUntil([&] { return !codes.empty(); }));
    app->StepFor(0.2);
    EXPECT_EQ(codes, std::vector<int>{c.code});
    EXPECT_TRUE(progress.values.empty());
    EXPECT_FALSE(app->rest->restLoginInfo);
}

// The cases fall into four groups: no reply gives 400, an HTTP error gives its own status, a
// refusal in the body gives its responseCode, and a body that cannot be used gives 0. The last
// group includes "1" sent as text and a success that lacks the user id or has an empty token.
INSTANTIATE_TEST_SUITE_P(
    Failures, SignInFailureTest,
    ::testing::Values(
        FailureCase{"NoResponseGives400", {{"close", true}}, 400},
        FailureCase{"Status500Gives500", {{"status", 500}}, 500},
        FailureCase{"Status503Gives503", {{"status", 503}}, 503},
        FailureCase{"ResponseCode5Gives5",
                    {{"body", R"({"responseCode":5,"responseMsg":{},"responseInfo":"no"})"}},
                    5},
        FailureCase{"BodyNotJsonGives0", {{"body", "<html>oops</html>"}}, 0},
        FailureCase{
            "CodeOfWrongKindGives0",
            {{"body", R"({"responseCode":"1","responseMsg":{"iUserId":"u","sAuthToken":"t"}})"}},
            0},
        FailureCase{
            "SuccessWithoutTokenGives0",
            {{"body", R"({"responseCode":1,"responseMsg":{"iUserId":"u1","sAuthToken":""}})"}},
            0},
        FailureCase{"SuccessWithoutUserIdGives0",
                    {{"body", R"({"responseCode":1,"responseMsg":{"sAuthToken":"tok-123"}})"}},
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestSignInTest, SuccessKeepsTheIdentityAndPublishesOnce) {
    ProgressSpy progress;
    ASSERT_TRUE(app->SignIn());
    // SignIn() returns at the first event, so these extra frames are what would reveal a second
    // one.
    app->StepFor(0.2);
    EXPECT_EQ(progress.values, std::vector<float>{0.25f});
    const std::string userId = app->rest->GetUserIDString();
    const std::string token = app->rest->GetAccessToken();
    EXPECT_FALSE(userId.empty());
    // Must hold for the log check below to mean anything, since LogLacks() returns true for an
    // empty text.
    EXPECT_GE(token.size(), 8u);
    const auto log = online_integration::ServerLog(Server(), "?kind=rest");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["userId"], userId);
    EXPECT_TRUE(app->LogLacks(token));
    EXPECT_TRUE(app->h.log().Contains("Login Completed is called "));
}

// With no callback there is nothing to wait on, so a fixed 60 frames, at least 60 ms of wall time,
// let the reply arrive. The log line proves that it did.
TEST_F(RestSignInTest, FailureWithoutACallbackRaisesNothing) {
    ASSERT_EQ(Server().Control("POST", "/rest", {{"status", 500}}).status, 200);
    ProgressSpy progress;
    app->rest->DeviceLogin();
    app->StepFor(1.0);
    EXPECT_TRUE(progress.values.empty());
    EXPECT_FALSE(app->rest->restLoginInfo);
    EXPECT_TRUE(app->h.log().Contains("failed: HTTP status 500"));
}

// The prepared 500 answers one request only. It is held for 200 ms so that the second sign-in
// starts while the first is still open.
TEST_F(RestSignInTest, EachSignInInFlightCallsOnlyItsOwnCallbacks) {
    ASSERT_EQ(Server().Control("POST", "/rest", {{"status", 500}, {"delayMs", 200}}).status, 200);
    std::vector<int> first, second;
    app->rest->DeviceLogin([&](int code) { first.push_back(code); });
    // The second request may leave only after the server has logged the first; otherwise either of
    // them could draw the 500.
    ASSERT_TRUE(app->StepUntil(
        [&] { return online_integration::ServerLog(Server(), "?kind=rest").size() == 1; }));
    ProgressSpy progress;
    app->rest->DeviceLogin([&](int code) { second.push_back(code); });
    ASSERT_TRUE(app->StepUntil([&] { return !first.empty() && !progress.values.empty(); }));
    EXPECT_EQ(first, std::vector<int>{500});
    EXPECT_TRUE(second.empty());
    // The first sign-in's failure leaves the identity from the second in place.
    EXPECT_TRUE(app->rest->restLoginInfo);
}

TEST_F(RestSignInTest, UnreachableBackEndGives400) {
    // The old app must be gone before the new one is built. Assigning directly would construct the
    // new app first, and the old one's destructor would then put the earlier base URL back over
    // the unused port's address.
    app.reset();
    app = std::make_unique<OnlineApp>(
        "http://127.0.0.1:" + std::to_string(integration::UnusedLoopbackPort()) + "/");
    std::optional<int> failure;
    EXPECT_FALSE(app->SignIn(&failure));
    EXPECT_EQ(failure, 400);
}

}  // namespace
