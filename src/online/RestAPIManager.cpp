/*
 * Runs the device sign-in and holds its result for the rest of the program. DeviceLogin builds the
 * form and hands it to SendRequestPOST; the reply ends in OnLoginCompleted, which stores the
 * identity and announces it, or in DeliverFailure. Either outcome is also recorded in the static
 * lastDeviceLoginResult. Awake must run before OnEnable, because the listeners that keep
 * restUserInfo current are added only for the object that Awake made Instance.
 */
#include "online/RestAPIManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/EventBroadcaster.h"
#include "foundation/EventVariables.h"
#include "foundation/Game.h"
#include "foundation/GameVariables.h"

namespace game {
namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void RestAPIManager::Awake() {
    engine::log::Debug("googleid delete key");
    // The first object to wake wins. A later one destroys its whole game object and leaves
    // Instance alone, so the stored sign-in stays reachable.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance.reset(this);
    engine::DontDestroyOnLoad(transform().root()->gameObject());
}

void RestAPIManager::OnEnable() {
    // A copy that is about to destroy itself keeps no record anyone reads.
    if (Instance.get() != this) return;
    using engine::EventBroadcaster;
    // Registered with this object as owner, which is the handle OnDisable uses to remove all four
    // listeners at once.
    EventBroadcaster::AddListener(EventVariables::refreshPlayerName, this,
                                  [this](const std::string& name) {
                                      restUserInfo.sName = name;
                                      engine::log::Debug("Refreshing Player Name: " + name);
                                  });
    EventBroadcaster::AddListener(EventVariables::refreshPlayerScore, this, [this](int score) {
        restUserInfo.nScore = score;
        engine::log::Debug("Refreshing Player score: " + std::to_string(score));
    });
    EventBroadcaster::AddListener(EventVariables::refreshPlayerHighScore, this, [this](int score) {
        restUserInfo.nHighScore = score;
        engine::log::Debug("Refreshing Player score: " + std::to_string(score));
    });
    EventBroadcaster::AddListener(
        EventVariables::refreshPlayerDistance, this, [this](int distance) {
            restUserInfo.nDistance = distance;
            engine::log::Debug("Refreshing Player Distance: " + std::to_string(distance));
        });
}

void RestAPIManager::OnDisable() {
    engine::EventBroadcaster::RemoveListeners(this);
}

std::string RestAPIManager::GetUserIDString() const {
    return restLoginInfo ? restLoginInfo->iUserId : std::string();
}

std::string RestAPIManager::GetAccessToken() const {
    return restLoginInfo ? restLoginInfo->sAuthToken : std::string();
}

void RestAPIManager::DeviceLogin(Callback<const FailureCode&> failure, Callback<> signedIn) {
    RestAPIForm form;
    const bool hasEmail = engine::PlayerPrefs::HasKey(GameVariables::emailid);
    engine::log::Debug(std::string("emailid haskey") + TrueFalse(hasEmail));
    if (hasEmail) {
        const std::string email = Game::Getemailid(GameVariables::emailid);
        engine::log::Debug("emailid" + email);
        // Goes in before the device token, as entry order is wire order; without a stored address
        // the field is left out, not sent empty.
        form.emplace_back("sEmail", email);
    }
    form.emplace_back("sDeviceToken", ServerVariables::deviceIdentifier());
    SendRequestPOST<LoginData>(
        ServerVariables::apiUserLogin, form,
        Callback<const LoginData&>(*this,
                                   [this, signedIn = std::move(signedIn)](const LoginData& data) {
                                       // Identity first, caller second: signedIn may already ask
                                       // for the user id or the token.
                                       OnLoginCompleted(data);
                                       signedIn();
                                   }),
        Callback<const FailureCode&>(*this, [failure = std::move(failure)](const FailureCode& why) {
            // Recorded before delivery, and even when the caller passed no failure callback.
            lastDeviceLoginResult = why.code;
            DeliverFailure(failure, why);
        }));
}

void RestAPIManager::OnLoginCompleted(const LoginData& responseData) {
    engine::log::AddSecret(responseData.sAuthToken);
    engine::log::Debug("LoginData Response before " + GetUserIDString());
    restLoginInfo = responseData;
    lastDeviceLoginResult = 1;
    engine::log::Debug("LoginData Response after " + GetUserIDString());
    // Sent only after the identity and the result are stored, since a listener may read them
    // straight away.
    engine::EventBroadcaster::Broadcast(EventVariables::userLoginSuccess, 0.25f);
    engine::log::Info("Login Completed is called ");
}

std::string RestAPIManager::DescribeForm(const RestAPIForm& entries) {
    std::string text = "[";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += ", ";
        text += entries[i].key + "=" + entries[i].value;
    }
    return text + "]";
}

// Looks only for a string at responseMsg.sAuthToken and quietly returns on any other shape;
// judging the reply is left to GetResponse, which reads the body again.
void RestAPIManager::RegisterSecretsOf(std::string_view body) {
    const std::optional<nlohmann::json> value = engine::ParseJson(body);
    if (!value || !value->is_object()) return;
    auto message = value->find("responseMsg");
    if (message == value->end() || !message->is_object()) return;
    auto token = message->find("sAuthToken");
    if (token != message->end() && token->is_string()) {
        engine::log::AddSecret(token->get<std::string>());
    }
}

engine::net::HttpOptions RestAPIManager::RequestOptions() const {
    // Zero, negative, NaN and infinite settings fall back to 10 s; a non-finite value has no valid
    // conversion to a whole number of milliseconds.
    const float seconds =
        requestTimeout > 0.f && std::isfinite(requestTimeout) ? requestTimeout : 10.f;
    engine::net::HttpOptions options;
    // Rounded up so that a tiny positive setting does not become 0 ms: 0.0002 s is 0.2 ms and
    // gives 1 ms.
    options.totalTimeout =
        std::chrono::milliseconds(static_cast<long long>(std::ceil(seconds * 1000.0)));
    // A total of 4 s leaves 4 s to connect; a total of 30 s still leaves 10 s.
    options.connectTimeout = std::min(options.totalTimeout, std::chrono::milliseconds(10000));
    return options;
}

void RestAPIManager::DeliverFailure(const Callback<const FailureCode&>& failure,
                                    const RequestFailure& why) {
    if (!failure) return;
    if (!failure(FailureCode(why))) {
        engine::log::Debug("RestAPIManager: failure not delivered, its receiver is gone");
    }
}

}  // namespace game
