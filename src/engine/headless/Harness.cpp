/*
 * Builds a fresh engine instance around a hand-driven clock and steps it frame by frame.
 * Construction resets the process-wide state a test could inherit, such as listeners and the
 * random generator, and destruction clears the listeners again. The stepping methods all come down
 * to StepManual and differ in how they pick the frame length and when they stop.
 */
#include "engine/headless/Harness.h"

#include "engine/core/Time.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/EventBroadcaster.h"
#include "engine/util/Random.h"

namespace engine::testing {

Harness::Harness(HarnessOptions options) : options_(options) {
    log_ = std::make_unique<log::CaptureSink>();
    if (options_.quietLog) log::SetConsoleEnabled(false);
    auto clock = std::make_unique<ManualClock>();
    // The App takes ownership of the clock below, so this plain pointer is kept first and stays
    // valid only as long as `app_`.
    clock_ = clock.get();
    // Listener lists live for the process; every test starts without the last one's.
    EventBroadcaster::Cleanup();
    app_ = std::make_unique<App>(std::move(clock));
    if (options_.memoryStore) PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    // Seeded last, so that random draws made during the setup above cannot shift a test's
    // sequence.
    Random::InitState(options_.seed);
}

Harness::~Harness() {
    // The App goes first, while the log capture still exists to receive what its teardown writes.
    app_.reset();
    EventBroadcaster::Cleanup();
    log_.reset();
    if (options_.quietLog) log::SetConsoleEnabled(true);
}

void Harness::SetScenes(std::vector<SceneInfo> scenes) { app_->buildList = std::move(scenes); }

void Harness::LoadScene(int buildIndex) { app_->LoadSceneNow(buildIndex); }

void Harness::BuildScene(std::function<void()> build, std::string name, int buildIndex) {
    app_->LoadSceneNow(SceneInfo{buildIndex, std::move(name), std::move(build)});
}

void Harness::Step(int frames) { Step(frames, options_.frameDelta); }

void Harness::Step(int frames, double delta) {
    for (int i = 0; i < frames; ++i) app_->StepManual(delta);
}

void Harness::StepFixed(int steps) { Step(steps, static_cast<double>(Time::fixedDeltaTime)); }

void Harness::RunFor(double seconds) {
    // The small slack keeps rounding from adding a frame: 0.05 s at 1/60 takes three. Only whole
    // frames run, so 0.02 s takes two.
    const double end = clock_->Now() + seconds - 1e-9;
    while (clock_->Now() < end) app_->StepManual(options_.frameDelta);
}

bool Harness::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        app_->StepManual(options_.frameDelta);
    }
    // Checked once more, because the last frame may have fulfilled it; with `maxFrames` 0 this is
    // the only check.
    return condition();
}

void Harness::Seed(uint32_t seed) { Random::InitState(seed); }

}  // namespace engine::testing
