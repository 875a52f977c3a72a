#pragma once
// The runtime and its frame loop. One App exists at a time (App::Current()); it owns the parts
// of the runtime, each a small class of its own, and runs one frame in this order:
//
//   Input hooks, Network hooks (poll) -> clocks -> pending Starts -> fixed steps (FixedUpdate,
//   then the AfterFixedStep hooks such as physics) -> Update -> routines -> timed calls ->
//   Animators hooks -> Tweens hooks -> LateUpdate -> AfterLateUpdate hooks -> Render hooks ->
//   end-of-frame routines -> EndOfFrame hooks -> deferred destroys -> pending scene load.
//
// The parts: ObjectRegistry (scenes, objects, the frame-call list, build batches), StartQueue,
// DestroyQueue, TimedCalls, FrameHooks, ServiceRegistry, SceneLoader and the RoutineScheduler.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ServiceRegistry.h"
#include "engine/core/StartQueue.h"
#include "engine/core/TimedCalls.h"

namespace engine {

class App {
public:
    explicit App(std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>());
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The running app; every engine call that needs the runtime goes through it.
    static App& Current();
    /// Whether an app is running (engine calls outside one are refused).
    static bool Exists();

    /// The clock that measures the frames (steady, or manual for headless runs).
    Clock& clock() { return *clock_; }

    /// Runs one frame, measuring its length on the clock.
    void Frame();
    /// Headless frames: advances a manual clock by `delta` (or to the frame pacing target if the
    /// game slept past it) and runs one frame. While the network awaits a reply, the frame's
    /// network poll may block until `replyDeadline` on the wall clock (net::PollAndAwait); the
    /// default never blocks.
    void StepManual(double delta, std::chrono::steady_clock::time_point replyDeadline = {});

    // ---- Application events.
    /// OnApplicationPause(paused) for every enabled behaviour.
    void SendApplicationPause(bool paused);
    /// OnApplicationQuit for every enabled behaviour.
    void SendApplicationQuit();
    /// Asks the loop that runs the frames to stop after this one.
    void RequestQuit() { quitRequested_ = true; }
    /// Whether RequestQuit was called.
    bool quitRequested() const { return quitRequested_; }

    // ---- Hooks and services for engine modules.
    /// A call at a fixed point of every frame (FrameHooks::Add); returns its id.
    int AddHook(FramePhase phase, std::function<void()> fn) {
        return hooks_.Add(phase, std::move(fn));
    }
    /// Stops a hook (FrameHooks::Remove).
    void RemoveHook(int id) { hooks_.Remove(id); }
    /// The app's service of type T, made on first use.
    template <class T>
    T& Service() {
        return services_.Get<T>();
    }
    /// The app's service of type T, or nullptr when none was made.
    template <class T>
    T* FindService() {
        return services_.Find<T>();
    }

    // ---- Scenes.
    /// The build list: number, name and builder of every scene; set before the first load.
    std::vector<SceneInfo> buildList;
    /// The scene of the objects kept across loads.
    Scene& persistentScene() { return objects_.persistentScene(); }
    /// The loaded scene.
    Scene* activeScene() { return &objects_.activeScene(); }
    /// Builds and wakes a scene right now, replacing the active one (used at launch and by
    /// tests); SceneManager::LoadScene defers this to the end of the frame.
    void LoadSceneNow(int buildIndex);
    /// Replaces the active scene with an ad-hoc one built by `build` (tests).
    void LoadSceneNow(const SceneInfo& info);

    // ---- The parts, for the core's own classes (GameObject, Behaviour, SceneManager, ...).
    /// Scenes, objects, the frame-call list and build batches.
    ObjectRegistry& objects() { return objects_; }
    /// Behaviours waiting for their Start.
    StartQueue& starts() { return starts_; }
    /// Destroy requests and teardown.
    DestroyQueue& destroys() { return destroys_; }
    /// Invoke and InvokeRepeating calls.
    TimedCalls& timedCalls() { return timedCalls_; }
    /// Scene loads and the scene-loaded listeners.
    SceneLoader& scenes() { return scenes_; }
    /// Routines (coroutines) of every behaviour.
    RoutineScheduler& routines() { return routines_; }
    /// Number of behaviours receiving frame calls (for diagnostics and benchmarks).
    size_t behaviourCount() const { return objects_.behaviourCount(); }

private:
    /// Zero or more fixed steps of Time::fixedDeltaTime for the frame's scaled time.
    void RunFixedSteps();
    /// Calls `call` on every started, enabled behaviour of the frame-call list that overrides
    /// `frameCall` (a Behaviour::FrameCall).
    template <class Call>
    void ForEachRunning(uint8_t frameCall, Call call);
    /// A scene starts on a fresh physics cadence.
    void RestartFixedCadence() { fixedAccumulator_ = 0; }
    /// A scene was loaded: a fresh physics cadence, and room to grow after its first frame.
    void SceneLoaded() {
        RestartFixedCadence();
        headroomDue_ = true;
    }

    std::unique_ptr<Clock> clock_;
    double lastFrameStart_ = 0.0;
    double startTime_ = 0.0;
    /// Scaled time not yet spent on fixed steps.
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
    /// Set by a scene load; the end of the scene's first frame gives its memory room to grow.
    bool headroomDue_ = false;
    /// How long this frame's network poll may wait for an awaited reply (StepManual).
    std::chrono::steady_clock::time_point replyDeadline_{};

    // Declared in the order they depend on each other; ~App tears them down explicitly.
    FrameHooks hooks_;
    ServiceRegistry services_;
    TimedCalls timedCalls_;
    RoutineScheduler routines_;
    ObjectRegistry objects_;
    StartQueue starts_;
    DestroyQueue destroys_{objects_, starts_, timedCalls_, routines_};
    SceneLoader scenes_{buildList, objects_, destroys_};
};

}  // namespace engine
