// The HTTP client against the development back end: the device sign-in and each way it can
// fail, as the game's REST layer will see them.

#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/net/PollUntil.h"
#include "engine/util/Log.h"
#include "integration/DevServerTest.h"

namespace {

using engine::net::Http;
using engine::net::HttpOptions;
using engine::net::HttpResult;
using engine::net::KeyValues;
using engine::net::testing::PollUntil;
using nlohmann::json;

class HttpIntegrationTest : public integration::DevServerTest {
protected:
    /// Posts and polls until the callback has run; also checks it ran on this thread.
    HttpResult PostAndWait(const std::string& url, const KeyValues& fields,
                           const HttpOptions& options = {}) {
        // Stays empty until the callback runs, so it doubles as the completion flag. Failed
        // requests set it too, because failures come through the same callback.
        std::optional<HttpResult> result;
        std::thread::id thread;
        Http::Post(
            url, fields,
            [&](const HttpResult& r) {
                result = r;
                thread = std::this_thread::get_id();
            },
            options);
        // Has to stand before the first poll: a result present here could only have been delivered
        // from inside Post().
        EXPECT_FALSE(result) << "the callback runs from Poll(), not from Post()";
        EXPECT_TRUE(PollUntil([&] { return result.has_value(); }, std::chrono::seconds(30)));
        EXPECT_EQ(thread, std::this_thread::get_id());
        // If the wait ran out, a default result is returned instead of reading an empty optional;
        // the expectation above has recorded the failure by then.
        return result.value_or(HttpResult{});
    }

