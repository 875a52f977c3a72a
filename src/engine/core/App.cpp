#include "engine/core/App.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
App* g_current = nullptr;
}  // namespace

App::App(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    if (g_current) log::Error("A second App was created; the first one stops being current");
    g_current = this;
    Time::Reset();
    persistent_ = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    active_ = std::make_unique<Scene>(-1, "Untitled");
    startTime_ = lastFrameStart_ = clock_->Now();
}

App::~App() {
    // Objects first (their OnDisable/OnDestroy may still use services), then the services.
    DestroyAllIn(*active_);
    DestroyAllIn(*persistent_);
    ProcessDestroys();
    routines_.Clear();
    timedCalls_.clear();
    timedCallsAdded_.clear();
    services_.clear();
    hooks_.clear();
    if (g_current == this) g_current = nullptr;
    Time::Reset();
}

App& App::Current() {
    if (!g_current) {
        log::Error("No App exists; the engine was used before start-up");
        std::abort();
    }
    return *g_current;
}

bool App::Exists() { return g_current != nullptr; }

// ---------------------------------------------------------------- objects

GameObject& App::CreateObject(std::string name, Transform* parent) {
    Scene* scene = buildTarget_ ? buildTarget_ : active_.get();
    if (parent && parent->gameObject().scene()) scene = parent->gameObject().scene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject& go = *owned;
    scene->objects_.push_back(std::move(owned));
    allObjectsDirty_ = true;
    if (building()) {
        go.asleep_ = true;
        buildBatch_.push_back(&go);
    }
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
        go.transform_->Touch();
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return go;
}

void App::RegisterBehaviour(Behaviour& b) {
    b.slot_ = behaviours_.size();
    behaviours_.push_back(&b);
}

size_t App::behaviourCount() const {
    return static_cast<size_t>(
        std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b; }));
}

void App::QueueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    startQueue_.push_back(&b);
}

void App::RunStarts() {
    // Starts queued by another Start run in this same pass, first in, first out.
    while (startHead_ < startQueue_.size()) {
        Behaviour* b = startQueue_[startHead_++];
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_ || b->destroyRequested_ || b->gameObject().destroyRequested_) continue;
        // A behaviour disabled before its Start keeps it pending until it is enabled again.
        if (!b->enabledCalled_) continue;
        b->started_ = true;
        b->Start();
    }
    startQueue_.clear();
    startHead_ = 0;
}

void App::BeginBuild() { ++buildDepth_; }

void App::EndBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<GameObject*> batch;
    batch.swap(buildBatch_);
    // Wake in creation order; an object deactivated or destroyed by an earlier Awake is skipped
    // and wakes when it is next activated.
    std::vector<Ref<GameObject>> refs(batch.begin(), batch.end());
    for (auto& r : refs)
        if (GameObject* go = r.get()) go->asleep_ = false;
    for (auto& r : refs) {
        GameObject* go = r.get();
        if (!go || go->destroyRequested_ || !go->activeInHierarchy_) continue;
        go->RunActivation(true);
    }
}

void App::RequestDestroy(GameObject& go, float delay) {
    if (delay <= 0.f) go.destroyRequested_ = true;
    destroyQueue_.push_back({&go, go.lifeline(), true, delay > 0.f ? Time::time + delay : -1.0});
}

void App::RequestDestroy(Component& c, float delay) {
    if (dynamic_cast<Transform*>(&c)) {
        log::Error("Destroy refused: a Transform cannot be removed from '" + c.name() + "'");
        return;
    }
    if (delay <= 0.f) c.destroyRequested_ = true;
    destroyQueue_.push_back({&c, c.lifeline(), false, delay > 0.f ? Time::time + delay : -1.0});
}

