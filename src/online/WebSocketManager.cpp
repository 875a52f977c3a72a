/*
 * Builds, watches and rebuilds the socket connection that the request objects send on.
 * CreateSocketManager replaces the client, registers the handlers and opens it; the client's
 * events then drive the rest. A connect event resets the counters and resends pending saves, while
 * a loss or a final failure starts the nointernetcheck coroutine, which calls OnRetry until
 * isConnected is set. A refused token takes a detour through a REST sign-in first. Whenever a
 * client is dropped, its handlers come off before it is disconnected or closed, and its waiting
 * requests are ended while its pointer is still valid.
 */
#include "online/WebSocketManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/device/Application.h"
#include "engine/util/Log.h"
#include "online/GetUserDetailsEmit.h"
#include "online/LeaderboardEmit.h"
#include "online/OnLeaderBoardUpdate.h"
#include "online/OrvanCommonIDLogOutEmit.h"
#include "online/OrvanCommonLoginDataEmit.h"
#include "online/OrvanDataupdateEmit.h"
#include "online/OrvanEmailSubmit.h"
#include "online/OrvanPasswordEmit.h"
#include "online/PendingSaves.h"
#include "online/RestAPIManager.h"
#include "online/ServerVariables.h"
#include "online/SocketEvents.h"
#include "online/SocketRequestTracker.h"
#include "online/UserDistanceTravelledEmit.h"
#include "online/UserProfileDetail.h"
#include "online/UserScoreSaveEmit.h"
#include "online/UserUpdateEmit.h"

namespace game {
namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

/// Connection errors after which the client tries again by itself (while attempts are left);
/// anything else (the server's refusal, a configuration error) is final at once.
bool ClientRetriesAfter(const std::string& message) {
    return message == "timeout" || message == "websocket error" || message == "parse error";
}

}  // namespace

