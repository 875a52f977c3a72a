#pragma once
// The runtime and its frame loop. One App exists at a time (App::Current()); it owns the scenes,
// the lifecycle bookkeeping, routines, timed calls and the engine services, and runs one frame in
// this order:
//
//   Input hooks, Network hooks (poll) -> clocks -> pending Starts -> fixed steps (FixedUpdate,
//   then the AfterFixedStep hooks such as physics) -> Update -> routines -> timed calls ->
//   Animators hooks -> Tweens hooks -> LateUpdate -> AfterLateUpdate hooks -> Render hooks ->
//   end-of-frame routines -> EndOfFrame hooks -> deferred destroys -> pending scene load.

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

enum class FramePhase {
    Input,
    Network,
    AfterFixedStep,
    Animators,
    Tweens,
    AfterLateUpdate,
    Render,
    EndOfFrame,
};

/// Base of per-app engine services (the physics world, the tween runner, ...): created on first
/// use through App::Service<T>() and destroyed with the app, after every object.
class Service {
public:
    virtual ~Service() = default;
};

struct TimedCall {
    Behaviour* host;
    std::string key;
    std::function<void()> fn;
    double due;
    float interval;  // <= 0: once
    int scheduledFrame;
    bool cancelled = false;
};

class App {
public:
    explicit App(std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>());
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The running app; every engine call that needs the runtime goes through it.
    static App& Current();
    static bool Exists();

    Clock& clock() { return *clock_; }

    /// Runs one frame, measuring its length on the clock.
    void Frame();
    /// Headless frames: advances a manual clock by `delta` (or to the frame pacing target if the
    /// game slept past it) and runs one frame. While the network awaits a reply, the frame's
    /// network poll may block until `replyDeadline` on the wall clock (net::PollAndAwait); the
    /// default never blocks.
    void StepManual(double delta, std::chrono::steady_clock::time_point replyDeadline = {});

    // ---- Application events.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- Hooks and services for engine modules.
    int AddHook(FramePhase phase, std::function<void()> fn);
    void RemoveHook(int id);

    template <class T>
    T& Service() {
        auto it = services_.find(typeid(T));
        if (it == services_.end())
            it = services_.emplace(typeid(T), std::make_unique<T>()).first;
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindService() {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // ---- Scenes.
    Scene& persistentScene() { return *persistent_; }
    Scene* activeScene() { return active_.get(); }
    /// Builds and wakes a scene right now, replacing the active one (used at launch and by
    /// tests); LoadScene defers this to the end of the frame.
    void LoadSceneNow(int buildIndex);
    /// Replaces the active scene with an ad-hoc one built by `build` (tests).
    void LoadSceneNow(const SceneInfo& info);

    RoutineScheduler& routines() { return routines_; }

    // ---- Internal to the core (GameObject, Behaviour, SceneManager use these).
    GameObject& CreateObject(std::string name, Transform* parent);
    void RegisterBehaviour(Behaviour& b);
    void QueueStart(Behaviour& b);
    void RequestDestroy(GameObject& go, float delay);
    void RequestDestroy(Component& c, float delay);
    void MoveToPersistent(GameObject& root);
    void MoveSubtreeToScene(GameObject& root, Scene& scene);
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }
    void AddTimedCall(TimedCall call);
    void CancelTimedCalls(const Behaviour& host, const std::string* key);
    bool HasTimedCalls(const Behaviour& host, const std::string* key) const;
    const std::vector<GameObject*>& AllObjects();
    void RequestSceneLoad(int buildIndex, std::shared_ptr<AsyncOperation> op);
    int AddSceneLoaded(SceneManager::SceneLoadedFn fn);
    void RemoveSceneLoaded(int id);
    std::vector<SceneInfo> buildList;
    /// Number of behaviours receiving frame calls (for diagnostics and benchmarks).
    size_t behaviourCount() const;

private:
    void RunStarts();
    void RunFixedSteps();
    void RunHooks(FramePhase phase);
    void RunTimedCalls();
    void ProcessDestroys();
    /// Tears the subtree down (OnDisable, OnDestroy) and marks it dead; RemoveDestroyedObjects
    /// frees it, once for a whole batch, so destroying n objects costs linear time.
    void DestroyTreeNow(GameObject& root);
    /// Frees every object marked dead and clears dead behaviours off the start queue.
    void RemoveDestroyedObjects();
    void DestroyComponentNow(Component& c);
    void TearDownObject(GameObject& go);
    void ProcessSceneLoad();
    void WakeBatch(size_t from);
    void CompactBehaviours();
    void DestroyAllIn(Scene& scene);
    int FindBuildIndex(std::string_view name) const;
    friend class SceneManager;

    std::unique_ptr<Clock> clock_;
    double lastFrameStart_ = 0.0;
    double startTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    bool firstFrame_ = true;
    bool quitRequested_ = false;
    /// How long this frame's network poll may wait for an awaited reply (StepManual).
    std::chrono::steady_clock::time_point replyDeadline_{};

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    Scene* buildTarget_ = nullptr;

    std::vector<Behaviour*> behaviours_;
    bool behavioursDirty_ = false;
    std::vector<Behaviour*> startQueue_;
    /// A queued behaviour died; RemoveDestroyedObjects clears it from the queue.
    bool startQueueDirty_ = false;
    size_t startHead_ = 0;

    int buildDepth_ = 0;
    std::vector<GameObject*> buildBatch_;

    struct PendingDestroy {
        Object* target;
        std::shared_ptr<Lifeline> life;
        bool isObject;
        double due;
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> destroyScratch_;

    std::vector<TimedCall> timedCalls_;
    std::vector<TimedCall> timedCallsAdded_;
    bool runningTimedCalls_ = false;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed = false;
    };
    // A deque keeps every hook in place while one runs, even when that hook creates a service
    // that adds hooks of its own; removed hooks are only flagged, never destroyed mid-call.
    std::deque<Hook> hooks_;
    int nextHookId_ = 1;

    RoutineScheduler routines_;

    int pendingSceneIndex_ = -1;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    std::vector<std::pair<int, SceneManager::SceneLoadedFn>> sceneLoaded_;
    int nextSceneLoadedId_ = 1;

    std::vector<GameObject*> allObjectsCache_;
    bool allObjectsDirty_ = true;

    std::map<std::type_index, std::unique_ptr<engine::Service>> services_;
};

}  // namespace engine