void App::ProcessDestroys() {
    // Destroys requested by OnDestroy callbacks are processed in the same pass.
    for (int guard = 0; guard < 64 && !destroyQueue_.empty(); ++guard) {
        destroyScratch_.clear();
        auto due = [](const PendingDestroy& p) { return p.due < 0 || Time::time >= p.due; };
        std::vector<PendingDestroy> later;
        for (auto& p : destroyQueue_) {
            if (!p.life->alive) continue;
            if (due(p)) destroyScratch_.push_back(p);
            else later.push_back(p);
        }
        destroyQueue_.swap(later);
        if (destroyScratch_.empty()) break;
        std::vector<PendingDestroy> now;
        now.swap(destroyScratch_);
        bool objectsDestroyed = false;
        for (auto& p : now) {
            if (!p.life->alive) continue;
            if (p.isObject) {
                DestroyTreeNow(*static_cast<GameObject*>(p.target));
                objectsDestroyed = true;
            } else {
                DestroyComponentNow(*static_cast<Component*>(p.target));
            }
        }
        // Once for the whole batch: a frame that destroys many objects costs linear time.
        if (objectsDestroyed) RemoveDestroyedObjects();
        destroyScratch_.swap(now);
    }
    if (behavioursDirty_) CompactBehaviours();
}

namespace {
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* c : go.transform().children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

void App::TearDownObject(GameObject& go) {
    for (auto& c : go.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            routines_.StopAll(*b);
            CancelTimedCalls(*b, nullptr);
            if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b)
                behaviours_[b->slot_] = nullptr;
            // Taken off the start queue by RemoveDestroyedObjects, in one pass for all.
            if (b->startQueued_) startQueueDirty_ = true;
            behavioursDirty_ = true;
        }
        c->MarkDead();
    }
    go.MarkDead();
}

void App::RemoveDestroyedObjects() {
    // The dead objects are still allocated here: their components can be asked whether they
    // live before the scenes free them.
    if (startQueueDirty_) {
        for (Behaviour*& b : startQueue_)
            if (b && !b->IsAlive()) b = nullptr;
        startQueueDirty_ = false;
    }
    for (Scene* scene : {persistent_.get(), active_.get()}) {
        auto& v = scene->objects_;
        v.erase(std::remove_if(v.begin(), v.end(), [](const std::unique_ptr<GameObject>& o) {
                    return !o->IsAlive();
                }),
                v.end());
    }
    allObjectsDirty_ = true;
}

void App::DestroyTreeNow(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) go->destroyRequested_ = true;
    // OnDisable for everything that was enabled, then OnDestroy for everything that woke.
    for (GameObject* go : subtree) {
        bool wasActive = go->activeInHierarchy_ && !go->asleep_;
        go->activeInHierarchy_ = false;
        if (!wasActive) continue;
        for (auto& c : go->components_) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->enabledCalled_) {
                b->enabledCalled_ = false;
                routines_.StopAll(*b);
                b->OnDisable();
            }
        }
    }
    for (GameObject* go : subtree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
            if (b && b->awoken_ && b->IsAlive()) b->OnDestroy();
        }
    }
    root.transform().DetachFromParent();
    for (GameObject* go : subtree) TearDownObject(*go);
}

void App::DestroyComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            routines_.StopAll(*b);
            b->OnDisable();
        }
        if (b->awoken_) b->OnDestroy();
        routines_.StopAll(*b);
        CancelTimedCalls(*b, nullptr);
        if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b)
            behaviours_[b->slot_] = nullptr;
        if (b->startQueued_)
            std::replace(startQueue_.begin(), startQueue_.end(), b,
                         static_cast<Behaviour*>(nullptr));
        behavioursDirty_ = true;
    }
    c.MarkDead();
    auto& v = go.components_;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; }),
            v.end());
}

void App::CompactBehaviours() {
    size_t w = 0;
    for (size_t r = 0; r < behaviours_.size(); ++r) {
        Behaviour* b = behaviours_[r];
        if (!b) continue;
        b->slot_ = w;
        behaviours_[w++] = b;
    }
    behaviours_.resize(w);
    behavioursDirty_ = false;
}

void App::DestroyAllIn(Scene& scene) {
    std::vector<Ref<GameObject>> roots;
    for (auto& o : scene.objects_)
        if (!o->transform().parent()) roots.emplace_back(o.get());
    for (auto& r : roots)
        if (GameObject* go = r.get()) DestroyTreeNow(*go);
    RemoveDestroyedObjects();
}

void App::MoveSubtreeToScene(GameObject& root, Scene& target) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        Scene* from = go->scene_;
        if (!from || from == &target) continue;
        auto& v = from->objects_;
        auto it = std::find_if(v.begin(), v.end(),
                               [&](const std::unique_ptr<GameObject>& o) { return o.get() == go; });
        if (it == v.end()) continue;
        target.objects_.push_back(std::move(*it));
        v.erase(it);
        go->scene_ = &target;
    }
    allObjectsDirty_ = true;
}

