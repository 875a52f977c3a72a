/*
 * Runs coroutines as tasks that the frame loop advances. Start wraps a routine in a task and
 * resumes it up to its first wait; an awaitable then records in the task what it waits for and
 * which coroutine to resume, and ResumeFrame or ResumeEndOfFrame tests that record later. Nested
 * routines share the task of the outermost one and hand control back through their continuation.
 * Ended tasks are marked first and erased by Compact after the loop, so indices hold during a
 * pass.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace engine {

// ---- Routine

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is freed before the new one is taken over. Assigning an empty
        // Routine is therefore how the scheduler destroys a task's coroutine.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A nested routine passes control straight to the one awaiting it. Only the outermost has no
    // continuation, so only its end marks the task done. The frame stays suspended here until its
    // owning Routine is destroyed.
    if (p.continuation) return p.continuation;
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

// The exception goes no further than the log. The routine then reaches its final suspend as usual,
// so a parent awaiting it carries on as if it had returned.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error(std::string("A routine ended with an exception: ") + e.what());
    } catch (...) {
        log::Error("A routine ended with an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    // The child takes the parent's task so that its own waits are recorded there, with the child
    // as leaf. It was created suspended; returning its handle starts it.
    child.task = parent.promise().task;
    child.continuation = parent;
    return handle_;
}

// ---- RoutineHandle

bool RoutineHandle::IsRunning() const {
    auto t = task_.lock();
    return t && !t->done && !t->stopped;
}

bool RoutineHandle::await_suspend(Routine::Handle waiter) noexcept {
    RoutineTask* t = waiter.promise().task;
    // Without a task there is nothing to record the wait in; false lets the waiter continue at
    // once.
    if (!t) return false;
    t->wait = WaitKind::Task;
    t->waitingOn = task_;
    t->leaf = waiter;
    t->scheduledFrame = Time::frameCount;
    return true;
}

// ---- Awaitables

namespace {
bool Schedule(Routine::Handle h, WaitKind kind, double until = 0.0) {
    RoutineTask* t = h.promise().task;
    if (!t) {
        log::Error("A routine awaited outside the scheduler; it will not resume");
        return true;
    }
    t->wait = kind;
    t->until = until;
    t->leaf = h;
    // Lets ResumeFrame hold a timed, conditional or next-frame wait back until a later frame: one
    // begun in frame 10 can end in frame 11 at the earliest, even if its time or condition is
    // already met.
    t->scheduledFrame = Time::frameCount;
    return true;
}
}  // namespace

bool NextFrame::await_suspend(Routine::Handle h) noexcept { return Schedule(h, WaitKind::NextFrame); }

bool WaitForSeconds::await_suspend(Routine::Handle h) noexcept {
    // Written as a negation so that NaN, too, takes the next-frame path.
    if (!(seconds > 0.f)) return Schedule(h, WaitKind::NextFrame);
    // At time 12 a wait of 1.5 gives 13.5, and the routine resumes in the first later frame whose
    // time has reached that.
    return Schedule(h, WaitKind::ScaledSeconds, Time::time + seconds);
}

bool WaitForSecondsRealtime::await_suspend(Routine::Handle h) noexcept {
    if (!(seconds > 0.f)) return Schedule(h, WaitKind::NextFrame);
    return Schedule(h, WaitKind::RealSeconds, Time::realtimeSinceStartup + seconds);
}

bool WaitForEndOfFrame::await_suspend(Routine::Handle h) noexcept {
    return Schedule(h, WaitKind::EndOfFrame);
}

bool WaitUntil::await_suspend(Routine::Handle h) noexcept {
    Schedule(h, WaitKind::Condition);
    if (RoutineTask* t = h.promise().task) {
        // The task takes over the predicate, since ResumeFrame tests it there. The flag below
        // tells it whether true ends the wait or, for WaitWhile, prolongs it.
        t->condition = std::move(condition);
        t->conditionWhile = false;
    }
    return true;
}

bool WaitWhile::await_suspend(Routine::Handle h) noexcept {
    Schedule(h, WaitKind::Condition);
    if (RoutineTask* t = h.promise().task) {
        t->condition = std::move(condition);
        t->conditionWhile = true;
    }
    return true;
}

// ---- Scheduler

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
    if (!routine) return {};
    auto task = std::allocate_shared<RoutineTask>(pool::Allocator<RoutineTask>{});
    task->host = &host;
    task->root = std::move(routine);
    // Must be set before the first resume, because awaitables find the task through the promise.
    task->root.handle_.promise().task = task.get();
    task->leaf = task->root.handle_;
    // Listed before it first runs, so a StopAll for this host during that first step finds it.
    tasks_.push_back(task);
    Resume(task);
    return RoutineHandle(task);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineTask>& task) {
    // Cleared before resuming: the coroutine writes its next wait into these same fields, and
    // clearing afterwards would erase it.
    task->wait = WaitKind::None;
    task->condition = nullptr;
    task->running = true;
    task->leaf.resume();
    task->running = false;
    // A routine stopped during its own step keeps its frame until control is back here, as a
    // coroutine may not be destroyed while it runs.
    if (task->done || task->stopped) {
        task->done = true;
        task->root = Routine();
        dirty_ = true;
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto task = handle.task_.lock();
    if (!task || task->done) return;
    task->stopped = true;
    // A running task is only flagged; Resume frees its frame once the step returns.
    if (!task->running) {
        task->done = true;
        task->root = Routine();
        dirty_ = true;
    }
}

void RoutineScheduler::StopAll(const Behaviour& host) {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        auto& task = tasks_[i];
        if (task->host != &host || task->done) continue;
        task->stopped = true;
        if (!task->running) {
            task->done = true;
            task->root = Routine();
            dirty_ = true;
        }
    }
}

void RoutineScheduler::ResumeFrame() {
    // Routines started during the pass lie beyond this count. Start has already run them to their
    // first wait.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, not a reference: a resumed routine may start another, and the growing list can
        // then move its elements.
        std::shared_ptr<RoutineTask> task = tasks_[i];
        if (task->done || task->stopped || task->running) continue;
        bool ready = false;
        switch (task->wait) {
            case WaitKind::NextFrame:
                ready = Time::frameCount > task->scheduledFrame;
                break;
            case WaitKind::ScaledSeconds:
                ready = Time::frameCount > task->scheduledFrame && Time::time >= task->until;
                break;
            case WaitKind::RealSeconds:
                ready = Time::frameCount > task->scheduledFrame &&
                        Time::realtimeSinceStartup >= task->until;
                break;
            case WaitKind::Condition:
                if (Time::frameCount > task->scheduledFrame && task->condition) {
                    bool holds = task->condition();
                    ready = task->conditionWhile ? !holds : holds;
                }
                break;
            case WaitKind::Task: {
                auto other = task->waitingOn.lock();
                // No frame check here. If the awaited task ends earlier in this pass, a waiter
                // further down the list resumes in the same frame; one ahead of it resumes in the
                // next pass. An expired task counts as ended.
                ready = !other || other->done || other->stopped;
                break;
            }
            case WaitKind::EndOfFrame:
            case WaitKind::None:
                break;
        }
        if (ready) Resume(task);
    }
    if (dirty_) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineTask> task = tasks_[i];
        if (task->done || task->stopped || task->running) continue;
        // No frame check is needed: a routine that awaits the end of frame again is not revisited,
        // since the loop passes each index once.
        if (task->wait == WaitKind::EndOfFrame) Resume(task);
    }
    if (dirty_) Compact();
}

void RoutineScheduler::Compact() {
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                                [](const std::shared_ptr<RoutineTask>& t) {
                                    return t->done && !t->running;
                                }),
                 tasks_.end());
    dirty_ = false;
}

void RoutineScheduler::Clear() {
    for (auto& t : tasks_) {
        t->stopped = true;
        t->done = true;
        t->root = Routine();
    }
    tasks_.clear();
    dirty_ = false;
}

size_t RoutineScheduler::RunningCount() const {
    // Tests the flag because ended tasks can stay listed until the next Compact.
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                             [](const auto& t) { return !t->done; }));
}

}  // namespace engine