const char* ConnectionStateName(ConnectionState state) {
    switch (state) {
        case ConnectionState::Offline: return "offline";
        case ConnectionState::Connected: return "connected";
        case ConnectionState::Reconnecting: return "reconnecting";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new state is left out.
    return "?";
}

WebSocketManager::WebSocketManager()
    : userprofiledetail(std::make_unique<UserProfileDetail>()),
      userdetail(std::make_unique<GetUserDetailsEmit>()),
      emailsubmitEmit(std::make_unique<OrvanEmailSubmit>()),
      passwordsubmitEmit(std::make_unique<OrvanPasswordEmit>()),
      orvancommonloginDataEmit(std::make_unique<OrvanCommonLoginDataEmit>()),
      orvancommonIDlogOutEmit(std::make_unique<OrvanCommonIDLogOutEmit>()),
      orvanDataUpdateEmit(std::make_unique<OrvanDataupdateEmit>()),
      userUpdateEmit(std::make_unique<UserUpdateEmit>()),
      leaderboardEmit(std::make_unique<LeaderboardEmit>()),
      userScoreSaveEmit(std::make_unique<UserScoreSaveEmit>()),
      userSaveDistanceEmit(std::make_unique<UserDistanceTravelledEmit>()),
      onLeaderboardUpdated(std::make_unique<OnLeaderBoardUpdate>()),
      pendingSaves(std::make_unique<PendingSaves>()) {}

// The client goes first, so that nothing it still delivers can reach a request object that is
// already gone (its destructor closes it without delivering anything).
WebSocketManager::~WebSocketManager() {
    // Members are destroyed in reverse order of declaration, and socketManager is declared before
    // the request objects, so without this reset it would outlive them.
    socketManager.reset();
}

void WebSocketManager::Awake() {
    // A second manager destroys its own object and returns before it touches Instance, so the
    // first one keeps its connection and request objects.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance.reset(this);
    engine::DontDestroyOnLoad(transform().root()->gameObject());
}

void WebSocketManager::Start() {
    // A duplicate that Awake has turned away must not set up its request objects, hence the
    // comparison with Instance.
    if (Instance.get() == this) Init();
}

void WebSocketManager::OnDisable() {
    DisconnectSocket();
}

void WebSocketManager::OnApplicationQuit() {
    DisconnectSocket();
}

void WebSocketManager::Init() {
    userprofiledetail->Init(*this);
    userdetail->Init(*this);
    emailsubmitEmit->Init(*this);
    passwordsubmitEmit->Init(*this);
    orvancommonloginDataEmit->Init(*this);
    orvancommonIDlogOutEmit->Init(*this);
    orvanDataUpdateEmit->Init(*this);
    userUpdateEmit->Init(*this);
    leaderboardEmit->Init(*this);
    userScoreSaveEmit->Init(*this);
    userSaveDistanceEmit->Init(*this);
    onLeaderboardUpdated->Init(*this);
    pendingSaves->Init(*this);
}

void WebSocketManager::CreateSocketManager() {
    // The old client goes before the sign-in check, so a call without a REST sign-in leaves no
    // client at all.
    CloseAllConnections();
    RestAPIManager* rest = RestAPIManager::Instance.get();
    if (!rest || !rest->restLoginInfo) {
        engine::log::Error(
            "WebSocketManager: no REST sign-in yet, so no identity for the socket; not "
            "connecting");
        return;
    }

    engine::net::SocketIoOptions options;
    options.transports = {"websocket"};
    options.reconnection = true;
    options.reconnectionAttempts = std::max(0, reconnectionAttempts);
    options.reconnectionDelay = std::chrono::milliseconds(std::max(0, reconnectionDelayMs));
    // With the maximum equal to the base delay the wait cannot grow between attempts: the default
    // stays at 1000 ms.
    options.reconnectionDelayMax = options.reconnectionDelay;
    options.timeout = std::chrono::milliseconds(std::max(1, connectionTimeoutMs));
    options.autoConnect = false;
    // The identity is read once, while the client is being built. A token from a later sign-in
    // therefore reaches the server only through a new client.
    options.query = {{"iUserId", rest->GetUserIDString()}, {"sAuthToken", rest->GetAccessToken()}};
    // Zero, negative, infinite and NaN settings fall back to the default of 10 seconds. Rounding
    // up keeps a tiny positive wait from becoming zero: 0.0004 s is 0.4 ms and becomes 1 ms, while
    // 2.5 s becomes 2500 ms.
    const float ackWait = requestTimeout > 0.f && std::isfinite(requestTimeout)
                              ? requestTimeout
                              : kDefaultRequestTimeout;
    options.ackTimeout =
        std::chrono::milliseconds(static_cast<long long>(std::ceil(ackWait * 1000.0)));
    socketOptions = options;

    const std::string address = ServerVariables::baseApiURL + "socket.io/";
    socketManager =
        transportFactory
            ? std::make_unique<engine::net::SocketIoClient>(address, options, transportFactory)
            : std::make_unique<engine::net::SocketIoClient>(address, options);
    failedAttempts_ = 0;
    // Handlers are registered and the attempt is marked as under way before Open, so an outcome
    // reported during Open is handled and its clearing of attemptInFlight_ is not overwritten
    // afterwards.
    SetEvents();
    attemptInFlight_ = true;
    attemptStartedAt_ = engine::Time::realtimeSinceStartup;
    socketManager->Open();
}

void WebSocketManager::SetEvents() {
    engine::net::SocketIoClient* s = socket();
    if (!s) return;
    // The client belongs to this manager and delivers nothing once it is closed or destroyed,
    // which happens before the manager goes, so the handlers may hold `this`.
    s->OnConnect([this](const std::string& sid) { OnConnected(sid); });
    s->OnConnecting([this] { OnConnecting(); });
    s->OnDisconnect([this](const std::string& reason) { OnDisconnected(reason); });
    s->OnError([this](const std::string& message) { OnConnectionError(message); });
    s->On(SocketEvents::reqLeaderboardUpdate, [this](const nlohmann::json& payload) {
        if (onLeaderboardUpdated) onLeaderboardUpdated->OnResult(payload);
    });
}

void WebSocketManager::OnConnected(const std::string& sid) {
    Internetcheck_count = 0;
    failedAttempts_ = 0;
    attemptInFlight_ = false;
    // Setting this also ends a running rebuild check, which tests it each time it wakes. The saves
    // go out last, when the flag, the identifier and the state already describe the new
    // connection.
    isConnected = true;
    Socket_ID = sid;
    engine::log::Debug("<color=yellow> Connected... </color>");
    SetState(ConnectionState::Connected);
    if (pendingSaves) pendingSaves->SendAgain();
}

void WebSocketManager::SetState(ConnectionState state) {
    if (state == state_) return;
    state_ = state;
    engine::log::Info(std::string("WebSocketManager: ") + ConnectionStateName(state));
}

void WebSocketManager::CloseAllConnections() {
    engine::log::Debug("<color=yellow> Closing connections... </color>");
    if (!socketManager) return;
    socketManager->Off();
    socketManager->Close();
    // The pointer identifies whose requests to end, so this has to come before the reset.
    EndRequestsOf(socketManager.get());
    socketManager.reset();
    engine::log::Debug("<color=yellow> Connections closed. </color>");
}

void WebSocketManager::OnDisconnected(const std::string& reason) {
    if (duplicate_alert) return;
    isConnected = false;
    EndRequestsOf(socket());
    DisconnectSocket();
    engine::log::Debug("OnDisconnected nointernetcheck");
    engine::log::Info("WebSocketManager: connection lost (" + reason + ")");
    // The state changes before the check starts because the first pass runs at once and may set a
    // newer state: with rebuildPassLimit at 0 it goes straight to Offline.
    SetState(ConnectionState::Reconnecting);
    StartRebuildCheck(true);
    engine::log::Debug("Disconnected called");
}

void WebSocketManager::StartRebuildCheck(bool restart) {
    // A disabled or inactive manager starts no check, so a late event cannot bring the connection
    // back.
    if (!isActiveAndEnabled()) return;
    if (RebuildCheckRunning()) {
        if (!restart || rebuildCheckStarting_) return;
        StopCoroutine(rebuildCheck_);
    }
    // The first pass runs inside StartCoroutine and may report a final failure at once; the
    // flag makes that report join this check instead of starting another.
    rebuildCheckStarting_ = true;
    engine::RoutineHandle handle = StartCoroutine(nointernetcheck());
    rebuildCheckStarting_ = false;
    rebuildCheck_ = handle;
}

// With the defaults, and no attempt succeeding, passes run at 0, 5 and 10 seconds. At 15 the state
// becomes Offline, and further tries are due after real waits of 5, 10, 20 and then 30 seconds,
// repeating. The pass count is not reset when the check restarts, only by a successful connection.
engine::Routine WebSocketManager::nointernetcheck() {
    engine::log::Debug("nointernetcheck");
    size_t backoff = 0;
    for (;;) {
        if (isConnected) co_return;
        if (Internetcheck_count < rebuildPassLimit) {
            engine::log::Debug("Internet check " + std::to_string(Internetcheck_count));
            // Counted before OnRetry, since a connection made during that call resets the count to
            // 0 and a later increment would spoil it. A pass without a network counts too.
            ++Internetcheck_count;
            if (WebSocketManager* instance = Instance.get()) instance->OnRetry();
            co_await engine::WaitForSeconds(rebuildCheckInterval);
            continue;
        }
        // The passes are used up: keep trying, less and less often, on the real clock (a
        // paused game still gets its connection back).
        engine::log::Debug("No Internet check ");
        SetState(ConnectionState::Offline);
        // The index is clamped to the last entry, so with four waits the fifth and later rounds
        // use the fourth. An empty list uses rebuildCheckInterval, and the 0.1 s floor below keeps
        // a zero or negative wait from spinning the loop.
        const float wait = reconnectBackoff.empty()
                               ? rebuildCheckInterval
                               : reconnectBackoff[std::min(backoff, reconnectBackoff.size() - 1)];
        ++backoff;
        co_await engine::WaitForSecondsRealtime(std::max(0.1f, wait));
        if (isConnected) co_return;
        // An attempt still under way is left to finish, up to its own connection time-out.
        const double underWay = engine::Time::realtimeSinceStartup - attemptStartedAt_;
        // The 0.05 s margin absorbs timer jitter. With a 10 s time-out, an attempt 9.9 s old is
        // left alone, while one 9.96 s old counts as expired and is replaced. Skipping still moves
        // on to the next, longer wait.
        if (attemptInFlight_ && underWay + 0.05 < connectionTimeoutMs / 1000.0) continue;
        if (WebSocketManager* instance = Instance.get()) instance->OnRetry();
    }
}

void WebSocketManager::OnConnecting() {
    engine::log::Debug("OnConnecting called");
}

void WebSocketManager::OnConnectionError(const std::string& message) {
    isConnected = false;
    attemptInFlight_ = false;
    engine::log::Debug("OnConnect error called" + message);
    ++failedAttempts_;
    // Tested before the retry rule, because repeating the attempt with the same token would not
    // help.
    if (TokenRefused(message)) {
        SignInAgain();
        return;
    }
    // The counter already includes this failure. With 10 reconnection attempts, failures 1 to 10
    // are left to the client and the 11th starts the rebuild check.
    const bool clientRetries = socketOptions && socketOptions->reconnection &&
                               ClientRetriesAfter(message) &&
                               failedAttempts_ <= socketOptions->reconnectionAttempts;
    if (clientRetries) return;
    engine::log::Debug("WebSocketManager: no further connection attempts; rebuild check");
    // Only a connected state moves to Reconnecting here, so repeated failures while Offline do not
    // make the logged state flip back and forth.
    if (state_ == ConnectionState::Connected) SetState(ConnectionState::Reconnecting);
    StartRebuildCheck(false);
}

// Recognises the refusal either by its message or by an integer at data.code equal to
// RESPONSE_INVALID_TOKEN. Each level's type is checked first, so a refusal of another shape, such
// as a code sent as text, yields false instead of a JSON exception.
bool WebSocketManager::TokenRefused(const std::string& message) const {
    if (message == "unauthorized") return true;
    const engine::net::SocketIoClient* s = socket();
    if (!s) return false;
    const nlohmann::json refusal = s->LastRefusal();
    if (!refusal.is_object()) return false;
    auto data = refusal.find("data");
    if (data == refusal.end() || !data->is_object()) return false;
    auto code = data->find("code");
    return code != data->end() && code->is_number_integer() &&
           code->get<int>() == ServerVariables::RESPONSE_INVALID_TOKEN;
}

void WebSocketManager::SignInAgain() {
    // The rebuild check goes on meanwhile; its attempts with the old token are refused again
    // and wait for this sign-in.
    StartRebuildCheck(false);
    RestAPIManager* rest = RestAPIManager::Instance.get();
    if (!rest || signingInAgain_) return;
    // Set before DeviceLogin so that further refusals start no second sign-in, and so that a
    // callback running at once can clear it. After a failed sign-in, the next refused attempt may
    // start another.
    signingInAgain_ = true;
    engine::log::Info("WebSocketManager: the server refused the token; signing in again");
    rest->DeviceLogin(
        Callback<const FailureCode&>(*this,
                                     [this](const FailureCode& why) {
                                         signingInAgain_ = false;
                                         engine::log::Warning(
                                             "WebSocketManager: signing in again failed: " +
                                             why.Describe());
                                     }),
        Callback<>(*this, [this] {
            signingInAgain_ = false;
            // A rebuild pass may have connected in the meantime; that connection is kept.
            if (!isConnected) CreateSocketManager();
        }));
}

void WebSocketManager::fetchcommonerrorfailure(int failure, const std::string& message) {
    engine::log::Debug("failureID = " + std::to_string(failure) + " errormessage = " + message);
}

void WebSocketManager::DisconnectSocket() {
    if (!socketManager) return;
    // Handlers come off first; otherwise the disconnection could reach OnDisconnected and start a
    // rebuild.
    socketManager->Off();
    socketManager->Disconnect();
    EndRequestsOf(socketManager.get());
}

void WebSocketManager::EndRequestsOf(const engine::net::SocketIoClient* client) {
    // A null client has no requests to end, and the tracker is not touched once the App is gone,
    // which matters during shutdown.
    if (client && engine::App::Exists()) SocketRequestTracker::Current().ConnectionEnded(client);
}

void WebSocketManager::OnRetry() {
    engine::log::Debug("OnRetry");
    // Without a network the current client is left as it is, and the caller's next pass tries
    // again.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        engine::log::Debug("you are not connected to the internet");
        return;
    }
    if (socketManager) {
        // Without its handlers, the old client's disconnection does not count as a new outage.
        socketManager->Off();
        socketManager->Disconnect();
    }
    // Cleared by hand, because with the handlers removed no event from the old client will do it.
    isConnected = false;
    if (socketManager) {
        socketManager->Close();
        EndRequestsOf(socketManager.get());
    }
    socketManager.reset();
    socketOptions.reset();
    CreateSocketManager();
}

void WebSocketManager::SetupSocket() {
    engine::log::Debug(std::string("Setup Socket") + TrueFalse(isConnected));
    // The test reads the flag, not the client, so a client that is still connecting is closed and
    // replaced by this call.
    if (isConnected) return;
    engine::log::Debug("Setup Socket");
    CreateSocketManager();
}

}  // namespace game
