#pragma once
// A Socket.IO client (Socket.IO protocol 5 over Engine.IO protocol 4, WebSocket transport
// only, namespace "/"), compatible with socket.io servers of version 3 and 4.
//
// Every handler and acknowledgement callback runs on the frame thread, inside
// engine::net::Poll() or inside the call of this class that caused it (Disconnect() reports
// the disconnection before it returns). Handlers may call anything on the client, including
// Off(), Close() and destroying it.
//
//     SocketIoOptions options;
//     options.query = {{"iUserId", id}, {"sAuthToken", token}};
//     options.autoConnect = false;
//     auto socket = std::make_unique<SocketIoClient>(baseUrl + "socket.io/", options);
//     socket->OnConnect([](const std::string& sid) { ... });
//     socket->On("leaderboardupdate", [](const nlohmann::json& payload) { ... });
//     socket->Open();
//     socket->Emit("reqLeaderBoard", nlohmann::json::object(), [](const SocketIoAck& ack) {
//         if (ack.acknowledged) { /* ack.args[0] */ } else { /* ack.error */ }
//     });
//
// The address and its query (which carries the access token) never reach the log.

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/Transport.h"
#include "engine/net/Url.h"

namespace engine::net {

struct SocketIoOptions {
    /// Transports in order of preference. Only "websocket" is spoken; a list without it makes
    /// Open() report an error.
    std::vector<std::string> transports{"websocket"};
    /// Whether the client reconnects by itself after a failed or lost connection. It never
    /// does after Disconnect(), after the server ends the session, or after a refusal
    /// (a connect error sent by the server).
    bool reconnection = true;
    /// Reconnection attempts in a row before the client gives up (until the next Open()).
    int reconnectionAttempts = std::numeric_limits<int>::max();
    /// Wait before the first attempt; it doubles with each further attempt, up to
    /// reconnectionDelayMax. Set both to the same value for evenly spaced attempts.
    std::chrono::milliseconds reconnectionDelay{1000};
    std::chrono::milliseconds reconnectionDelayMax{5000};
    /// How long one connection attempt may take, from its start until the server has
    /// accepted the connection; then it counts as failed with the error "timeout".
    std::chrono::milliseconds timeout{20000};
    /// Open at the first Poll() after construction, without a call to Open().
    bool autoConnect = true;
    /// Extra query parameters, escaped and sent in this order after "EIO=4&transport=websocket".
    /// The names "EIO", "transport" and "sid" are the protocol's own and are not sent.
    KeyValues query;
    /// Sent with the connect request when it is an object (the server's handshake "auth").
    nlohmann::json auth;
    /// How long Emit() waits for an acknowledgement unless told otherwise; zero waits until
    /// the reply or the end of the connection.
    std::chrono::milliseconds ackTimeout{10000};
};

/// What an acknowledgement callback learns, exactly once per Emit() that asked for one.
struct SocketIoAck {
    /// True when the server acknowledged; false after the time-out, when the connection
    /// ended before the acknowledgement came, or when the event could not be sent.
    bool acknowledged = false;
    /// The server's acknowledgement arguments, in order (usually one), when acknowledged.
    nlohmann::json args = nlohmann::json::array();
    /// Why there is no acknowledgement: "operation has timed out",
    /// "socket has been disconnected", ...
    std::string error;
};

class SocketIoClient {
public:
    /// The connection is accepted; `sid` is the session id the server gave this socket.
    using ConnectHandler = std::function<void(const std::string& sid)>;
    /// A connection attempt starts (the first one and every reconnection attempt).
    using ConnectingHandler = std::function<void()>;
    /// The connection was up and has ended. Reasons: "io client disconnect" (Disconnect()),
    /// "io server disconnect" (the server ended the session), "ping timeout" (the server went
    /// silent), "transport close" (the connection closed or broke), "transport error",
    /// "parse error" (the server sent something unreadable).
    using DisconnectHandler = std::function<void(const std::string& reason)>;
    /// A connection attempt failed: the server's refusal message (a connect error, after
    /// which the client closes the connection and does not retry), "timeout", "websocket
    /// error" (could not connect, TLS refused, handshake failed), or a configuration error.
    using ErrorHandler = std::function<void(const std::string& message)>;
    /// A named event from the server; `payload` is its first argument (null when none).
    using EventHandler = std::function<void(const nlohmann::json& payload)>;
    using AckCallback = std::function<void(const SocketIoAck& ack)>;

    /// `url` is the http(s) or ws(s) address of the Socket.IO endpoint; its path is the
    /// endpoint path ("/socket.io/" when the address has none).
    explicit SocketIoClient(std::string_view url, SocketIoOptions options = {});
    /// The same over another transport (tests drive the protocol through a fake one).
    SocketIoClient(std::string_view url, SocketIoOptions options,
                   TransportFactory transportFactory);
    /// Close(): nothing is delivered after destruction.
    ~SocketIoClient();
    SocketIoClient(const SocketIoClient&) = delete;
    SocketIoClient& operator=(const SocketIoClient&) = delete;

    /// Starts connecting; ignored while connecting, connected or waiting to reconnect.
    void Open();

    void OnConnect(ConnectHandler handler);
    void OnConnecting(ConnectingHandler handler);
    void OnDisconnect(DisconnectHandler handler);
    void OnError(ErrorHandler handler);
    /// Adds a handler of the named event; several handlers of one name all run, in order.
    void On(std::string_view event, EventHandler handler);
    /// Removes every handler (connect, connecting, disconnect, error and named). A handler
    /// removed while an event is being delivered is not called for it any more.
    void Off();
    /// Removes the handlers of one named event.
    void Off(std::string_view event);

    /// Sends an event with `payload` as its one argument (no argument when null). While not
    /// connected the event waits and goes out once the connection is accepted.
    void Emit(std::string_view event, const nlohmann::json& payload = nullptr);
    /// The same, asking for an acknowledgement: `done` runs once with the server's reply, or
    /// with a failure after `timeout` (the option ackTimeout when not given; the wait starts
    /// now, even while the event waits for a connection) or when the connection ends first.
    void Emit(std::string_view event, const nlohmann::json& payload, AckCallback done,
              std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    /// As above, with the payload's keys sent in insertion order (nlohmann::json sorts them).
    void EmitOrdered(std::string_view event, const nlohmann::ordered_json& payload,
                     AckCallback done,
                     std::optional<std::chrono::milliseconds> timeout = std::nullopt);

    /// Leaves the session: tells the server when connected, closes the connection, reports
    /// "io client disconnect" when it was connected, and stops reconnecting. Open() may
    /// connect again later.
    void Disconnect();
    /// Shuts the client down for good: as Disconnect(), but every handler, waiting event and
    /// acknowledgement callback is dropped without being called, and Open() does nothing
    /// afterwards.
    void Close();

    /// True from the connect event until the connection ends.
    bool Connected() const;
    /// The session id of the current connection, or "" when not connected.
    std::string Id() const;
    /// The data of the server's last refusal of a connection (its CONNECT_ERROR payload, e.g.
    /// {"message":"unauthorized","data":{"code":204}}), or null when it never refused.
    nlohmann::json LastRefusal() const;

private:
    class Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine::net
