/*
 * Runs one WebSocket connection, plain or over TLS, as a chain of asynchronous steps: resolve,
 * connect, TLS handshake when secure, WebSocket upgrade, then a read loop and a write queue. The
 * handlers hold a shared pointer to the session, so it can outlive the transport until its last
 * handler has run. The flags open_, closing_ and failed_ tell the handlers whether to go on;
 * Fail() reports the end to the owner, while Close() silences all events. No lock guards this
 * state, so calls belong on the thread that polls the context.
 */
#include "engine/net/WebSocketTransport.h"

#include "engine/net/internal/Asio.h"
#include "engine/net/internal/Tls.h"

#include <deque>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>

namespace engine::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// Larger messages end the connection; the game's messages are a few kilobytes.
constexpr std::size_t kMaxMessageBytes = 16 * 1024 * 1024;
// How long a polite close may take before the connection is simply dropped.
constexpr std::chrono::seconds kCloseGrace{2};

// Hides the stream type, so that WebSocketTransport can hold a plain or a TLS session through one
// pointer.
class Session {
public:
    virtual ~Session() = default;
    virtual void Start(const Url& url, TransportEvents events) = 0;
    virtual void Send(std::string message) = 0;
    virtual void Close() = 0;
};

// Must be owned by a shared_ptr before Start() is called, since shared_from_this() throws
// otherwise.
template <class Stream>
class SessionOf : public Session, public std::enable_shared_from_this<SessionOf<Stream>> {
public:
    // Selects code with "if constexpr", because the plain stream has no TLS handle or TLS
    // handshake to compile against.
    static constexpr bool kSecure = !std::is_same_v<Stream, beast::tcp_stream>;

    SessionOf()
        : resolver_(internal::IoContext()), ws_(MakeStream()), closeTimer_(internal::IoContext()) {}

    void Start(const Url& url, TransportEvents events) override {
        url_ = url;
        events_ = std::move(events);
        // Beast's own time limits are all switched off, so a silent connection is left to the
        // owner to end. The handshake limit would also have covered closing, which is why Close()
        // runs its own timer.
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = websocket::stream_base::none();
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_.set_option(timeouts);
        ws_.read_message_max(kMaxMessageBytes);
        ws_.text(true);
        auto self = this->shared_from_this();
        // The host is stored without brackets, so an IPv6 literal can be resolved as it stands.
        resolver_.async_resolve(url_.host, std::to_string(url_.port),
                                [self](const error_code& ec, tcp::resolver::results_type found) {
                                    self->OnResolved(ec, std::move(found));
                                });
    }

    void Send(std::string message) override {
        if (closing_ || failed_) return;
        outbox_.push_back(std::move(message));
        // A message being written stays at the front until its handler runs, so a size of 1 means
        // nothing was ahead of this one. On an idle open connection, a first message starts
        // writing at once and a second waits for the first one's handler.
        if (open_ && outbox_.size() == 1) WriteNext();
    }

    void Close() override {
        if (closing_) return;
        closing_ = true;
        events_ = TransportEvents{};
        if (failed_) return;
        error_code ignored;
        resolver_.cancel();
        // Before the upgrade there is no WebSocket to close politely, so the queue is dropped.
        // Closing the socket makes a pending connect or handshake finish with an error, and its
        // handler returns on seeing closing_.
        if (!open_) {
            outbox_.clear();
            beast::get_lowest_layer(ws_).socket().close(ignored);
            return;
        }
        // Whatever was queued (a last disconnect packet, say) still goes out, then the close
        // frame; a server that does not answer within the grace period is simply dropped.
        auto self = this->shared_from_this();
        closeTimer_.expires_after(kCloseGrace);
        closeTimer_.async_wait([self](const error_code& ec) {
            if (ec) return;
            error_code ignoredError;
            beast::get_lowest_layer(self->ws_).socket().close(ignoredError);
        });
        // With messages left, the handler in WriteNext() sends the close frame after popping the
        // last one.
        if (outbox_.empty()) SendCloseFrame();
    }

private:
    static websocket::stream<Stream> MakeStream() {
        if constexpr (kSecure) {
            return websocket::stream<Stream>(internal::IoContext(), internal::TlsClientContext());
        } else {
            return websocket::stream<Stream>(internal::IoContext());
        }
    }

    // The handler ignores the result, because the socket is closed either way. If the timer fires
    // first, its closing of the socket ends the pending async_close, and closing a second time
    // changes nothing.
    void SendCloseFrame() {
        auto self = this->shared_from_this();
        ws_.async_close(websocket::close_code::normal, [self](const error_code&) {
            self->closeTimer_.cancel();
            error_code ignoredError;
            beast::get_lowest_layer(self->ws_).socket().close(ignoredError);
        });
    }

    // The first failure wins: closing the socket makes other pending operations fail too, and
    // failed_ keeps them from reporting again. The callback is moved out and called last, so the
    // owner may call Close() or drop the transport from inside it.
    void Fail(const std::string& detail) {
        if (closing_ || failed_) return;
        failed_ = true;
        outbox_.clear();
        error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
        auto closed = std::move(events_.closed);
        events_ = TransportEvents{};
        if (closed) closed(detail);
    }

