#pragma once
// Makes every socket request end: the per-app service that delivers the failure of a request on
// a later frame (never from inside the call that made it) and fails a request whose
// acknowledgement has not come by its deadline.
//
// Deadlines follow the engine's real-time clock (Time::realtimeSinceStartup), so a paused game
// (time scale 0) still times out its requests. Work queued during a frame runs in a later frame,
// right after the network poll, so acknowledgements that arrived in that poll win over a deadline
// that ran out in the same frame.
//
// The gameplay managers make it when they set up their request objects (SocketRequestObject::
// Init), so the first request of a run does not build it. Its queues keep their storage and its
// functions live in the block pool: queuing a failure allocates nothing.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "online/CallbackFunction.h"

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

    /// A call queued for a later frame.
    using LaterFn = SharedFunction<void()>;
    /// Runs `fn` in a later frame unless `owner` has died by then.
    void Later(std::shared_ptr<const engine::Lifeline> owner, LaterFn fn);

    /// How a tracked request fails: its code and one of the texts above.
    using FailFn = SharedFunction<void(int code, std::string_view text)>;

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
        LaterFn fn;
    };
    struct Tracked {
        std::shared_ptr<const engine::Lifeline> owner;
        std::shared_ptr<Request> request;
        const void* connection;
        double deadline;
        FailFn fail;
    };

    using Due = std::pair<std::shared_ptr<const engine::Lifeline>, LaterFn>;

    void RunDue();

    long frame_ = 0;
    std::vector<LaterCall> later_;
    std::vector<Tracked> tracked_;
    /// The calls RunDue takes up, kept between frames for its storage.
    std::vector<Due> due_;
};

}  // namespace game
