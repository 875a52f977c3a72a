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
/// Growth a scene's memory is given room for after its first frame: as much again. A run of
/// the gameplay scene grows its object pools by about a quarter, a run that opens with the
/// tutorial by more (the pick-ups and obstacles start later); the room costs well under a
/// megabyte.
constexpr double kSceneHeadroom = 1.0;
}  // namespace

App::App(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    if (g_current) log::Error("A second App was created; the first one stops being current");
    g_current = this;
    Time::Reset();
    startTime_ = lastFrameStart_ = clock_->Now();
}

App::~App() {
    // Objects first (their OnDisable/OnDestroy may still use services), then the services.
    destroys_.DestroyAllIn(objects_.activeScene());
    destroys_.DestroyAllIn(objects_.persistentScene());
    destroys_.Process();
    routines_.Clear();
    timedCalls_.Clear();
    services_.Clear();
    hooks_.Clear();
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

bool App::Exists() {
    return g_current != nullptr;
}

void App::LoadSceneNow(int buildIndex) {
    if (scenes_.LoadNow(buildIndex)) SceneLoaded();
}

void App::LoadSceneNow(const SceneInfo& info) {
    scenes_.LoadNow(info);
    SceneLoaded();
}

template <class Call>
void App::ForEachRunning(uint8_t frameCall, Call call) {
    // Behaviours added meanwhile wait for the next pass; the list may grow while it is walked.
    // Only the behaviours that override the call are visited: the others' calls do nothing.
    const std::vector<ObjectRegistry::FrameCaller>& list = objects_.frameCallers();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        const ObjectRegistry::FrameCaller caller = list[i];
        if (!(caller.calls & frameCall)) continue;
        Behaviour* b = caller.behaviour;
        if (b->started_ && b->enabledCalled_) call(*b);
    }
}

void App::SendApplicationPause(bool paused) {
    const std::vector<Behaviour*>& list = objects_.behaviours();
    for (size_t i = 0; i < list.size(); ++i)
        if (Behaviour* b = list[i]; b && b->enabledCalled_) b->OnApplicationPause(paused);
}

void App::SendApplicationQuit() {
    const std::vector<Behaviour*>& list = objects_.behaviours();
    for (size_t i = 0; i < list.size(); ++i)
        if (Behaviour* b = list[i]; b && b->enabledCalled_) b->OnApplicationQuit();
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
        starts_.Run();
        ForEachRunning(Behaviour::kFixedUpdateCall, [](Behaviour& b) { b.FixedUpdate(); });
        hooks_.Run(FramePhase::AfterFixedStep);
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
    hooks_.Run(FramePhase::Input);
    net::PollAndAwait(replyDeadline_);
    hooks_.Run(FramePhase::Network);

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

    starts_.Run();
    RunFixedSteps();

    starts_.Run();
    ForEachRunning(Behaviour::kUpdateCall, [](Behaviour& b) { b.Update(); });
    routines_.ResumeFrame();
    timedCalls_.Run();
    hooks_.Run(FramePhase::Animators);
    hooks_.Run(FramePhase::Tweens);
    ForEachRunning(Behaviour::kLateUpdateCall, [](Behaviour& b) { b.LateUpdate(); });
    hooks_.Run(FramePhase::AfterLateUpdate);
    hooks_.Run(FramePhase::Render);
    routines_.ResumeEndOfFrame();
    hooks_.Run(FramePhase::EndOfFrame);
    destroys_.Process();
    if (headroomDue_) {
        // The scene's first frame has run the Starts of everything it built, which make the
        // objects it plays with. The copies it makes later (pools running dry, layers switched
        // on later) then find their memory ready instead of asking the heap mid-play.
        headroomDue_ = false;
        objects_.ReserveHeadroom(kSceneHeadroom);
        pool::ReserveHeadroom(kSceneHeadroom);
    }
    // A scene starts on a fresh physics cadence: its first fixed step comes one whole step
    // after it loads, however the frames before it fell, so a scene plays the same way
    // whatever time the scenes before it took (the network waits of the start-up scenes).
    if (scenes_.ProcessPending()) SceneLoaded();
}

}  // namespace engine
