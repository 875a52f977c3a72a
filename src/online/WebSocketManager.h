#pragma once
// The app-wide owner of the one Socket.IO connection to the back end.
//
// SetupSocket opens the connection (at baseApiURL + "socket.io/", WebSocket only, with the
// query "iUserId" and "sAuthToken" of the last REST sign-in) unless it is already up; the
// handlers of the connection's own events and of the pushed "leaderboardupdate" are registered
// on every new connection. isConnected is what screens poll.
//
// Losing the connection starts the rebuild check: a pass at once and then every
// rebuildCheckInterval seconds of scaled time (so a paused game does not rebuild) until the
// socket is connected again; each of the first rebuildPassLimit passes since the last
// successful connection builds the connection anew when the device reports a network. A final
// connection failure (the server refused the connection, or the client's own reconnection
// attempts are used up) starts the same check. One check runs at a time: a disconnection
// restarts it, a final failure joins the one already running, so the passes keep their
// timeline. After its rebuild passes the check does not give up: it keeps building the
// connection anew after the waits of reconnectBackoff (real seconds, the last one repeating)
// for as long as the game runs.
//
// When the server refuses the socket because of its token (a restarted back end may have
// forgotten it), the device signs in again over REST, with the same device identifier and
// account, and the connection is built with the new token.
//
// The connection's state (connected, reconnecting, offline) is logged once per change, not once
// per attempt. After each successful connection the pending saves (PendingSaves) go out again.
//
// The twelve request objects are held here; screens reach them through Instance. Every request
// goes out on socket() as it is when the request is made.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/SocketIoClient.h"

namespace game {

class UserProfileDetail;
class GetUserDetailsEmit;
class OrvanEmailSubmit;
class OrvanPasswordEmit;
class OrvanCommonLoginDataEmit;
class OrvanCommonIDLogOutEmit;
class OrvanDataupdateEmit;
class UserUpdateEmit;
class LeaderboardEmit;
class UserScoreSaveEmit;
class UserDistanceTravelledEmit;
class OnLeaderBoardUpdate;
class PendingSaves;

/// What the player's connection to the back end is doing, as the log and the screens tell it.
enum class ConnectionState {
    /// Never connected, or the rebuild passes are used up and the game waits to try again.
    Offline,
    Connected,
    /// The connection was lost (or refused) and is being built again.
    Reconnecting,
};
const char* ConnectionStateName(ConnectionState state);

class WebSocketManager : public engine::Behaviour {
public:
    WebSocketManager();
    ~WebSocketManager() override;

    /// The one live manager: the first that woke. Later ones destroy their own object.
    static inline engine::Ref<WebSocketManager> Instance;

    /// True from the connect event until a disconnect or error event. The account screens clear
    /// it before they drop the socket and sign in again.
    bool isConnected = false;
    /// Not used.
    std::string gameplayChannelId;
    /// The Socket.IO client of the current connection, or none.
    std::unique_ptr<engine::net::SocketIoClient> socketManager;
    /// The socket the requests go out on: the current client, or nullptr.
    engine::net::SocketIoClient* socket() const { return socketManager.get(); }
    /// The options of the current connection (they carry the access token: never log them).
    std::optional<engine::net::SocketIoOptions> socketOptions;

    // ---- The request objects.
    std::unique_ptr<UserProfileDetail> userprofiledetail;
    std::unique_ptr<GetUserDetailsEmit> userdetail;
    std::unique_ptr<OrvanEmailSubmit> emailsubmitEmit;
    std::unique_ptr<OrvanPasswordEmit> passwordsubmitEmit;
    std::unique_ptr<OrvanCommonLoginDataEmit> orvancommonloginDataEmit;
    std::unique_ptr<OrvanCommonIDLogOutEmit> orvancommonIDlogOutEmit;
    std::unique_ptr<OrvanDataupdateEmit> orvanDataUpdateEmit;
    std::unique_ptr<UserUpdateEmit> userUpdateEmit;
    std::unique_ptr<LeaderboardEmit> leaderboardEmit;
    std::unique_ptr<UserScoreSaveEmit> userScoreSaveEmit;
    std::unique_ptr<UserDistanceTravelledEmit> userSaveDistanceEmit;
    std::unique_ptr<OnLeaderBoardUpdate> onLeaderboardUpdated;

