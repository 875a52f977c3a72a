#pragma once
// Routines: work spread over frames, written as C++20 coroutines.
//
//   engine::Routine Screen_Splash::PlayLogo() {
//       co_await engine::WaitForSeconds(1.f);       // scaled time
//       co_await FadeIn();                           // another routine, run to its end
//       co_await engine::WaitUntil([&] { return ready; });
//   }
//   StartCoroutine(PlayLogo());
//
// A started routine runs synchronously up to its first wait. Waits resume in the routine phase of
// a later frame (after every Update); WaitForEndOfFrame resumes after rendering. A routine ends
// when its host behaviour is disabled or destroyed, or when stopped through its handle.

#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/BlockPool.h"

namespace engine {

class Behaviour;
struct RoutineTask;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        /// Routine frames come from the pool: a routine started every few frames (a roll, a
        /// cooldown) reuses the frame of the last one that ended.
        static void* operator new(std::size_t size) { return pool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            pool::Release(frame, size);
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a Routine from inside another runs it to its end first.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Refers to a started routine; empty once it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

    // Awaiting a handle waits until that routine has ended.
    bool await_ready() const noexcept { return !IsRunning(); }
    bool await_suspend(Routine::Handle waiter) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    friend struct RoutineTask;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
    std::weak_ptr<RoutineTask> task_;
};

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Condition, Task };

/// Base of the awaitables below: records what the routine waits for, then suspends it.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// Resumes in the next frame.
struct NextFrame : WaitBase {
    bool await_suspend(Routine::Handle h) noexcept;
};

/// Waits `seconds` of scaled time (Time::time); stalls while the time scale is 0. Zero or less
/// resumes in the next frame.
struct WaitForSeconds : WaitBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_suspend(Routine::Handle h) noexcept;
};

/// Waits `seconds` of the real frame clock, whatever the time scale.
struct WaitForSecondsRealtime : WaitBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_suspend(Routine::Handle h) noexcept;
};

/// Resumes after this frame has been rendered.
struct WaitForEndOfFrame : WaitBase {
    bool await_suspend(Routine::Handle h) noexcept;
};

/// Checks the condition once per frame, from the next frame on, and resumes when it holds.
struct WaitUntil : WaitBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_suspend(Routine::Handle h) noexcept;
};

struct WaitWhile : WaitBase {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_suspend(Routine::Handle h) noexcept;
};

/// One started routine and what it waits for. Owned by the scheduler.
struct RoutineTask {
    Behaviour* host = nullptr;
    Routine root;
    /// The innermost coroutine of a chain of nested routines: the one to resume.
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    int scheduledFrame = 0;
    std::function<bool()> condition;
    bool conditionWhile = false;
    std::weak_ptr<RoutineTask> waitingOn;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

/// Runs the routines of one App.
class RoutineScheduler {
public:
    /// Makes room for a busy scene's routines, so that starting one rarely grows the list.
    RoutineScheduler() { tasks_.reserve(256); }

    RoutineHandle Start(Behaviour& host, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Behaviour& host);
    /// Resumes every routine whose wait (other than end of frame) is over.
    void ResumeFrame();
    /// Resumes the routines waiting for the end of this frame.
    void ResumeEndOfFrame();
    void Clear();
    size_t RunningCount() const;

    /// The task whose coroutine is running right now (for awaitables).
    static RoutineTask* Current(Routine::Handle h) { return h.promise().task; }

private:
    void Resume(const std::shared_ptr<RoutineTask>& task);
    void Compact();
    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    bool dirty_ = false;
};

}  // namespace engine