    std::string LoginUrl() { return Server().BaseUrl() + "user/login"; }
};

TEST_F(HttpIntegrationTest, SignInSucceeds) {
    const HttpResult result = PostAndWait(LoginUrl(), {{"sDeviceToken", "device-http-1"}});
    ASSERT_TRUE(result.responded) << result.error;
    EXPECT_EQ(result.status, 200);
    // With exceptions switched off, text that is not JSON gives a discarded value, for which
    // is_object() is false. The test then fails and prints the body instead of ending in an
    // exception.
    const json body = json::parse(result.body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << result.body;
    EXPECT_EQ(body["responseCode"], 1);
    EXPECT_TRUE(body["responseMsg"].contains("iUserId"));
    EXPECT_TRUE(body["responseMsg"].contains("sAuthToken"));
}

TEST_F(HttpIntegrationTest, FieldsArriveDecodedAndInOrder) {
    // Sent unescaped in a form body, '&' and '=' would split the value, '%' would start an escape
    // and '+' would decode to a space. The last two bytes are one UTF-8 character, which has to
    // survive as well.
    const KeyValues fields = {{"sEmail", "j.doe+game@example.com"},
                              {"sDeviceToken", "dev ice&=%/?\xC3\xA9"}};
    const HttpResult result = PostAndWait(LoginUrl(), fields);
    ASSERT_TRUE(result.responded) << result.error;
    const json log = Server().Control("GET", "/log?kind=rest").body;
    // The reset in SetUp() emptied the log, so this one request is its whole content.
    ASSERT_TRUE(log.is_array() && log.size() == 1) << log.dump();
    // Name and value pairs are compared as arrays because a JSON object here sorts its keys:
    // sDeviceToken would come before sEmail and the order of sending could not be checked.
    EXPECT_EQ(log[0]["fields"],
              json::array({json::array({"sEmail", "j.doe+game@example.com"}),
                           json::array({"sDeviceToken", "dev ice&=%/?\xC3\xA9"})}));
}

TEST_F(HttpIntegrationTest, RefusedConnectionIsNoResponse) {
    const int port = integration::UnusedLoopbackPort();
    const HttpResult result = PostAndWait(
        "http://127.0.0.1:" + std::to_string(port) + "/user/login", {{"sDeviceToken", "d"}});
    EXPECT_FALSE(result.responded);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpIntegrationTest, ServerErrorStatusIsDelivered) {
    // The 200 is the control port's own answer and says the script is in place; the 500 is what
    // the next sign-in will get.
    ASSERT_EQ(Server().Control("POST", "/rest", {{"status", 500}}).status, 200);
    const HttpResult result = PostAndWait(LoginUrl(), {{"sDeviceToken", "d"}});
    // A reply counts as responded whatever its status, so callers have to look at the status as
    // well.
    ASSERT_TRUE(result.responded) << result.error;
    EXPECT_EQ(result.status, 500);
}

TEST_F(HttpIntegrationTest, NonJsonBodyIsDeliveredAsText) {
    const std::string text = "<html>maintenance</html>";
    ASSERT_EQ(Server().Control("POST", "/rest", {{"status", 200}, {"body", text}}).status, 200);
    const HttpResult result = PostAndWait(LoginUrl(), {{"sDeviceToken", "d"}});
    ASSERT_TRUE(result.responded) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, text);
}

TEST_F(HttpIntegrationTest, ConnectionClosedWithoutReplyIsNoResponse) {
    // Unlike the refused port above, the connection is made here and then ends without a reply.
    ASSERT_EQ(Server().Control("POST", "/rest", {{"close", true}}).status, 200);
    const HttpResult result = PostAndWait(LoginUrl(), {{"sDeviceToken", "d"}});
    EXPECT_FALSE(result.responded);
}

TEST_F(HttpIntegrationTest, SlowServerRunsIntoTheTotalTimeout) {
    // The reply is due after 5000 ms, 25 times the 200 ms limit, so the two cannot race. Were the
    // limit ignored, the reply would still come within PostAndWait()'s 30 s and fail the check on
    // responded.
    ASSERT_EQ(Server().Control("POST", "/rest", {{"status", 200}, {"delayMs", 5000}}).status, 200);
    HttpOptions options;
    options.totalTimeout = std::chrono::milliseconds(200);
    const HttpResult result = PostAndWait(LoginUrl(), {{"sDeviceToken", "d"}}, options);
    EXPECT_FALSE(result.responded);
    EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
}

TEST_F(HttpIntegrationTest, OversizedReplyIsNoResponse) {
    // 2048 bytes against a limit of 1024: a reply over the limit fails as a whole and is not
    // handed over cut short.
    ASSERT_EQ(Server().Control("POST", "/rest", {{"body", std::string(2048, 'x')}}).status, 200);
    HttpOptions options;
    options.maxReplyBytes = 1024;
    const HttpResult result = PostAndWait(LoginUrl(), {{"sDeviceToken", "d"}}, options);
    EXPECT_FALSE(result.responded);
}

TEST_F(HttpIntegrationTest, TlsToAPlainServerIsNoResponse) {
    // The server speaks plain HTTP on this port, so the TLS handshake cannot complete.
    const HttpResult result =
        PostAndWait("https://127.0.0.1:" + std::to_string(Server().Port()) + "/user/login",
                    {{"sDeviceToken", "d"}});
    EXPECT_FALSE(result.responded);
}

TEST_F(HttpIntegrationTest, BadAddressIsNoResponse) {
    // An address the client cannot use is still reported from Poll(), like a network failure;
    // PostAndWait() would fail if Post() called back at once.
    const HttpResult result = PostAndWait("ftp://127.0.0.1/user/login", {{"sDeviceToken", "d"}});
    EXPECT_FALSE(result.responded);
}

// A loop on a virtual clock blocks on the network only while a reply is awaited, and only
// until it has come.
TEST_F(HttpIntegrationTest, ARequestInFlightIsAwaitedUntilItsReplyEndsTheWait) {
    // The delay makes the reply come well after Post() has returned, so PollAndAwait() has
    // something to block on.
    ASSERT_EQ(Server().Control("POST", "/rest", {{"status", 200}, {"delayMs", 100}}).status, 200);
    EXPECT_FALSE(engine::net::AwaitingReply());
    std::optional<HttpResult> result;
    Http::Post(LoginUrl(), {{"sDeviceToken", "d"}}, [&](const HttpResult& r) { result = r; });
    EXPECT_TRUE(engine::net::AwaitingReply());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    engine::net::PollAndAwait(deadline);
    ASSERT_TRUE(result) << "the wait ends with the reply, delivered";
    EXPECT_TRUE(result->responded) << result->error;
    EXPECT_FALSE(engine::net::AwaitingReply());
    // Being ahead of the deadline shows that the reply ended the wait, not the 30 s running out.
    EXPECT_LT(std::chrono::steady_clock::now(), deadline);

    // With nothing awaited the call only polls.
    engine::net::PollAndAwait(deadline);
    // The same deadline serves again: a call that blocked with nothing pending would last until
    // then and fail here.
    EXPECT_LT(std::chrono::steady_clock::now(), deadline);
}

TEST_F(HttpIntegrationTest, CancelledRequestNeverCallsBack) {
    ASSERT_EQ(Server().Control("POST", "/rest", {{"status", 200}, {"delayMs", 100}}).status, 200);
    bool called = false;
    const Http::RequestId id =
        Http::Post(LoginUrl(), {{"sDeviceToken", "d"}}, [&](const HttpResult&) { called = true; });
    Http::Cancel(id);
    // Polling for 300 ms outlasts the scripted 100 ms delay, so a reply that got past Cancel()
    // would show.
    engine::net::testing::PollFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(called);
}

// The statuses are counted, not compared by index, since which request reaches the server first,
// and so meets the script, is not fixed.
TEST_F(HttpIntegrationTest, SeveralRequestsEachGetTheirOwnReply) {
    ASSERT_EQ(Server().Control("POST", "/rest", {{"status", 503}}).status, 200);
    // -1 is no HTTP status and marks a request whose callback has not run yet.
    std::vector<int> statuses(3, -1);
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the callbacks run after the loop has ended; the
        // vector is shared by reference.
        Http::Post(LoginUrl(), {{"sDeviceToken", "device-" + std::to_string(i)}},
                   [&statuses, i](const HttpResult& r) { statuses[i] = r.status; });
    }
    ASSERT_TRUE(PollUntil([&] { return std::count(statuses.begin(), statuses.end(), -1) == 0; }));
    // One of them met the scripted 503, the others were served.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 503), 1);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 2);
}

}  // namespace
