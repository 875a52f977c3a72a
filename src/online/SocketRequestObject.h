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
//     own failure path runs: its failure callback with the code or the text, or, for a member
//     without one, a log line.
// An acknowledgement that comes after its request timed out is dropped.

#include <chrono>
#include <functional>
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
#include "online/ServerVariables.h"
#include "online/messages/MessageReader.h"

namespace game {

class WebSocketManager;

class SocketRequestObject : public engine::Object {
public:
    ~SocketRequestObject() override;

    /// The manager whose socket the requests go out on; set by Init.
    engine::Ref<WebSocketManager> webSocketManager;

    /// Stores the manager. WebSocketManager calls it on all its request objects.
    void Init(WebSocketManager& manager);

    /// The failed reply that stands in for an acknowledgement that never came.
    static nlohmann::json LocalFailure(int code, std::string_view text);

protected:
    SocketRequestObject() = default;

    using ReplyHandler = std::function<void(const nlohmann::json& response)>;

    /// Emits `event` with `payload` (keys in the given order) on the manager's socket, routing
    /// the acknowledged value (its first argument, null when none) to `onReply`.
    void Send(std::string_view event, const nlohmann::ordered_json& payload, ReplyHandler onReply);

    /// The manager's socket when it exists and is connected, else nullptr.
    engine::net::SocketIoClient* ConnectedSocket() const;

    /// Writes `resultLine` followed by the reply's JSON text, then reads the reply; an unreadable
    /// reply reads as defaults (a failure) and is reported with a warning.
    template <MessageRecord R>
    R ReadReply(const nlohmann::json& response, std::string_view resultLine) const {
        engine::log::Debug(std::string(resultLine) + engine::DumpJson(response));
        R reply;
        std::string problem;
        if (!ReadMessage(response, reply, &problem)) {
            engine::log::Warning(std::string(RequestName()) + ": unreadable reply (" + problem +
                                 "), taken as a failure");
        }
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
    void DeliverFailure(const Callback<int>& failure, int code, const std::string& text) const;
    void DeliverFailure(const Callback<const std::string&>& failure, int code,
                        const std::string& text) const;
    /// fetchcommonerrorfailure of the manager, when it still exists.
    void CommonErrorFailure(int code, const std::string& text) const;

    /// A reply whose "success" is 1 goes to `success` (with `values`); any other goes to `failure`
    /// and then to the manager's common error handling. True for a success.
    template <class R, class S, class F, class... V>
    bool RouteReply(const R& reply, const S& success, const F& failure, V&&... values) const {
        if (reply.success == ServerVariables::RESPONSE_SUCCESS) {
            DeliverSuccess(success, std::forward<V>(values)...);
            return true;
        }
        DeliverFailure(failure, reply.success, reply.errormessage);
        CommonErrorFailure(reply.success, reply.errormessage);
        return false;
    }

    /// Names the request in log lines.
    virtual std::string_view RequestName() const = 0;

private:
    void FailLater(ReplyHandler onReply, int code, std::string text);
};

}  // namespace game
