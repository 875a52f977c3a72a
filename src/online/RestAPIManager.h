#pragma once
// The app-wide REST client. Its one request is the device sign-in: a form POST of the stored
// e-mail address (when there is one) and the device identifier to "user/login". It keeps the
// returned identity, from which the socket builds its query, and holds the signed-in user's
// record, which it keeps current from the "RefreshPlayer..." events.
//
// A failure reaches the caller as one whole number: 400 when no HTTP reply came, the HTTP status
// when it is not 200, otherwise the reply's "responseCode" (0 when the reply could not be read,
// and for a sign-in reply that lacks its user identifier or token). The number comes as a
// FailureCode, whose kind tells what happened (could not reach the server, timed out, HTTP
// status, server code, bad reply). Every request ends within requestTimeout seconds. Every
// completion calls only the callbacks of its own request, once, on the frame thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "online/Callback.h"
#include "online/RequestFailure.h"
#include "online/RestAPIEntry.h"
#include "online/ServerVariables.h"
#include "online/messages/LoginData.h"
#include "online/messages/MessageReader.h"
#include "online/messages/ServerResponse.h"
#include "online/messages/UserInfo.h"

namespace game {

class RestAPIManager : public engine::Behaviour {
public:
    /// The payload of the last successful device sign-in; none until the first.
    std::optional<LoginData> restLoginInfo;
    /// The signed-in user's record: stored by the loading screen from the user details, kept
    /// current by the "RefreshPlayer..." listeners, written by the avatar screen.
    UserInfo restUserInfo;
    /// The one live manager: the first that woke. Later ones destroy their own object.
    static inline engine::Ref<RestAPIManager> Instance;
    /// How the last device sign-in of this process ended: 0 while none has ended, 1 after a
    /// success, else the failure code (400 when the back end did not answer). The executable
    /// reads it to tell a user why a run could not sign in.
    static inline int lastDeviceLoginResult = 0;
    /// Not read.
    std::string Test_devicetoken;
    /// Not used.
    std::string api;
    /// Seconds a REST request may take in all before it fails as timed out.
    float requestTimeout = 10.f;

    void Awake() override;
    /// Adds the four "RefreshPlayer..." listeners.
    void OnEnable() override;
    /// Removes them again.
    void OnDisable() override;

    /// "iUserId" of the last sign-in ("" before the first).
    std::string GetUserIDString() const;
    /// "sAuthToken" of the last sign-in ("" before the first).
    std::string GetAccessToken() const;

    /// Posts `entries` (in order) to baseApiURL + `apimethod` and delivers the outcome.
    template <MessageRecord T>
    void SendRequestPOST(const std::string& apimethod, const RestAPIForm& entries,
                         Callback<const T&> success, Callback<const FailureCode&> failure);

    /// Reads a 200 reply body and calls one of the callbacks.
    template <MessageRecord T>
    void GetResponse(std::string_view jsonData, const Callback<const T&>& success,
                     const Callback<const FailureCode&>& failure);

    /// The device sign-in. Success keeps the identity, publishes "UserLoginSuccess" 0.25 and
    /// then runs `signedIn` when given; a failure goes to `failure` when given (and is only
    /// logged otherwise).
    void DeviceLogin(Callback<const FailureCode&> failure = nullptr, Callback<> signedIn = nullptr);
    /// The success callback of the sign-in.
    void OnLoginCompleted(const LoginData& responseData);

