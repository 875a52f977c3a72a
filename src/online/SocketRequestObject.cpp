/*
 * Sends one socket request and brings each way it can end back to the same reply handler. Send
 * emits on the manager's connected socket and registers the request with the tracker; the
 * acknowledgement handler and the tracker share one settled flag, so the first end to set it wins.
 * Failures made here wait for a later frame, then pass through FailLocally, which leaves the
 * failure in localFailure_ while the handler runs so that ReadReply picks it up instead of
 * parsing. The Deliver methods then hand the outcome to the caller's callback or to the log.
 */
#include "online/SocketRequestObject.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/net/SocketIoClient.h"
#include "online/ServerVariables.h"
#include "online/SocketRequestTracker.h"
#include "online/WebSocketManager.h"

namespace game {
namespace {

constexpr const char* kNotConnectedText = SocketRequestTracker::kNotConnectedText;

/// Emits with the payload's keys in the order the request wrote them.
void EmitOn(engine::net::SocketIoClient& client, std::string_view event,
            const nlohmann::ordered_json& payload, engine::net::SocketIoClient::AckCallback done,
            std::chrono::milliseconds timeout) {
    client.EmitOrdered(event, payload, std::move(done), timeout);
}

}  // namespace

SocketRequestObject::~SocketRequestObject() = default;

void SocketRequestObject::Init(WebSocketManager& manager) {
    webSocketManager.reset(&manager);
    // Made with the managers, not by the first request (which comes mid-run, at the ship's end).
    if (engine::App::Exists()) SocketRequestTracker::Current();
}

nlohmann::json SocketRequestObject::LocalFailure(int code, std::string_view text) {
    return nlohmann::json{{"success", code}, {"errormessage", std::string(text)}};
}

// The pointer is fetched anew for each request and may be null: no manager, no socket and a socket
// that is not connected all look the same to Send.
engine::net::SocketIoClient* SocketRequestObject::ConnectedSocket() const {
    WebSocketManager* manager = webSocketManager.get();
    if (!manager) return nullptr;
    engine::net::SocketIoClient* socket = manager->socket();
    return socket && socket->Connected() ? socket : nullptr;
}

void SocketRequestObject::Send(std::string_view event, const nlohmann::ordered_json& payload,
                               ReplyHandler onReply) {
    engine::net::SocketIoClient* socket = ConnectedSocket();
    if (!socket) {
        engine::log::Warning(RequestName(), ": \"", event, "\" not sent: ", kNotConnectedText);
        FailLater(std::move(onReply), ServerVariables::RESPONSE_NOT_CONNECTED, kNotConnectedText);
        return;
    }
    // The manager needs no null check here, since ConnectedSocket returned a socket only by way of
    // it.
    float timeout = webSocketManager->requestTimeout;
    // Written as a negation so that NaN, for which every comparison is false, also falls back to
    // the default. Infinity must go too, because the limit is cast to whole milliseconds below.
    if (!(timeout > 0.f) || !std::isfinite(timeout)) {
        timeout = WebSocketManager::kDefaultRequestTimeout;
    }

    auto request = std::make_shared<SocketRequestTracker::Request>();
    std::shared_ptr<const engine::Lifeline> life = lifeline();
    // The event is only a view, while the failure path may log it frames later, so it needs its
    // own copy.
    const std::string name(event);
    // Both ways a request can fail end up here, with the member's own failure path.
    SocketRequestTracker::FailFn fail = [this, onReply, name, timeout](int code,
                                                                       std::string_view text) {
        const RequestFailure failure = code == ServerVariables::RESPONSE_REQUEST_TIMEOUT
                                           ? RequestFailure::TimedOut(code, timeout)
                                           : RequestFailure::Unreachable(code, std::string(text));
        engine::log::Warning(RequestName(), ": \"", name, "\" failed: ", failure.Describe());
        FailLocally(onReply, failure);
    };
    // Tracking comes before the emit, so the deadline and the connection are already on record
    // whatever the emit brings about.
    SocketRequestTracker::Current().Track(life, request, socket,
                                          engine::Time::realtimeSinceStartup + timeout, fail);
    // The client gets the same limit as the tracker, rounded up to whole milliseconds: 0.0125 s
    // becomes 13 ms.
    EmitOn(
        *socket, event, payload,
        [this, life, request, onReply, fail](const engine::net::SocketIoAck& ack) {
            // The lifeline is tested first because the handlers use this object. A settled request
            // has already had its end, so a late acknowledgement stops here.
            if (!life->alive || request->settled) return;
            request->settled = true;
            if (ack.acknowledged) {
                // With arguments [{"success":1}, 7] the handler gets {"success":1}; with none it
                // gets JSON null.
                onReply(ack.args.is_array() && !ack.args.empty() ? ack.args[0] : nlohmann::json());
                return;
            }
            const bool timedOut = ack.error.find("timed out") != std::string::npos;
            const int code = timedOut ? ServerVariables::RESPONSE_REQUEST_TIMEOUT
                                      : ServerVariables::RESPONSE_NOT_CONNECTED;
            const char* text = timedOut ? SocketRequestTracker::kTimedOutText
                                        : SocketRequestTracker::kConnectionEndedText;
            // The request is already settled, so the tracker drops its entry without failing it a
            // second time.
            SocketRequestTracker::Current().Later(life, [fail, code, text] { fail(code, text); });
        },
        std::chrono::milliseconds(static_cast<long long>(std::ceil(timeout * 1000.0))));
}

void SocketRequestObject::FailLocally(const ReplyHandler& onReply,
                                      const RequestFailure& failure) {
    // Must be set before the handler runs and cleared after it. A new request made from inside the
    // handler cannot overwrite it, because its own failure is queued for a later frame.
    localFailure_ = failure;
    onReply(LocalFailure(failure.code, failure.errormessage));
    localFailure_.reset();
}

// The text is kept as a bare pointer until the queued call runs, so it must outlive this call, as
// the tracker's constants do.
void SocketRequestObject::FailLater(ReplyHandler onReply, int code, const char* text) {
    if (!engine::App::Exists()) return;
    SocketRequestTracker::Current().Later(
        lifeline(), [this, onReply = std::move(onReply), code, text] {
            FailLocally(onReply, RequestFailure::Unreachable(code, text));
        });
}

void SocketRequestObject::NoteIgnored(const ReadReport& report) const {
    if (report.ignored.empty()) return;
    std::string fields;
    for (const std::string& f : report.ignored) fields += (fields.empty() ? "" : "; ") + f;
    engine::log::Debug(std::string(RequestName()) + ": ignored unread fields of another kind (" +
                       fields + ")");
}

std::optional<RequestFailure> SocketRequestObject::CheckRequired(const ReadReport& report,
                                                                 int success) {
    // A missing "success" is looked for first, because without it the value passed in is no answer
    // from the server.
    for (const std::string& path : report.missing) {
        if (path == "success") {
            return RequestFailure::BadReply(ServerVariables::RESPONSE_UNREADABLE,
                                            "success: missing");
        }
    }
    // Other missing fields matter only in a success: code 244 without them stays a server failure
    // with code 244, while code 1 becomes a bad reply naming the first one.
    if (success != ServerVariables::RESPONSE_SUCCESS || report.missing.empty()) {
        return std::nullopt;
    }
    return RequestFailure::BadReply(ServerVariables::RESPONSE_UNREADABLE,
                                    report.missing.front() + ": missing");
}

namespace {

template <class C, class F>
void Hand(std::string_view name, const C& failure, const F& why) {
    if (!failure) {
        engine::log::Warning(std::string(name) + " failed with code " + std::to_string(why.code) +
                             " (" + why.Describe() + "); no failure callback");
        return;
    }
    // The callback returns false when its receiver no longer exists, which is worth just a debug
    // line.
    if (!failure(why)) {
        engine::log::Debug(std::string(name) + ": failure not delivered, its receiver is gone");
    }
}

}  // namespace

void SocketRequestObject::DeliverFailure(const Callback<const FailureCode&>& failure,
                                         const RequestFailure& why) const {
    Hand(RequestName(), failure, FailureCode(why));
}

void SocketRequestObject::DeliverFailure(const Callback<const FailureText&>& failure,
                                         const RequestFailure& why) const {
    Hand(RequestName(), failure, FailureText(why));
}

void SocketRequestObject::CommonErrorFailure(int code, const std::string& text) const {
    if (WebSocketManager* manager = webSocketManager.get()) {
        manager->fetchcommonerrorfailure(code, text);
    }
}

}  // namespace game
