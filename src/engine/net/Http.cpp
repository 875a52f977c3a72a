/*
 * Sends one form POST per connection and hands the outcome to a callback. Post() builds the
 * request text and starts a chain of asynchronous steps: resolve, connect, TLS handshake for
 * https, write, read. Received bytes go to an HttpReplyReader, which decides when the reply is
 * complete. Success, failure, time-out and cancelling all lead to Finish(), which does its work
 * once per request. Pending handlers own the request through shared pointers, while the id map
 * holds weak ones. Nothing here is locked, so calls and handlers belong on the one thread that
 * polls.
 */
#include "engine/net/Http.h"

#include "engine/net/HttpReplyReader.h"
#include "engine/net/internal/Asio.h"
#include "engine/net/internal/Awaiting.h"
#include "engine/net/internal/Tls.h"
#include "engine/util/Log.h"

#include <array>
#include <memory>
#include <unordered_map>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

namespace engine::net {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

class HttpRequest;

// Requests in flight by id, so that Cancel() can reach them. Touched only on the frame thread.
std::unordered_map<Http::RequestId, std::weak_ptr<HttpRequest>>& InFlight() {
    // Never freed, so an object of static lifetime can still call Cancel() while the program
    // exits.
    static auto* requests = new std::unordered_map<Http::RequestId, std::weak_ptr<HttpRequest>>();
    return *requests;
}

// Must be owned by a shared_ptr before Start() runs, since shared_from_this() throws otherwise.
// The Awaiting base registers it on construction, so PollAndAwait() keeps waiting while it is
// unfinished.
class HttpRequest : public std::enable_shared_from_this<HttpRequest>, public internal::Awaiting {
public:
    HttpRequest(Http::RequestId id, Http::Callback done, const HttpOptions& options)
        : id_(id),
          done_(std::move(done)),
          options_(options),
          resolver_(internal::IoContext()),
          socket_(internal::IoContext()),
          connectTimer_(internal::IoContext()),
          totalTimer_(internal::IoContext()),
          reader_(options.maxReplyBytes) {}

    void Start(const Url& url, std::string request) {
        url_ = url;
        request_ = std::move(request);
        // Each handler below holds a copy of this pointer, which keeps the request alive after
        // Post() has returned.
        auto self = shared_from_this();
        connectTimer_.expires_after(options_.connectTimeout);
        // Cancelling the timer also runs this handler, but with an error code, which must not
        // count as a time-out.
        connectTimer_.async_wait([self](const error_code& ec) {
            if (!ec) self->TimeOut("connection timed out", self->options_.connectTimeout);
        });
        // Both limits count from here, and this one goes on after connecting. With the defaults, a
        // connection made after 8 s leaves 12 s for sending and reading.
        totalTimer_.expires_after(options_.totalTimeout);
        totalTimer_.async_wait([self](const error_code& ec) {
            if (!ec) self->TimeOut("request timed out", self->options_.totalTimeout);
        });
        resolver_.async_resolve(url_.host, std::to_string(url_.port),
                                [self](const error_code& ec, tcp::resolver::results_type found) {
                                    self->OnResolved(ec, std::move(found));
                                });
    }

    bool AwaitingReply() const override { return !finished_; }

    /// Drops the callback and ends the request without a word.
    void Cancel() {
        // Cleared before Abort(), so that Finish() neither calls it nor logs a warning.
        done_ = nullptr;
        Abort("cancelled");
    }

    /// Ends the request without a reply: the callback hears why.
    void Abort(const std::string& why) {
        HttpResult result;
        result.error = why;
        Finish(result);
    }

    /// Ends the request because `limit` ran out.
    void TimeOut(const std::string& why, std::chrono::milliseconds limit) {
        HttpResult result;
        result.error = why;
        result.timedOut = true;
        result.timeout = limit;
        Finish(result);
    }

private:
    void OnResolved(const error_code& ec, tcp::resolver::results_type found) {
        // A lookup that succeeded just before the request ended can still be delivered here;
        // without this check async_connect would reopen the socket that Finish() closed.
        if (finished_) return;
        if (ec) return Abort("cannot resolve the host: " + ec.message());
        auto self = shared_from_this();
        asio::async_connect(
            socket_, found,
            [self](const error_code& ec, const tcp::endpoint&) { self->OnConnected(ec); });
    }

    void OnConnected(const error_code& ec) {
        if (finished_) return;
        if (ec) return Abort("cannot connect: " + ec.message());
        // Plain http is connected at this point; for https the connect limit keeps running until
        // the handshake is done.
        if (!url_.Secure()) {
            connectTimer_.cancel();
            return Send();
        }
        // The TLS context (and with it the system's trusted authorities) is only loaded by the
        // first https request; plain http never pays for it.
        tls_ = std::make_unique<asio::ssl::stream<tcp::socket&>>(socket_,
                                                                 internal::TlsClientContext());
        std::string error;
        if (!internal::PrepareTlsConnection(tls_->native_handle(), url_.host, error)) {
            return Abort("TLS: " + error);
        }
        auto self = shared_from_this();
        tls_->async_handshake(asio::ssl::stream_base::client, [self](const error_code& ec) {
            if (self->finished_) return;
            if (ec) return self->Abort("TLS handshake failed: " + ec.message());
            self->connectTimer_.cancel();
            self->Send();
        });
    }