    /// The connection identifier of the last connect event.
    std::string Socket_ID;
    /// While set, a disconnect event is ignored entirely. Nothing sets it.
    bool duplicate_alert = false;
    /// Rebuild passes counted since the last successful connection (stops growing at the limit).
    int Internetcheck_count = 0;

    // ---- Settings, set anew on every connection. Tests shorten them.
    /// Reconnection attempts of the client itself after a failed attempt, evenly spaced.
    int reconnectionAttempts = 10;
    int reconnectionDelayMs = 1000;
    /// How long one connection attempt may take.
    int connectionTimeoutMs = 10000;
    static constexpr float kDefaultRequestTimeout = 10.f;
    /// Seconds of real time a request waits for its acknowledgement before it fails.
    float requestTimeout = kDefaultRequestTimeout;
    /// Seconds of scaled time between two passes of the rebuild check.
    float rebuildCheckInterval = 5.f;
    /// Rebuild passes allowed between two successful connections.
    int rebuildPassLimit = 3;
    /// After the rebuild passes: real seconds to wait before each further attempt; the last
    /// value repeats for as long as the game runs.
    std::vector<float> reconnectBackoff = {5.f, 10.f, 20.f, 30.f};
    /// The saves that have not been acknowledged yet; sent again after each connection.
    std::unique_ptr<PendingSaves> pendingSaves;
    /// The transport under new connections; empty means the real WebSocket transport. Tests put
    /// a scripted one here.
    engine::net::TransportFactory transportFactory;

    // ---- Lifecycle.
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    /// Gives every request object a reference to this manager.
    void Init();
    /// Closes any connection, then builds and opens a new one with the identity of the last
    /// REST sign-in (none is built, with an error logged, before the first sign-in).
    void CreateSocketManager();
    /// Registers the connection's handlers on socket().
    void SetEvents();
    void OnConnected(const std::string& sid);
    /// Removes every handler from the current client, closes it and forgets it.
    void CloseAllConnections();
    /// The reaction to a lost connection.
    void OnDisconnected(const std::string& reason);
    /// The rebuild check (see the top of this file).
    engine::Routine nointernetcheck();
    void OnConnecting();
    /// A connection attempt failed: clears isConnected; a final failure starts the rebuild check.
    void OnConnectionError(const std::string& message);
    /// Logs a failed reply's code and message (the request objects call it).
    void fetchcommonerrorfailure(int failure, const std::string& message);
    /// Removes every handler from the socket, then disconnects it; the client is kept (and
    /// closed by the next CreateSocketManager). A disconnection made this way starts no rebuild.
    void DisconnectSocket();
    /// One rebuild attempt: with a network, closes the current client and builds a new one.
    void OnRetry();
    /// Builds the connection unless isConnected is set.
    void SetupSocket();

    /// The connection's state (logged once per change).
    ConnectionState connectionState() const { return state_; }

    /// Whether the rebuild check is running.
    bool RebuildCheckRunning() const { return rebuildCheckStarting_ || rebuildCheck_.IsRunning(); }

private:
    void SetState(ConnectionState state);
    /// The server refused the socket's token: sign in again over REST, then connect.
    void SignInAgain();
    /// Whether a refusal of the current client names its token.
    bool TokenRefused(const std::string& message) const;
    /// Starts the rebuild check; `restart` stops a running one first, otherwise a running one
    /// is left to go on.
    void StartRebuildCheck(bool restart);
    /// Fails, on a later frame, every request still waiting on `client`.
    static void EndRequestsOf(const engine::net::SocketIoClient* client);

    engine::RoutineHandle rebuildCheck_;
    bool rebuildCheckStarting_ = false;
    /// Connection attempts of the current client that failed since it was opened or connected.
    int failedAttempts_ = 0;
    ConnectionState state_ = ConnectionState::Offline;
    /// A REST sign-in after a refused token is in flight.
    bool signingInAgain_ = false;
    /// The current client is trying to connect and has not reported how it went.
    bool attemptInFlight_ = false;
    double attemptStartedAt_ = 0.0;
};

}  // namespace game