    /// "key=value" pairs of a form, for log lines (the log masks the secret values).
    static std::string DescribeForm(const RestAPIForm& entries);

private:
    /// Whether a successful reply's payload can be used: a sign-in must carry both values.
    static bool PayloadUsable(const LoginData& data) {
        return !data.iUserId.empty() && !data.sAuthToken.empty();
    }
    template <class T>
    static bool PayloadUsable(const T&) {
        return true;
    }
    /// Registers the token of a sign-in reply with the log before any line shows the body.
    static void RegisterSecretsOf(std::string_view body);
    static void DeliverFailure(const Callback<const FailureCode&>& failure,
                               const RequestFailure& why);
    /// The options of every request: requestTimeout in all, at most 10 s of it to connect.
    engine::net::HttpOptions RequestOptions() const;
};

template <MessageRecord T>
void RestAPIManager::SendRequestPOST(const std::string& apimethod, const RestAPIForm& entries,
                                     Callback<const T&> success, Callback<const FailureCode&> failure) {
    const std::string url = ServerVariables::baseApiURL + apimethod;
    engine::net::KeyValues fields;
    fields.reserve(entries.size());
    for (const RestAPIEntry& entry : entries) fields.emplace_back(entry.key, entry.value);

    engine::log::Debug("apimethod______ " + DescribeForm(entries));
    engine::log::Debug("apimethod______3" + apimethod + "req" + " POST " + url);
    std::shared_ptr<const engine::Lifeline> life = lifeline();
    engine::net::Http::Post(
        url, fields,
        [this, life, apimethod, base = ServerVariables::baseApiURL, success = std::move(success),
         failure = std::move(failure)](const engine::net::HttpResult& result) {
            if (!life->alive) {
                engine::log::Warning("RestAPIManager: reply of " + apimethod +
                                     " dropped, the manager is gone");
                return;
            }
            engine::log::Debug("API method " + apimethod + " :" + base);
            if (!result.responded) {
                const RequestFailure why =
                    result.timedOut
                        ? RequestFailure::TimedOut(ServerVariables::RESPONSE_NO_RESPONSE,
                                                   result.timeout.count() / 1000.0)
                        : RequestFailure::Unreachable(ServerVariables::RESPONSE_NO_RESPONSE,
                                                      result.error);
                engine::log::Warning("RestAPIManager: " + apimethod + " failed: " +
                                     why.Describe() + " (" + result.error + ")");
                DeliverFailure(failure, why);
                return;
            }
            if (result.status != 200) {
                const RequestFailure why = RequestFailure::HttpStatus(result.status);
                engine::log::Warning("RestAPIManager: " + apimethod + " failed: " +
                                     why.Describe());
                DeliverFailure(failure, why);
                return;
            }
            RegisterSecretsOf(result.body);
            engine::log::Debug("response.StatusCode " + apimethod + " :" + result.body);
            GetResponse<T>(result.body, success, failure);
        },
        RequestOptions());
}

template <MessageRecord T>
void RestAPIManager::GetResponse(std::string_view jsonData, const Callback<const T&>& success,
                                 const Callback<const FailureCode&>& failure) {
    RegisterSecretsOf(jsonData);
    engine::log::Debug("jsonData__________" + std::string(jsonData));
    ServerResponse<T> response;
    ReadReport report;
    std::optional<RequestFailure> bad;
    if (!ReadMessage(jsonData, response, report)) {
        engine::log::Warning("RestAPIManager: unreadable reply (" + report.problem +
                             "), taken as a failure");
        bad = RequestFailure::BadReply(ServerVariables::RESPONSE_UNREADABLE, report.problem);
    } else if (!report.missing.empty() &&
               (report.missing.front() == "responseCode" ||
                response.responseCode == ServerVariables::RESPONSE_SUCCESS)) {
        engine::log::Warning("RestAPIManager: a reply without " + report.missing.front() +
                             ", taken as a failure");
        bad = RequestFailure::BadReply(ServerVariables::RESPONSE_UNREADABLE,
                                       report.missing.front() + ": missing");
    } else if (response.responseCode == ServerVariables::RESPONSE_SUCCESS &&
               !PayloadUsable(response.responseMsg)) {
        engine::log::Warning(
            "RestAPIManager: a successful reply without its payload, taken as a failure");
        bad = RequestFailure::BadReply(ServerVariables::RESPONSE_UNREADABLE,
                                       "responseMsg: empty user identifier or token");
    }
    if (!report.ignored.empty()) {
        std::string fields;
        for (const std::string& i : report.ignored) fields += (fields.empty() ? "" : "; ") + i;
        engine::log::Debug("RestAPIManager: ignored unread fields of another kind (" + fields +
                           ")");
    }
    if (bad) response = ServerResponse<T>{};
    if (!bad && response.responseCode == ServerVariables::RESPONSE_SUCCESS) {
        if (success && !success(response.responseMsg)) {
            engine::log::Debug("RestAPIManager: success not delivered, its receiver is gone");
        }
        return;
    }
    engine::log::Info(std::string("failure") +
                      (failure ? " (failure callback) " : " (no failure callback) ") +
                      std::to_string(response.responseCode));
    DeliverFailure(failure, bad ? *bad : RequestFailure::ServerCode(response.responseCode, ""));
}

}  // namespace game
