#include "online/SocketRequestTracker.h"

#include "engine/core/Time.h"
#include "online/ServerVariables.h"

namespace game {

SocketRequestTracker::SocketRequestTracker() {
    // More than a run ever has waiting at once; beyond that the vectors grow as usual.
    later_.reserve(16);
    tracked_.reserve(16);
    due_.reserve(16);
    engine::App& app = engine::App::Current();
    // The frame number moves at the very start of a frame, so anything queued during the
    // network poll of a frame also waits for the next one.
    app.AddHook(engine::FramePhase::Input, [this] { ++frame_; });
    app.AddHook(engine::FramePhase::Network, [this] { RunDue(); });
}

SocketRequestTracker& SocketRequestTracker::Current() {
    return engine::App::Current().Service<SocketRequestTracker>();
}

void SocketRequestTracker::Later(std::shared_ptr<const engine::Lifeline> owner, LaterFn fn) {
    later_.push_back({std::move(owner), frame_, std::move(fn)});
}

void SocketRequestTracker::Track(std::shared_ptr<const engine::Lifeline> owner,
                                 std::shared_ptr<Request> request, const void* connection,
                                 double deadline, FailFn fail) {
    tracked_.push_back(
        {std::move(owner), std::move(request), connection, deadline, std::move(fail)});
}

void SocketRequestTracker::ConnectionEnded(const void* connection) {
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        if (it->connection != connection) {
            ++it;
            continue;
        }
        if (!it->request->settled) {
            it->request->settled = true;
            Later(it->owner, [fail = std::move(it->fail)] {
                fail(ServerVariables::RESPONSE_NOT_CONNECTED, kConnectionEndedText);
            });
        }
        it = tracked_.erase(it);
    }
}

void SocketRequestTracker::RunDue() {
    // Calls may queue further work; it is taken up from the next frame on.
    std::vector<Due> due = std::move(due_);
    due.clear();
    for (auto it = later_.begin(); it != later_.end();) {
        if (it->frame >= frame_) {
            ++it;
            continue;
        }
        due.emplace_back(std::move(it->owner), std::move(it->fn));
        it = later_.erase(it);
    }
    const double now = engine::Time::realtimeSinceStartup;
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        const bool dead = it->owner && !it->owner->alive;
        if (dead || it->request->settled) {
            it = tracked_.erase(it);
            continue;
        }
        if (now < it->deadline) {
            ++it;
            continue;
        }
        it->request->settled = true;
        due.emplace_back(std::move(it->owner), [fail = std::move(it->fail)] {
            fail(ServerVariables::RESPONSE_REQUEST_TIMEOUT, kTimedOutText);
        });
        it = tracked_.erase(it);
    }
    // An earlier call may have destroyed the owner of a later one.
    for (auto& [owner, fn] : due) {
        if (!owner || owner->alive) fn();
    }
    // The calls are done with; their captures go now, and the storage comes back for next time.
    due.clear();
    due_ = std::move(due);
}

}  // namespace game
