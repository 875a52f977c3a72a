/*
 * Runs one Socket.IO session at a time over a replaceable transport; SocketIoClient is a thin
 * shell around a shared Impl that holds the state. Open() leads to StartAttempt(), whose transport
 * callbacks feed OnMessage(); the Engine.IO handshake and then the server's connect reply move
 * state_ from Connecting to Connected, after which events and acknowledgements flow. Failures pass
 * through AttemptFailed() or ConnectionLost(), which tear down, report, and then let
 * MaybeReconnect() decide on another try. Emitted events go straight out when connected and
 * otherwise wait in outbox_, with pendingAcks_ tracking their callbacks in both cases. Transport
 * callbacks and the connect and ping timers carry the generation_ they were made under, so those
 * of an ended attempt are ignored.
 */
#include "engine/net/SocketIoClient.h"

#include "engine/net/EngineIoPacket.h"
#include "engine/net/SocketIoPacket.h"
#include "engine/net/WebSocketTransport.h"
#include "engine/net/internal/Asio.h"
#include "engine/net/internal/Awaiting.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <deque>
#include <map>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

namespace engine::net {
namespace {

namespace asio = boost::asio;
using boost::system::error_code;
using std::chrono::milliseconds;

// Names that EmitEncoded() refuses to send. The search there compares them with a string_view, so
// they match by content and not by pointer.
constexpr const char* kReservedEvents[] = {"connect",       "connect_error", "disconnect",
                                           "disconnecting", "newListener",   "removeListener"};

/// One registered handler. Delivery works on a copy of the list, so a handler removed
/// meanwhile is skipped by its flag rather than by its absence.
template <class F>
struct Slot {
    // Held inside a shared slot, so the function outlives its removal from the list while a
    // delivery is still running it.
    F fn;
    bool removed = false;
};

// Slots are shared between the live list and the copies Deliver() makes, so setting the flag
// through one is seen through the other.
template <class F>
using Slots = std::vector<std::shared_ptr<Slot<F>>>;

// Flags each slot before dropping it. Clearing the list alone would not stop a delivery in
// progress, which walks its own copy.
template <class F>
void RemoveAll(Slots<F>& slots) {
    for (auto& slot : slots) slot->removed = true;
    slots.clear();
}

}  // namespace

// The state machine behind the client. Shared ownership lets a handler destroy the SocketIoClient
// in the middle of a call: entry points and completions hold a strong reference while they run,
// whereas timers and transport callbacks store weak ones and so do not prolong its life.
class SocketIoClient::Impl : public std::enable_shared_from_this<SocketIoClient::Impl>,
                             public internal::Awaiting {
public:
    Impl(std::string_view url, SocketIoOptions options, TransportFactory factory)
        : options_(std::move(options)),
          factory_(std::move(factory)),
          connectTimer_(internal::IoContext()),
          pingTimer_(internal::IoContext()),
          reconnectTimer_(internal::IoContext()) {
        std::string error;
        // A bad address is remembered, not reported, because no error handler can be registered
        // yet. TransportUrl() hands it out at every later attempt to open.
        if (auto parsed = ParseUrl(url, &error)) {
            endpoint_ = std::move(*parsed);
        } else {
            configError_ = "bad address: " + error;
        }
        if (!factory_) factory_ = MakeWebSocketTransport;
    }

    // Posts the opening instead of doing it, which gives the caller time to register handlers
    // first. Open(), Disconnect() and Close() clear the flag, so a Disconnect() before the first
    // Poll() leaves the client closed when the posted task runs.
    void ScheduleAutoOpen() {
        autoOpenPending_ = true;
        std::weak_ptr<Impl> weak = weak_from_this();
        asio::post(internal::IoContext(), [weak] {
            auto self = weak.lock();
            if (self && self->autoOpenPending_) self->Open();
        });
    }

    // ---- public operations ----

    void Open() {
        // Keeps the Impl alive to the end of the call even if a handler run by StartAttempt()
        // destroys the client.
        auto self = shared_from_this();
        autoOpenPending_ = false;
        if (finished_ || state_ != State::Idle) return;
        // A new Open() lifts the ban on reconnecting left by Disconnect(), a refusal or the
        // server's own disconnect, and starts the count of retries afresh.
        skipReconnect_ = false;
        attempts_ = 0;
        StartAttempt();
    }

    void Disconnect() {
        auto self = shared_from_this();
        autoOpenPending_ = false;
        skipReconnect_ = true;
        // Read before TearDown() resets the state; it decides whether there is a session to leave
        // and an ending to report. Disconnecting while still connecting or waiting to retry is
        // silent.
        const bool wasConnected = state_ == State::Connected;
        if (wasConnected && transport_) {
            SocketIoPacket leave;
            leave.type = SocketIoPacketType::Disconnect;
            transport_->Send(EncodeMessage(leave));
        }
        TearDown();
        if (wasConnected) {
            log::Info("Socket.IO: disconnected (io client disconnect)");
            Deliver(disconnectHandlers_, std::string("io client disconnect"));
            // Fails just the events that were sent. Those in the outbox stay queued with their
            // time-outs running, and a later Open() still sends them once accepted.
            FailSentAcks("socket has been disconnected");
        }
    }

    void Close() {
        auto self = shared_from_this();
        if (finished_) return;
        // Set first, so that the disconnection below is reported to nobody.
        finished_ = true;
        // With finished_ set, Deliver() and FailSentAcks() return before calling anything, so this
        // closes the transport and timers without a callback. The lines after it drop what is
        // left.
        Disconnect();
        Off();
        pendingAcks_.clear();
        outbox_.clear();
    }

    void Off() {
        RemoveAll(connectHandlers_);
        RemoveAll(connectingHandlers_);
        RemoveAll(disconnectHandlers_);
        RemoveAll(errorHandlers_);
        for (auto& [name, slots] : eventHandlers_) RemoveAll(slots);
        eventHandlers_.clear();
    }

    // Flags the slots before erasing the entry, so a handler may remove its own event while that
    // event is being delivered.
    void Off(std::string_view event) {
        auto found = eventHandlers_.find(std::string(event));
        if (found == eventHandlers_.end()) return;
        RemoveAll(found->second);
        eventHandlers_.erase(found);
    }

    template <class F>
    void Add(Slots<F>& slots, F fn) {
        // Empty functions are dropped here, so Deliver() can call a slot without testing it. After
        // Close() nothing can be registered any more.
        if (finished_ || !fn) return;
        slots.push_back(std::make_shared<Slot<F>>(Slot<F>{std::move(fn)}));
    }

    void OnConnect(ConnectHandler fn) { Add(connectHandlers_, std::move(fn)); }
    void OnConnecting(ConnectingHandler fn) { Add(connectingHandlers_, std::move(fn)); }
    void OnDisconnect(DisconnectHandler fn) { Add(disconnectHandlers_, std::move(fn)); }
    void OnError(ErrorHandler fn) { Add(errorHandlers_, std::move(fn)); }
    void On(std::string_view event, EventHandler fn) {
        Add(eventHandlers_[std::string(event)], std::move(fn));
    }

    void Emit(std::string_view event, const nlohmann::json& payload, AckCallback done,
              std::optional<milliseconds> timeout) {
        EmitEncoded(event, [&](std::optional<std::uint64_t> id) {
            return EncodeMessage(MakeSocketIoEvent(event, payload, id));
        }, std::move(done), timeout);
    }

    // The same event with its payload keys kept in the order they were inserted, for peers
    // that read a payload positionally.
    void EmitOrdered(std::string_view event, const nlohmann::ordered_json& payload,
                     AckCallback done, std::optional<milliseconds> timeout) {
        // Builds the Socket.IO text by hand, because the json type used by SocketIoPacket would
        // sort the keys. Event "move" with id 5 and payload {"x":1,"a":2} gives
        // 25["move",{"x":1,"a":2}]; a null payload without an id gives 2["move"].
        EmitEncoded(event, [&](std::optional<std::uint64_t> id) {
            std::string data = "[" + nlohmann::json(std::string(event)).dump();
            // Invalid UTF-8 in the payload is replaced when dumped; the library's default would be
            // to throw.
            if (!payload.is_null())
                data += "," + payload.dump(-1, ' ', false,
                                           nlohmann::ordered_json::error_handler_t::replace);
            data += "]";
            std::string text = "2";
            // Tests whether an id is present, not its value: the first id is 0 and must be
            // written.
            if (id) text += std::to_string(*id);
            return EncodeEngineIoPacket(EngineIoPacket{EngineIoPacketType::Message, text + data});
        }, std::move(done), timeout);
    }

    // Common path of both emit forms. The encoder is called with the id once the acknowledgement
    // is registered, or with no id when the caller gave no callback.
    template <class Encode>
    void EmitEncoded(std::string_view event, const Encode& encode, AckCallback done,
                     std::optional<milliseconds> timeout) {
        if (finished_) return;
        if (std::find(std::begin(kReservedEvents), std::end(kReservedEvents), event) !=
            std::end(kReservedEvents)) {
            log::Error("Socket.IO: \"" + std::string(event) + "\" is a reserved event name");
            if (done) {
                // Reported from Poll() like every other outcome, never from inside Emit().
                std::weak_ptr<Impl> weak = weak_from_this();
                // The posted task owns the callback, since no id or pendingAcks_ entry exists for
                // a refused name. It is dropped uncalled if the client is closed or gone by then.
                asio::post(internal::IoContext(), [weak, done = std::move(done)] {
                    auto self = weak.lock();
                    if (!self || self->finished_) return;
                    SocketIoAck ack;
                    ack.error = "reserved event name";
                    done(ack);
                });
            }
            return;
        }
        std::optional<std::uint64_t> id;
        if (done) {
            // Ids keep rising across reconnections, so a late reply or time-out for an old event
            // cannot hit a newer one.
            id = nextAckId_++;
            PendingAck& pending = pendingAcks_[*id];
            pending.done = std::move(done);
            // Records which connection the callback depends on: a sent event fails when the
            // connection ends, while a queued one survives until it is sent or times out.
            pending.sent = state_ == State::Connected;
            const milliseconds wait = timeout.value_or(options_.ackTimeout);
            // Zero or less arms no timer. Otherwise the clock starts here, not at sending: with a
            // wait of 10000 ms and 4000 ms spent offline, 6000 ms remain for the reply.
            if (wait.count() > 0) {
                pending.timer = std::make_unique<asio::steady_timer>(internal::IoContext());
                pending.timer->expires_after(wait);
                std::weak_ptr<Impl> weak = weak_from_this();
                const std::uint64_t ackId = *id;
                pending.timer->async_wait([weak, ackId](const error_code& ec) {
                    auto self = weak.lock();
                    if (!ec && self) self->OnAckTimeout(ackId);
                });
            }
        }
        std::string message = encode(id);
        // An event is encoded once and queued in its final form, so changes the caller makes to
        // the payload afterwards do not affect it.
        if (state_ == State::Connected && transport_) {
            transport_->Send(std::move(message));
        } else {
            outbox_.push_back(Outgoing{std::move(message), id});
        }
    }

    bool Connected() const { return state_ == State::Connected; }
    /// Connecting, waiting to reconnect, or an acknowledgement (or its time-out) still to come.
    bool AwaitingReply() const override {
        // A closed client must not keep PollAndAwait() blocking.
        if (finished_) return false;
        // An established connection with no acknowledgement outstanding does not count, although
        // the server may send events at any time. Pending acknowledgements count in every state,
        // even Idle, where their time-out can still come.
        return state_ == State::Connecting || state_ == State::WaitingRetry ||
               !pendingAcks_.empty();
    }
    std::string Id() const { return state_ == State::Connected ? sid_ : std::string(); }
    const nlohmann::json& LastRefusal() const { return lastRefusal_; }

private:
    enum class State {
        Idle,          ///< Not connected and not trying.
        Connecting,    ///< Transport opening, then waiting for the handshake and acceptance.
        Connected,     ///< The server accepted the connection.
        WaitingRetry,  ///< Waiting for the next reconnection attempt.
    };

    // Erasing an entry destroys its timer, which cancels the wait. A completion already queued at
    // that moment finds no entry under its id and does nothing.
    struct PendingAck {
        AckCallback done;
        std::unique_ptr<asio::steady_timer> timer;
        bool sent = false;  ///< On the wire; false while it waits in the outbox.
    };

    // An event encoded while offline. The id links it to its pendingAcks_ entry, so that
    // OnAccepted() can mark it sent and OnAckTimeout() can withdraw it.
    struct Outgoing {
        std::string message;
        std::optional<std::uint64_t> ackId;
    };

    static std::string EncodeMessage(const SocketIoPacket& packet) {
        return EncodeEngineIoPacket(
            EngineIoPacket{EngineIoPacketType::Message, EncodeSocketIoPacket(packet)});
    }

    template <class F, class... Args>
    void Deliver(const Slots<F>& slots, const Args&... args) {
        // The copy lets handlers add or remove handlers, even erase the list passed in, without
        // disturbing the loop. A handler added during a delivery is first called for the next one.
        const Slots<F> snapshot = slots;
        for (const auto& slot : snapshot) {
            // Checked before each handler, because the previous one may have closed or destroyed
            // the client.
            if (finished_) return;
            if (!slot->removed) slot->fn(args...);
        }
    }

    // The address the transport opens: ws(s), the endpoint path with its trailing slash, the
    // protocol's parameters first, then the caller's own.
    std::optional<Url> TransportUrl(std::string& error) const {
        if (!configError_.empty()) {
            error = configError_;
            return std::nullopt;
        }
        // Any position in the list will do; the order of preference has no effect with one
        // supported transport.
        if (std::find(options_.transports.begin(), options_.transports.end(), "websocket") ==
            options_.transports.end()) {
            error = "no supported transport (only \"websocket\" is)";
            return std::nullopt;
        }
        Url url = endpoint_;
        if (url.scheme == "http") url.scheme = "ws";
        if (url.scheme == "https") url.scheme = "wss";
        if (url.path == "/") url.path = "/socket.io/";
        if (url.path.back() != '/') url.path += '/';
        std::string query = "EIO=4&transport=websocket";
        // For an https address with path /game and query room=1, plus the option k=v, the result
        // is wss, path /game/ and query EIO=4&transport=websocket&room=1&k=v.
        if (!endpoint_.query.empty()) query += "&" + endpoint_.query;
        KeyValues extra;
        for (const auto& [key, value] : options_.query) {
            if (key == "EIO" || key == "transport" || key == "sid") continue;
            extra.emplace_back(key, value);
        }
        if (!extra.empty()) query += "&" + EncodeKeyValues(extra);
        url.query = std::move(query);
        return url;
    }

    void StartAttempt() {
        std::string error;
        const std::optional<Url> url = TransportUrl(error);
        if (!url) {
            // A configuration error would come back at each try, so it is reported without
            // MaybeReconnect() and the client stays Idle.
            log::Error("Socket.IO: cannot connect: " + error);
            state_ = State::Idle;
            Deliver(errorHandlers_, error);
            return;
        }
        state_ = State::Connecting;
        handshaken_ = false;
        log::Debug("Socket.IO: connecting to " + endpoint_.HostHeader());
        // Runs before any timer or transport of this attempt exists, so a handler that calls
        // Disconnect() or Close() here leaves nothing to undo.
        Deliver(connectingHandlers_);
        if (state_ != State::Connecting || finished_) return;  // a handler changed course

        const std::uint64_t generation = ++generation_;
        std::weak_ptr<Impl> weak = weak_from_this();
        // One timer spans the whole attempt: transport, handshake and acceptance. OnAccepted()
        // cancels it, not OnHandshake().
        connectTimer_.expires_after(options_.timeout);
        connectTimer_.async_wait([weak, generation](const error_code& ec) {
            auto self = weak.lock();
            // Cancelling cannot recall a completion that is already queued, so the error code
            // alone is not enough. The generation rules out an ended attempt, and the state check
            // below rules out one accepted in the meantime.
            if (ec || !self || self->generation_ != generation) return;
            if (self->state_ == State::Connecting) self->AttemptFailed("timeout", "timed out");
        });

        TransportEvents events;
        // An open transport is not progress by itself; the client waits for the server's Engine.IO
        // open packet.
        events.opened = [] {};
        events.received = [weak, generation](const std::string& message) {
            auto self = weak.lock();
            if (self && self->generation_ == generation) self->OnMessage(message);
        };
        events.closed = [weak, generation](const std::string& detail) {
            auto self = weak.lock();
            if (self && self->generation_ == generation) self->OnTransportClosed(detail);
        };
        transport_ = factory_();
        transport_->Open(*url, std::move(events));
    }

    /// Stops everything of the current connection; no event is reported.
    void TearDown() {
        // Bumped before the transport is closed, so anything the transport reports during or after
        // Close() carries an old generation and is ignored.
        ++generation_;
        connectTimer_.cancel();
        pingTimer_.cancel();
        reconnectTimer_.cancel();
        if (transport_) {
            // Moved to a local first: transport_ is already empty while Close() runs, and the
            // object lives until that call returns.
            auto transport = std::move(transport_);
            transport_.reset();
            transport->Close();
        }
        state_ = State::Idle;
        sid_.clear();
    }

    /// A connection attempt failed before the server accepted it.
    void AttemptFailed(const std::string& error, const std::string& detail) {
        log::Warning("Socket.IO: connection attempt failed: " + detail);
        // Tearing down before reporting leaves the client Idle, so an error handler may call
        // Open() at once. MaybeReconnect() then finds another state and leaves that attempt alone.
        TearDown();
        Deliver(errorHandlers_, error);
        MaybeReconnect();
    }

    /// An accepted connection ended.
    void ConnectionLost(const std::string& reason) {
        log::Warning("Socket.IO: disconnected (" + reason + ")");
        // The flag below is set after this and before the handlers run, so a disconnect handler
        // that calls Open() clears it again and its choice stands.
        TearDown();
        // The server ended the session on purpose: coming back is the caller's decision.
        if (reason == "io server disconnect") skipReconnect_ = true;
        Deliver(disconnectHandlers_, reason);
        // Comes after the disconnect handlers, so they learn of the ending before the
        // acknowledgement callbacks do. Events that a handler emits while offline are marked
        // unsent and are not failed here.
        FailSentAcks("socket has been disconnected");
        MaybeReconnect();
    }

    void MaybeReconnect() {
        if (finished_ || skipReconnect_ || !options_.reconnection || state_ != State::Idle) {
            return;
        }
        // Counts retries, not the first attempt: with a limit of 3, a client that never connects
        // makes four attempts in all. A limit of 0 means no retry.
        if (attempts_ >= options_.reconnectionAttempts) {
            log::Warning("Socket.IO: giving up after " + std::to_string(attempts_) +
                         " reconnection attempts");
            attempts_ = 0;
            return;
        }
        // The wait doubles with each attempt: delay, 2 delay, 4 delay ... up to the maximum.
        milliseconds wait = options_.reconnectionDelay;
        // With a delay of 1000 and a maximum of 5000 the waits are 1000, 2000, 4000, then 8000 cut
        // to 5000. The loop stops once the maximum is reached, so a high attempt count cannot
        // overflow the value.
        for (int i = 0; i < attempts_ && wait < options_.reconnectionDelayMax; ++i) wait *= 2;
        // If the delay is set above the maximum, the delay wins: 8000 with a maximum of 5000 waits
        // 8000 each time.
        wait = std::min(wait, std::max(options_.reconnectionDelayMax, options_.reconnectionDelay));
        ++attempts_;
        state_ = State::WaitingRetry;
        std::weak_ptr<Impl> weak = weak_from_this();
        reconnectTimer_.expires_after(wait);
        reconnectTimer_.async_wait([weak](const error_code& ec) {
            auto self = weak.lock();
            if (ec || !self || self->state_ != State::WaitingRetry || self->finished_) return;
            self->StartAttempt();
        });
    }

    void OnTransportClosed(const std::string& detail) {
        transport_.reset();  // it reports nothing more and has already let go of the socket
        // With transport_ already empty, the TearDown() in either branch has nothing to close and
        // just clears timers and state.
        if (state_ == State::Connected) return ConnectionLost("transport close");
        if (state_ == State::Connecting) AttemptFailed("websocket error", detail);
    }

    // Called at the handshake and again at each ping. Setting a new expiry cancels the previous
    // wait, so the deadline moves on; with an interval of 25000 and a time-out of 20000 it is
    // 45000 ms after the latest ping.
    void ArmPingTimer() {
        // The server pings every pingInterval; silence for pingInterval + pingTimeout means it
        // (or the path to it) is gone.
        std::weak_ptr<Impl> weak = weak_from_this();
        const std::uint64_t generation = generation_;
        pingTimer_.expires_after(pingInterval_ + pingTimeout_);
        pingTimer_.async_wait([weak, generation](const error_code& ec) {
            auto self = weak.lock();
            if (ec || !self || self->generation_ != generation) return;
            if (self->state_ == State::Connected)
                self->ConnectionLost("ping timeout");
            else if (self->state_ == State::Connecting) {
                self->AttemptFailed("websocket error", "no ping from the server");
            }
        });
    }

    // Entry point for what the transport receives. The same fault is a lost connection once
    // accepted and a failed attempt before that, so the two cases reach different handlers.
    void OnMessage(const std::string& message) {
        const std::optional<EngineIoPacket> packet = DecodeEngineIoPacket(message);
        if (!packet) {
            if (state_ == State::Connected) return ConnectionLost("transport error");
            return AttemptFailed("websocket error", "unreadable Engine.IO packet");
        }
        switch (packet->type) {
            case EngineIoPacketType::Open:
                return OnHandshake(packet->data);
            case EngineIoPacketType::Ping:
                // Before the handshake the ping intervals are unknown, so there is no deadline to
                // renew and the packet is ignored.
                if (!handshaken_) return;
                ArmPingTimer();
                if (transport_)
                    transport_->Send(EncodeEngineIoPacket({EngineIoPacketType::Pong, ""}));
                return;
            case EngineIoPacketType::Close:
                if (state_ == State::Connected) return ConnectionLost("transport close");
                return AttemptFailed("websocket error", "closed by the server");
            case EngineIoPacketType::Message:
                if (!handshaken_) return;
                return OnSocketIoPacket(packet->data);
            case EngineIoPacketType::Pong:
            case EngineIoPacketType::Upgrade:
            case EngineIoPacketType::Noop:
                return;
        }
    }

    void OnHandshake(const std::string& data) {
        // A second open packet within one attempt is ignored; it would otherwise send another
        // connect request.
        if (state_ != State::Connecting || handshaken_) return;
        const std::optional<EngineIoHandshake> handshake = ParseEngineIoHandshake(data);
        if (!handshake) return AttemptFailed("websocket error", "unreadable handshake");
        handshaken_ = true;
        pingInterval_ = handshake->pingInterval;
        pingTimeout_ = handshake->pingTimeout;
        // Armed before acceptance, so a silent server can also end an attempt here if this
        // deadline comes before that of connectTimer_.
        ArmPingTimer();
        SocketIoPacket connect;
        connect.type = SocketIoPacketType::Connect;
        // Auth of another type, including the default null, is left out of the request. The state
        // stays Connecting until the server answers it.
        if (options_.auth.is_object()) connect.data = options_.auth;
        transport_->Send(EncodeMessage(connect));
    }

    void OnSocketIoPacket(const std::string& text) {
        std::string error;
        std::optional<SocketIoPacket> packet = DecodeSocketIoPacket(text, &error);
        if (!packet) {
            log::Warning("Socket.IO: unreadable packet from the server: " + error);
            if (state_ == State::Connected) return ConnectionLost("parse error");
            return AttemptFailed("parse error", "unreadable packet: " + error);
        }
        // The client joins the root namespace alone, so packets for others are dropped without
        // ending the connection.
        if (packet->nsp != "/") return;
        switch (packet->type) {
            case SocketIoPacketType::Connect:
                return OnAccepted(*packet);
            case SocketIoPacketType::ConnectError:
                return OnRefused(*packet);
            case SocketIoPacketType::Disconnect:
                // Ignored while still connecting; connectTimer_ then still bounds the attempt.
                if (state_ == State::Connected) ConnectionLost("io server disconnect");
                return;
            case SocketIoPacketType::Event:
                return OnEvent(*packet);
            case SocketIoPacketType::Ack:
                return OnAck(*packet);
            case SocketIoPacketType::BinaryEvent:
            case SocketIoPacketType::BinaryAck:
                return;
        }
    }

    void OnAccepted(const SocketIoPacket& packet) {
        // A repeated connect reply on a live session must not flush the outbox or run the connect
        // handlers again.
        if (state_ != State::Connecting) return;
        const nlohmann::json* sid = nullptr;
        // The reply must be an object with a string "sid"; without one the attempt fails and may
        // be retried.
        if (packet.data && packet.data->contains("sid")) sid = &(*packet.data)["sid"];
        if (!sid || !sid->is_string()) {
            return AttemptFailed("websocket error", "connect reply without a session id");
        }
        connectTimer_.cancel();
        state_ = State::Connected;
        sid_ = sid->get<std::string>();
        // A success ends the run of failures, so the next loss starts again from the shortest
        // wait.
        attempts_ = 0;
        log::Info("Socket.IO: connected");
        // What was emitted while offline goes out first, as the server would have seen it.
        std::deque<Outgoing> waiting = std::move(outbox_);
        outbox_.clear();
        for (Outgoing& out : waiting) {
            if (out.ackId) {
                auto pending = pendingAcks_.find(*out.ackId);
                // From here on the acknowledgement depends on this connection and fails with it.
                if (pending != pendingAcks_.end()) pending->second.sent = true;
            }
            transport_->Send(std::move(out.message));
        }
        // A copy, because a connect handler may disconnect, which clears sid_ while the remaining
        // handlers are still being passed the id.
        const std::string id = sid_;
        Deliver(connectHandlers_, id);
    }

    void OnRefused(const SocketIoPacket& packet) {
        if (state_ != State::Connecting) return;
        std::string message;
        // Takes the text from a bare string or from the "message" member:
        // {"message":"unauthorized"} reports "unauthorized". With neither, handlers get an empty
        // message and can look at LastRefusal().
        if (packet.data->is_string()) {
            message = packet.data->get<std::string>();
        } else if (auto found = packet.data->find("message");
                   found != packet.data->end() && found->is_string()) {
            message = found->get<std::string>();
        }
        // Stored before the handlers run, so an error handler can already read it. A later
        // acceptance does not clear it.
        lastRefusal_ = *packet.data;
        log::Warning("Socket.IO: the server refused the connection: " + message);
        // The server would hold the refused connection open for a long while: close it here.
        skipReconnect_ = true;
        TearDown();
        Deliver(errorHandlers_, message);
    }

    void OnEvent(const SocketIoPacket& packet) {
        if (state_ != State::Connected) return;
        const nlohmann::json& args = *packet.data;
        // A name that is not a string is matched by its JSON text, so [7,"x"] reaches handlers
        // registered for "7".
        const std::string name = args[0].is_string() ? args[0].get<std::string>() : args[0].dump();
        auto found = eventHandlers_.find(name);
        if (found == eventHandlers_.end()) return;
        // Passes on the first argument: ["move",1,2] delivers 1, and ["move"] delivers null.
        const nlohmann::json payload = args.size() > 1 ? args[1] : nlohmann::json();
        Deliver(found->second, payload);
    }

    void OnAck(const SocketIoPacket& packet) {
        auto found = pendingAcks_.find(*packet.id);
        // An id still waiting in the outbox has not reached the server, so a reply naming it is
        // ignored and the event stays queued.
        if (found == pendingAcks_.end() || !found->second.sent) return;
        // The callback is moved out and its entry erased before it runs. It can then emit,
        // disconnect or close without touching an entry in use, and no other path can call it
        // again.
        AckCallback done = std::move(found->second.done);
        pendingAcks_.erase(found);
        SocketIoAck ack;
        ack.acknowledged = true;
        ack.args = *packet.data;
        if (done) done(ack);
    }

    void OnAckTimeout(std::uint64_t id) {
        auto found = pendingAcks_.find(id);
        if (found == pendingAcks_.end()) return;
        AckCallback done = std::move(found->second.done);
        pendingAcks_.erase(found);
        // An event that never left need not leave any more.
        outbox_.erase(std::remove_if(outbox_.begin(), outbox_.end(),
                                     [id](const Outgoing& out) { return out.ackId == id; }),
                      outbox_.end());
        SocketIoAck ack;
        ack.error = "operation has timed out";
        if (done) done(ack);
    }

    /// Fails the acknowledgements of events already sent on the ended connection; those still
    /// waiting in the outbox keep waiting for the next one.
    void FailSentAcks(const std::string& why) {
        // Collected first and called afterwards, because a callback may emit and so change
        // pendingAcks_ during the walk.
        std::vector<AckCallback> failed;
        for (auto it = pendingAcks_.begin(); it != pendingAcks_.end();) {
            if (it->second.sent) {
                failed.push_back(std::move(it->second.done));
                it = pendingAcks_.erase(it);
            } else {
                ++it;
            }
        }
        for (AckCallback& done : failed) {
            // A callback may close the client; the remaining ones are then dropped, as Close()
            // requires.
            if (finished_) return;
            SocketIoAck ack;
            ack.error = why;
            if (done) done(ack);
        }
    }

    SocketIoOptions options_;
    TransportFactory factory_;
    Url endpoint_;
    // Empty when the address was parsed; otherwise endpoint_ holds nothing usable.
    std::string configError_;

    State state_ = State::Idle;
    bool finished_ = false;       ///< Close() was called.
    bool skipReconnect_ = false;  ///< Disconnect(), a refusal or the server's own disconnect.
    bool autoOpenPending_ = false;
    bool handshaken_ = false;       ///< The Engine.IO open packet of this attempt arrived.
    int attempts_ = 0;              ///< Reconnection attempts since the last acceptance.
    std::uint64_t generation_ = 0;  ///< Bumped per attempt, so stale completions are ignored.
    std::string sid_;
    nlohmann::json lastRefusal_;
    // Taken from the handshake of the current attempt and used by ArmPingTimer().
    milliseconds pingInterval_{0};
    milliseconds pingTimeout_{0};

    // Empty except from StartAttempt() until the connection is closed or torn down.
    std::shared_ptr<Transport> transport_;
    asio::steady_timer connectTimer_;
    asio::steady_timer pingTimer_;
    asio::steady_timer reconnectTimer_;

    std::uint64_t nextAckId_ = 0;
    // Holds sent and queued events alike; an entry leaves on reply, time-out, the end of its
    // connection, or Close().
    std::map<std::uint64_t, PendingAck> pendingAcks_;
    // Kept in emission order, and kept across failed attempts and Disconnect().
    std::deque<Outgoing> outbox_;

    Slots<ConnectHandler> connectHandlers_;
    Slots<ConnectingHandler> connectingHandlers_;
    Slots<DisconnectHandler> disconnectHandlers_;
    Slots<ErrorHandler> errorHandlers_;
    std::map<std::string, Slots<EventHandler>> eventHandlers_;
};

SocketIoClient::SocketIoClient(std::string_view url, SocketIoOptions options)
    : SocketIoClient(url, std::move(options), TransportFactory()) {}

SocketIoClient::SocketIoClient(std::string_view url, SocketIoOptions options,
                               TransportFactory transportFactory) {
    // Read before the options are moved away in the next line.
    const bool autoConnect = options.autoConnect;
    impl_ = std::make_shared<Impl>(url, std::move(options), std::move(transportFactory));
    // Has to wait until make_shared has returned: inside the Impl constructor weak_from_this()
    // would still be empty and the posted task would do nothing.
    if (autoConnect) impl_->ScheduleAutoOpen();
}

SocketIoClient::~SocketIoClient() {
    // A handler of this client may be destroying it: the Impl keeps itself alive until that
    // delivery returns, and delivers nothing more once closed.
    if (impl_) impl_->Close();
}

// Each call goes through a local copy of impl_, so that a handler that destroys this object
// during the call leaves the Impl alive until the call returns.
void SocketIoClient::Open() {
    std::shared_ptr<Impl>(impl_)->Open();
}
// Registering, removing and querying use impl_ directly, since none of these calls runs a handler
// or callback that could destroy the client.
void SocketIoClient::OnConnect(ConnectHandler handler) {
    impl_->OnConnect(std::move(handler));
}
void SocketIoClient::OnConnecting(ConnectingHandler handler) {
    impl_->OnConnecting(std::move(handler));
}
void SocketIoClient::OnDisconnect(DisconnectHandler handler) {
    impl_->OnDisconnect(std::move(handler));
}
void SocketIoClient::OnError(ErrorHandler handler) {
    impl_->OnError(std::move(handler));
}
void SocketIoClient::On(std::string_view event, EventHandler handler) {
    impl_->On(event, std::move(handler));
}
void SocketIoClient::Off() {
    impl_->Off();
}
void SocketIoClient::Off(std::string_view event) {
    impl_->Off(event);
}
void SocketIoClient::Emit(std::string_view event, const nlohmann::json& payload) {
    // A null callback reserves no id, so the packet asks for no acknowledgement and a lost
    // connection has nothing to fail for it.
    std::shared_ptr<Impl>(impl_)->Emit(event, payload, nullptr, std::nullopt);
}
void SocketIoClient::EmitOrdered(std::string_view event, const nlohmann::ordered_json& payload,
                                 AckCallback done,
                                 std::optional<std::chrono::milliseconds> timeout) {
    std::shared_ptr<Impl>(impl_)->EmitOrdered(event, payload, std::move(done), timeout);
}
void SocketIoClient::Emit(std::string_view event, const nlohmann::json& payload, AckCallback done,
                          std::optional<std::chrono::milliseconds> timeout) {
    std::shared_ptr<Impl>(impl_)->Emit(event, payload, std::move(done), timeout);
}
void SocketIoClient::Disconnect() {
    std::shared_ptr<Impl>(impl_)->Disconnect();
}
void SocketIoClient::Close() {
    std::shared_ptr<Impl>(impl_)->Close();
}
bool SocketIoClient::Connected() const {
    return impl_->Connected();
}
std::string SocketIoClient::Id() const {
    return impl_->Id();
}
// Returns a copy, so the caller's value stays as it is when a later refusal replaces the stored
// one.
nlohmann::json SocketIoClient::LastRefusal() const {
    return impl_->LastRefusal();
}

}  // namespace engine::net
