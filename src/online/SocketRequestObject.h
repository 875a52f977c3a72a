#pragma once
// Base of the socket request objects: the shared objects, one per kind of request, that
// WebSocketManager holds and through which screens and the run controller send every socket
// request. Each keeps the callbacks of its last request (a later request on the same object
// replaces them, also from inside one of them) and routes every acknowledgement to them.
//
// Every request ends exactly once for its object:
//   - the acknowledgement arrives: the member's result handler reads it;
//   - no connected socket when the request is made, the connection ends before the
//     acknowledgement, or no acknowledgement within the manager's requestTimeout: on a later
//     frame the result handler gets a failed reply {"success": code, "errormessage": text}
//     (ServerVariables::RESPONSE_NOT_CONNECTED or RESPONSE_REQUEST_TIMEOUT), so the member's
//     own failure path runs: its failure callback, or, when none was given, a log line.
// An acknowledgement that comes after its request timed out is dropped.
//
// Every failure callback gets a FailureCode or FailureText (RequestFailure.h): the code or text
// the caller has always been given, with its kind beside it: could not reach the server, timed
// out (with the limit), server code (the reply's "success" and "errormessage") or bad reply (a
// field the request needs is missing or of the wrong kind; fields nothing reads may be of any
// kind, which is noted in one debug line).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/util/Json.h"
#include "engine/net/SocketIoClient.h"
#include "engine/util/Log.h"
#include "online/Callback.h"
#include "online/CallbackFunction.h"
#include "online/RequestFailure.h"
#include "online/ServerVariables.h"
#include "online/messages/MessageReader.h"

namespace game {

class WebSocketManager;

class SocketRequestObject : public engine::Object {
public:
    ~SocketRequestObject() override;

    /// The manager whose socket the requests go out on; set by Init.
    engine::Ref<WebSocketManager> webSocketManager;

    /// Stores the manager, and makes the app's SocketRequestTracker when there is none yet.
    /// WebSocketManager calls it on all its request objects.
    void Init(WebSocketManager& manager);

    /// The failed reply that stands in for an acknowledgement that never came.
    static nlohmann::json LocalFailure(int code, std::string_view text);

protected:
    SocketRequestObject() = default;

    /// Reads the reply to a request (pooled: handing one on costs no allocation).
    using ReplyHandler = SharedFunction<void(const nlohmann::json& response)>;

    /// Emits `event` with `payload` (keys in the given order) on the manager's socket, routing
    /// the acknowledged value (its first argument, null when none) to `onReply`.
    void Send(std::string_view event, const nlohmann::ordered_json& payload, ReplyHandler onReply);

    /// The manager's socket when it exists and is connected, else nullptr.
    engine::net::SocketIoClient* ConnectedSocket() const;

    /// A read reply: the record, and why it cannot count as a success when that is so.
    template <MessageRecord R>
    struct Reply : R {
        /// Set for a failure made on this side, a reply that could not be read, a reply whose
        /// "success" is missing, or a successful reply without a field the request needs.
        /// Unset otherwise: then "success" tells success (1) from a server failure.
        std::optional<RequestFailure> failure;
    };

    /// Writes `resultLine` followed by the reply's JSON text, then reads the reply; an unreadable
    /// reply reads as defaults (a failure) and is reported with a warning.
    template <MessageRecord R>
    Reply<R> ReadReply(const nlohmann::json& response, std::string_view resultLine) const {
        Reply<R> reply;
        if (localFailure_) {
            // A failure made here: no reply to read, its code and text are in `response`.
            engine::log::Debug(std::string(resultLine) + engine::DumpJson(response));
            reply.success = localFailure_->code;
            reply.errormessage = localFailure_->errormessage;
            reply.failure = *localFailure_;
            return reply;
        }
        engine::log::Debug(std::string(resultLine) + engine::DumpJson(response));
        ReadReport report;
        R& record = reply;
        if (!ReadMessage(response, record, report)) {
            engine::log::Warning(std::string(RequestName()) + ": unreadable reply (" +
                                 report.problem + "), taken as a failure");
            reply.failure =
                RequestFailure::BadReply(ServerVariables::RESPONSE_UNREADABLE, report.problem);
            return reply;
        }
        NoteIgnored(report);
        reply.failure = CheckRequired(report, reply.success);
        return reply;
    }

    /// Runs the success callback, when one is set, with `values`.
    template <class... A, class... V>
    void DeliverSuccess(const Callback<A...>& success, V&&... values) const {
        if (success && !success(std::forward<V>(values)...)) {
            engine::log::Debug(std::string(RequestName()) +
                              ": success not delivered, its receiver is gone");
        }
    }

    /// Passes a failure to the failure callback, or logs it when there is none.
    void DeliverFailure(const Callback<const FailureCode&>& failure,
                        const RequestFailure& why) const;
    void DeliverFailure(const Callback<const FailureText&>& failure,
                        const RequestFailure& why) const;
    /// Why a read reply failed: its own failure, else the server's code and message.
    template <class R>
    static RequestFailure FailureOf(const Reply<R>& reply) {
        return reply.failure ? *reply.failure
                             : RequestFailure::ServerCode(reply.success, reply.errormessage);
    }
    /// True when a read reply is a usable success.
    template <class R>
    static bool Succeeded(const Reply<R>& reply) {
        return !reply.failure && reply.success == ServerVariables::RESPONSE_SUCCESS;
    }
    /// fetchcommonerrorfailure of the manager, when it still exists.
    void CommonErrorFailure(int code, const std::string& text) const;

    /// A reply whose "success" is 1 goes to `success` (with `values`); any other goes to `failure`
    /// and then to the manager's common error handling. True for a success.
    template <class R, class S, class F, class... V>
    bool RouteReply(const Reply<R>& reply, const S& success, const F& failure,
                    V&&... values) const {
        if (Succeeded(reply)) {
            DeliverSuccess(success, std::forward<V>(values)...);
            return true;
        }
        DeliverFailure(failure, FailureOf(reply));
        CommonErrorFailure(reply.success, reply.errormessage);
        return false;
    }
    /// As RouteReply, for the members whose failures skip the manager's common error handling.
    template <class R, class S, class F, class... V>
    bool RouteReplyQuietly(const Reply<R>& reply, const S& success, const F& failure,
                           V&&... values) const {
        if (Succeeded(reply)) {
            DeliverSuccess(success, std::forward<V>(values)...);
            return true;
        }
        DeliverFailure(failure, FailureOf(reply));
        return false;
    }

    /// Names the request in log lines.
    virtual std::string_view RequestName() const = 0;

private:
    /// Hands a failure made on this side to the member's result handler.
    void FailLocally(const ReplyHandler& onReply, const RequestFailure& failure);
    /// As FailLocally, on a later frame, with an Unreachable failure of `code` and `text` (made
    /// only then).
    void FailLater(ReplyHandler onReply, int code, const char* text);
    /// One debug line naming the fields of another kind that nothing reads.
    void NoteIgnored(const ReadReport& report) const;
    /// The failure of a reply without "success", or of a successful one without a field the
    /// request needs; nothing otherwise.
    static std::optional<RequestFailure> CheckRequired(const ReadReport& report, int success);

    /// Set while a failure made on this side runs through the member's result handler.
    std::optional<RequestFailure> localFailure_;
};

}  // namespace game