    void Send() {
        auto self = shared_from_this();
        auto written = [self](const error_code& ec, std::size_t) {
            if (self->finished_) return;
            if (ec) return self->Abort("cannot send the request: " + ec.message());
            self->Read();
        };
        // The buffer only refers to request_, so the text is kept in a member and must not change
        // until the write completes.
        if (tls_)
            asio::async_write(*tls_, asio::buffer(request_), written);
        else
            asio::async_write(socket_, asio::buffer(request_), written);
    }

    void Read() {
        auto self = shared_from_this();
        auto got = [self](const error_code& ec, std::size_t size) { self->OnRead(ec, size); };
        if (tls_)
            tls_->async_read_some(asio::buffer(buffer_), got);
        else
            socket_.async_read_some(asio::buffer(buffer_), got);
    }

    void OnRead(const error_code& ec, std::size_t size) {
        if (finished_) return;
        // Fed before ec is looked at, so a reply completed by these bytes succeeds even if the
        // connection failed with them. Feed() copies what it still needs, which lets the next read
        // overwrite buffer_.
        HttpReplyReader::State state = reader_.Feed(std::string_view(buffer_.data(), size));
        if (state == HttpReplyReader::State::Incomplete && ec) {
            // A server that closes without TLS close_notify ends its stream just as well.
            const bool ended = ec == asio::error::eof || ec == asio::ssl::error::stream_truncated;
            if (!ended) return Abort("connection failed: " + ec.message());
            // Gives Complete or Failed, so Incomplete in the switch means the read had no error
            // and another is due.
            state = reader_.FinishAtEnd();
        }
        switch (state) {
            case HttpReplyReader::State::Incomplete:
                return Read();
            case HttpReplyReader::State::Failed:
                return Abort("bad reply: " + reader_.Error());
            case HttpReplyReader::State::Complete: {
                HttpResult result;
                result.responded = true;
                result.status = reader_.Reply().status;
                result.body = reader_.Reply().body;
                return Finish(result);
            }
        }
    }

    void Finish(const HttpResult& result) {
        if (finished_) return;
        // Set first, so that handlers of the operations cancelled below find the request closed
        // when they run.
        finished_ = true;
        // Removed before the callback runs, so a Cancel() of this id from inside it finds nothing.
        InFlight().erase(id_);
        error_code ignored;
        connectTimer_.cancel();
        totalTimer_.cancel();
        resolver_.cancel();
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        if (!result.responded && done_) {
            const std::string where =
                url_.host.empty() ? "" : " to " + url_.HostHeader() + url_.path;
            log::Warning("HTTP POST" + where + " got no response: " + result.error);
        }
        // Moved to a local and called last: the callback finds the connection closed, and whatever
        // it captured is released when this method returns.
        Http::Callback done = std::move(done_);
        done_ = nullptr;
        if (done) done(result);
    }

    Http::RequestId id_;
    Http::Callback done_;
    HttpOptions options_;
    Url url_;
    std::string request_;
    tcp::resolver resolver_;
    // Declared before tls_, which refers to it, so that it is destroyed later.
    tcp::socket socket_;
    /// The TLS layer over socket_, made once an https connection is up; empty for http.
    std::unique_ptr<asio::ssl::stream<tcp::socket&>> tls_;
    asio::steady_timer connectTimer_;
    asio::steady_timer totalTimer_;
    HttpReplyReader reader_;
    std::array<char, 16 * 1024> buffer_{};
    bool finished_ = false;
};

// Connection: close asks the server to end the connection after its reply, which also marks the
// end of a reply that gives no length. A body of "a=1" gives Content-Length: 3.
std::string BuildRequest(const Url& url, const std::string& body) {
    std::string request;
    request.reserve(body.size() + 256);
    request += "POST " + url.Target() + " HTTP/1.1\r\n";
    request += "Host: " + url.HostHeader() + "\r\n";
    request += "Accept: */*\r\n";
    request += "Content-Type: application/x-www-form-urlencoded\r\n";
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "Connection: close\r\n\r\n";
    request += body;
    return request;
}

}  // namespace

Http::RequestId Http::Post(std::string_view url, const KeyValues& fields, Callback done,
                           const HttpOptions& options) {
    static RequestId lastId = 0;
    const RequestId id = ++lastId;
    auto request = std::make_shared<HttpRequest>(id, std::move(done), options);
    InFlight()[id] = request;

    std::string error;
    const std::optional<Url> parsed = ParseUrl(url, &error);
    // An address that parses but has another scheme gets its own error text. The posted handler's
    // copy of request is the lasting owner on this path: without it the request would be destroyed
    // as Post() returns and the callback would not run.
    if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https")) {
        if (parsed) error = "not an http or https address";
        // Reported from Poll() like every other outcome, never from inside Post().
        asio::post(internal::IoContext(),
                   [request, error] { request->Abort("bad address: " + error); });
        return id;
    }
    request->Start(*parsed, BuildRequest(*parsed, EncodeKeyValues(fields)));
    return id;
}

void Http::Cancel(RequestId id) {
    auto found = InFlight().find(id);
    if (found == InFlight().end()) return;
    if (auto request = found->second.lock()) request->Cancel();
    // Erased by id, because Finish() may already have removed the entry and made the iterator
    // invalid. Erasing a missing id does nothing.
    InFlight().erase(id);
}

}  // namespace engine::net
