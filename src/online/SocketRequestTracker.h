#pragma once
// Makes every socket request end: the per-app service that delivers the failure of a request on
// a later frame (never from inside the call that made it) and fails a request whose
// acknowledgement has not come by its deadline.
//
// Deadlines follow the engine's real-time clock (Time::realtimeSinceStartup), so a paused game
// (time scale 0) still times out its requests. Work queued during a frame runs in a later frame,
// right after the network poll, so acknowledgements that arrived in that poll win over a deadline
// that ran out in the same frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"

namespace game {

class SocketRequestTracker : public engine::Service {
public:
    SocketRequestTracker();

    /// The current app's tracker.
    static SocketRequestTracker& Current();

    /// The texts of the failures made on this side (the codes are in ServerVariables).
    static constexpr const char* kNotConnectedText = "not connected to the server";
    static constexpr const char* kConnectionEndedText =
        "the connection ended before the server answered";
    static constexpr const char* kTimedOutText = "no acknowledgement from the server in time";

    /// Whether a request has ended; shared by its acknowledgement handler and its deadline.
    struct Request {
        bool settled = false;
    };

    /// Runs `fn` in a later frame unless `owner` has died by then.
    void Later(std::shared_ptr<const engine::Lifeline> owner, std::function<void()> fn);

    using FailFn = std::function<void(int code, const std::string& text)>;

    /// Watches a request sent on `connection`: once the real-time clock reaches `deadline`
    /// (seconds since start), or when ConnectionEnded names its connection, the request is
    /// settled and `fail` runs (with RESPONSE_REQUEST_TIMEOUT, or on a later frame with
    /// RESPONSE_NOT_CONNECTED) unless it was settled before or `owner` has died.
    void Track(std::shared_ptr<const engine::Lifeline> owner, std::shared_ptr<Request> request,
               const void* connection, double deadline, FailFn fail);

    /// The connection will deliver nothing more (it was lost, dropped or closed): every request
    /// still waiting on it fails on a later frame.
    void ConnectionEnded(const void* connection);

    /// Queued calls and deadlines still waiting (diagnostics and tests).
    size_t PendingCount() const { return later_.size() + tracked_.size(); }

private:
    struct LaterCall {
        std::shared_ptr<const engine::Lifeline> owner;
        long frame;
        std::function<void()> fn;
    };
    struct Tracked {
        std::shared_ptr<const engine::Lifeline> owner;
        std::shared_ptr<Request> request;
        const void* connection;
        double deadline;
        FailFn fail;
    };

    void RunDue();

    long frame_ = 0;
    std::vector<LaterCall> later_;
    std::vector<Tracked> tracked_;
};

}  // namespace game