    void OnResolved(const error_code& ec, tcp::resolver::results_type found) {
        // Cancelling the resolver does not stop a result that is already waiting to be delivered,
        // so it can still arrive after Close().
        if (closing_) return;
        if (ec) return Fail("cannot resolve the host: " + ec.message());
        auto self = this->shared_from_this();
        // Tries the resolved addresses in turn until one accepts the connection.
        beast::get_lowest_layer(ws_).async_connect(
            found, [self](const error_code& ec, const tcp::endpoint&) { self->OnConnected(ec); });
    }

    void OnConnected(const error_code& ec) {
        if (closing_) return;
        if (ec) return Fail("cannot connect: " + ec.message());
        auto self = this->shared_from_this();
        if constexpr (kSecure) {
            std::string error;
            // Has to happen before the handshake starts; if it fails, no handshake is attempted.
            if (!internal::PrepareTlsConnection(ws_.next_layer().native_handle(), url_.host,
                                                error)) {
                return Fail("TLS: " + error);
            }
            ws_.next_layer().async_handshake(
                asio::ssl::stream_base::client, [self](const error_code& ec) {
                    if (self->closing_ || self->failed_) return;
                    if (ec) {
                        return self->Fail("TLS handshake failed: " + ec.message());
                    }
                    self->Upgrade();
                });
        } else {
            Upgrade();
        }
    }

    void Upgrade() {
        auto self = this->shared_from_this();
        ws_.async_handshake(url_.HostHeader(), url_.Target(), [self](const error_code& ec) {
            if (self->closing_ || self->failed_) return;
            if (ec) return self->Fail("WebSocket handshake failed: " + ec.message());
            self->open_ = true;
            if (auto opened = self->events_.opened) opened();
            // The callback may have closed the transport, so the flags are checked again before
            // reading starts.
            if (self->closing_ || self->failed_) return;
            self->Read();
            if (!self->outbox_.empty()) self->WriteNext();
        });
    }

    // Keeps one read pending, which the handler renews. It is not renewed after Close(), because
    // async_close reads the remaining frames itself.
    void Read() {
        auto self = this->shared_from_this();
        ws_.async_read(inbox_, [self](const error_code& ec, std::size_t) {
            if (self->closing_ || self->failed_) return;
            if (ec) {
                if (ec == websocket::error::closed) return self->Fail("closed by the server");
                return self->Fail("connection lost: " + ec.message());
            }
            // async_read appends to inbox_, so each branch empties it; otherwise the next message
            // would be joined to this one.
            if (self->ws_.got_text() && self->events_.received) {
                const std::string message = beast::buffers_to_string(self->inbox_.data());
                self->inbox_.consume(self->inbox_.size());
                // A copy: the owner may close the transport (and so drop its callbacks) while
                // it handles the message.
                auto received = self->events_.received;
                received(message);
            } else {
                // Binary attachments are not part of what this client speaks.
                self->inbox_.consume(self->inbox_.size());
            }
            if (self->closing_ || self->failed_) return;
            self->Read();
        });
    }

    void WriteNext() {
        auto self = this->shared_from_this();
        // The buffer refers to the front message without copying it, so the message is popped in
        // the handler and not before the write. Send() may append meanwhile, as push_back on a
        // deque keeps references to its elements valid.
        ws_.async_write(asio::buffer(outbox_.front()), [self](const error_code& ec, std::size_t) {
            // Only failed_ stops the queue here: after Close() the remaining messages still have
            // to go out.
            if (self->failed_) return;
            if (ec) {
                // Fail() does nothing once closing_ is set, so the socket is closed directly.
                if (self->closing_) {
                    error_code ignored;
                    beast::get_lowest_layer(self->ws_).socket().close(ignored);
                    return;
                }
                return self->Fail("cannot send: " + ec.message());
            }
            self->outbox_.pop_front();
            if (!self->outbox_.empty())
                self->WriteNext();
            else if (self->closing_)
                self->SendCloseFrame();
        });
    }

    // Kept because the TLS and WebSocket handshakes need it after Start() has returned.
    Url url_;
    TransportEvents events_;
    tcp::resolver resolver_;
    websocket::stream<Stream> ws_;
    asio::steady_timer closeTimer_;
    beast::flat_buffer inbox_;
    std::deque<std::string> outbox_;
    // Set after the upgrade and not reset on failure, so it means "was opened" and must be read
    // together with failed_.
    bool open_ = false;
    bool closing_ = false;  ///< Close() was called: no more events, finish politely.
    bool failed_ = false;   ///< The connection broke: the socket is closed.
};

class WebSocketTransport : public Transport {
public:
    // Lets an owner simply drop the transport: the callbacks are released here, while the session
    // finishes closing on its own.
    ~WebSocketTransport() override { Close(); }

    void Open(const Url& url, TransportEvents events) override {
        // session_ is never reset, so a transport serves one connection and a second Open() does
        // nothing.
        if (session_) return;
        if (url.Secure()) {
            session_ = std::make_shared<SessionOf<beast::ssl_stream<beast::tcp_stream>>>();
        } else {
            session_ = std::make_shared<SessionOf<beast::tcp_stream>>();
        }
        session_->Start(url, std::move(events));
    }

    void Send(std::string message) override {
        // A message sent before Open() is dropped; one sent while still connecting is queued by
        // the session.
        if (session_) session_->Send(std::move(message));
    }

    void Close() override {
        if (session_) session_->Close();
    }

private:
    std::shared_ptr<Session> session_;
};

}  // namespace

std::shared_ptr<Transport> MakeWebSocketTransport() {
    return std::make_shared<WebSocketTransport>();
}

}  // namespace engine::net