void App::MoveToPersistent(GameObject& go) {
    GameObject* root = &go;
    if (go.transform().parent()) {
        log::Warning("DontDestroyOnLoad on '" + go.name() +
                     "', which is not a root object: its root is kept instead");
        root = &go.transform().root()->gameObject();
    }
    MoveSubtreeToScene(*root, *persistent_);
}

const std::vector<GameObject*>& App::AllObjects() {
    if (allObjectsDirty_) {
        allObjectsCache_.clear();
        for (auto& o : persistent_->objects_) allObjectsCache_.push_back(o.get());
        for (auto& o : active_->objects_) allObjectsCache_.push_back(o.get());
        allObjectsDirty_ = false;
    }
    return allObjectsCache_;
}

// ---------------------------------------------------------------- timed calls

void App::AddTimedCall(TimedCall call) {
    if (runningTimedCalls_) timedCallsAdded_.push_back(std::move(call));
    else timedCalls_.push_back(std::move(call));
}

void App::CancelTimedCalls(const Behaviour& host, const std::string* key) {
    for (auto* list : {&timedCalls_, &timedCallsAdded_})
        for (auto& c : *list)
            if (c.host == &host && (!key || c.key == *key)) c.cancelled = true;
}

bool App::HasTimedCalls(const Behaviour& host, const std::string* key) const {
    for (auto* list : {&timedCalls_, &timedCallsAdded_})
        for (auto& c : *list)
            if (!c.cancelled && c.host == &host && (!key || c.key == *key)) return true;
    return false;
}

void App::RunTimedCalls() {
    runningTimedCalls_ = true;
    for (size_t i = 0; i < timedCalls_.size(); ++i) {
        TimedCall& c = timedCalls_[i];
        if (c.cancelled || Time::frameCount <= c.scheduledFrame || Time::time < c.due) continue;
        if (c.interval > 0.f) c.due += c.interval;
        else c.cancelled = true;
        // Copy: the call may cancel itself or add others while it runs.
        auto fn = c.fn;
        fn();
    }
    runningTimedCalls_ = false;
    timedCalls_.erase(std::remove_if(timedCalls_.begin(), timedCalls_.end(),
                                     [](const TimedCall& c) { return c.cancelled; }),
                      timedCalls_.end());
    for (auto& c : timedCallsAdded_) timedCalls_.push_back(std::move(c));
    timedCallsAdded_.clear();
}

// ---------------------------------------------------------------- hooks

int App::AddHook(FramePhase phase, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(fn), false});
    return id;
}

void App::RemoveHook(int id) {
    for (auto& h : hooks_)
        if (h.id == id) h.removed = true;
}

void App::RunHooks(FramePhase phase) {
    for (size_t i = 0; i < hooks_.size(); ++i) {
        Hook& hook = hooks_[i];
        if (hook.phase != phase || hook.removed || !hook.fn) continue;
        hook.fn();
    }
}

// ---------------------------------------------------------------- scenes

int App::FindBuildIndex(std::string_view name) const {
    for (auto& s : buildList)
        if (s.name == name) return s.buildIndex;
    return -1;
}

void App::RequestSceneLoad(int buildIndex, std::shared_ptr<AsyncOperation> op) {
    auto it = std::find_if(buildList.begin(), buildList.end(),
                           [&](const SceneInfo& s) { return s.buildIndex == buildIndex; });
    if (it == buildList.end()) {
        log::Error("Scene " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    if (op) {
        op->buildIndex_ = buildIndex;
        pendingAsync_ = std::move(op);
        pendingSceneIndex_ = -1;
    } else {
        pendingSceneIndex_ = buildIndex;
    }
}

void App::LoadSceneNow(int buildIndex) {
    auto it = std::find_if(buildList.begin(), buildList.end(),
                           [&](const SceneInfo& s) { return s.buildIndex == buildIndex; });
    if (it == buildList.end()) {
        log::Error("Scene " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    SceneInfo info = *it;
    LoadSceneNow(info);
}

void App::LoadSceneNow(const SceneInfo& info) {
    DestroyAllIn(*active_);
    ProcessDestroys();
    // A scene starts on a fresh physics cadence: its first fixed step comes one whole step
    // after it loads, however the frames before it fell, so a scene plays the same way
    // whatever time the scenes before it took (the network waits of the start-up scenes).
    fixedAccumulator_ = 0;
    active_ = std::make_unique<Scene>(info.buildIndex, info.name);
    allObjectsDirty_ = true;
    buildTarget_ = active_.get();
    BeginBuild();
    if (info.build) info.build();
    buildTarget_ = nullptr;
    EndBuild();
    log::Info("Scene loaded: " + std::to_string(info.buildIndex) + " " + info.name);
    auto listeners = sceneLoaded_;
    for (auto& [id, fn] : listeners)
        if (fn) fn(*active_, LoadSceneMode::Single);
}

void App::ProcessSceneLoad() {
    if (pendingSceneIndex_ >= 0) {
        int index = pendingSceneIndex_;
        pendingSceneIndex_ = -1;
        LoadSceneNow(index);
        return;
    }
    if (!pendingAsync_) return;
    auto op = pendingAsync_;
    if (op->progress_ < 0.9f) op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
    if (op->progress_ >= 0.9f && op->allowSceneActivation) {
        pendingAsync_.reset();
        LoadSceneNow(op->buildIndex_);
        op->progress_ = 1.f;
        op->done_ = true;
        if (op->completed) op->completed(*op);
    }
}

int App::AddSceneLoaded(SceneManager::SceneLoadedFn fn) {
    int id = nextSceneLoadedId_++;
    sceneLoaded_.emplace_back(id, std::move(fn));
    return id;
}

void App::RemoveSceneLoaded(int id) {
    sceneLoaded_.erase(std::remove_if(sceneLoaded_.begin(), sceneLoaded_.end(),
                                      [&](auto& p) { return p.first == id; }),
                       sceneLoaded_.end());
}

// ---------------------------------------------------------------- frame

void App::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->enabledCalled_) b->OnApplicationPause(paused);
}

void App::SendApplicationQuit() {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->enabledCalled_) b->OnApplicationQuit();
}

void App::RunFixedSteps() {
    const double fixed = std::max(1e-4, static_cast<double>(Time::fixedDeltaTime));
    const float frameDelta = Time::deltaTime;
    fixedAccumulator_ += frameDelta;
    // A tiny tolerance keeps frames of exactly one step from losing it to rounding.
    while (fixedAccumulator_ >= fixed - 1e-7) {
        fixedAccumulator_ -= fixed;
        Time::inFixedTimeStep = true;
        Time::deltaTime = static_cast<float>(fixed);
        Time::fixedTime += fixed;
        RunStarts();
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->enabledCalled_) b->FixedUpdate();
        }
        RunHooks(FramePhase::AfterFixedStep);
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void App::StepManual(double delta, std::chrono::steady_clock::time_point replyDeadline) {
    auto* manual = dynamic_cast<ManualClock*>(clock_.get());
    if (!manual) {
        log::Error("StepManual needs a manual clock");
        return;
    }
    // The game may have slept (frame pacing) past the frame's length already.
    manual->AdvanceTo(lastFrameStart_ + delta);
    replyDeadline_ = replyDeadline;
    Frame();
    replyDeadline_ = {};
}

void App::Frame() {
    RunHooks(FramePhase::Input);
    net::PollAndAwait(replyDeadline_);
    RunHooks(FramePhase::Network);

    const double now = clock_->Now();
    const double realDelta = std::max(0.0, now - lastFrameStart_);
    lastFrameStart_ = now;
    const float unscaled =
        static_cast<float>(std::min(realDelta, static_cast<double>(Time::maximumDeltaTime)));
    const float scale = std::max(0.f, Time::timeScale);
    Time::unscaledDeltaTime = unscaled;
    Time::deltaTime = unscaled * scale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += unscaled;
    Time::realtimeSinceStartup = now - startTime_;
    ++Time::frameCount;

    RunStarts();
    RunFixedSteps();

    RunStarts();
    {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->enabledCalled_) b->Update();
        }
    }
    routines_.ResumeFrame();
    RunTimedCalls();
    RunHooks(FramePhase::Animators);
    RunHooks(FramePhase::Tweens);
    {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->enabledCalled_) b->LateUpdate();
        }
    }
    RunHooks(FramePhase::AfterLateUpdate);
    RunHooks(FramePhase::Render);
    routines_.ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    ProcessDestroys();
    ProcessSceneLoad();
}

}  // namespace engine
