#pragma once
// Drives the engine headless for tests: a fresh App on a manual clock, an in-memory settings
// store, a seeded generator and a log capture. Frames advance virtual time only; nothing sleeps.
//
//   engine::testing::Harness h;
//   h.BuildScene([] { engine::GameObject::Create("Ship").AddComponent<Ship>(); });
//   h.Step(10);
//   ASSERT_TRUE(h.RunUntil([] { return done; }, 600));

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/util/Log.h"

namespace engine::testing {

struct HarnessOptions {
    /// Length of one frame of Step().
    double frameDelta = 1.0 / 60.0;
    uint32_t seed = 1;
    /// Keep the console quiet; the capture still sees every line.
    bool quietLog = true;
    /// Install a fresh in-memory settings store (false keeps whatever store is installed).
    bool memoryStore = true;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    App& app() { return *app_; }
    ManualClock& clock() { return *clock_; }
    log::CaptureSink& log() { return *log_; }

    void SetScenes(std::vector<SceneInfo> scenes);
    /// Loads a scene of the build list now (destroying the active one) without running a frame.
    void LoadScene(int buildIndex);
    /// Makes an ad-hoc scene of `build` the active scene, now.
    void BuildScene(std::function<void()> build, std::string name = "Test", int buildIndex = 100);

    /// Runs frames of the default length, or of `delta` seconds.
    void Step(int frames = 1);
    void Step(int frames, double delta);
    /// Runs frames of exactly one fixed step each.
    void StepFixed(int steps);
    /// Runs frames of the default length until `seconds` of frame clock have passed.
    void RunFor(double seconds);
    /// Runs frames until the condition holds (checked before each frame); false when `maxFrames`
    /// frames ran without it holding.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 10000);

    void Seed(uint32_t seed);

private:
    HarnessOptions options_;
    ManualClock* clock_ = nullptr;
    std::unique_ptr<App> app_;
    std::unique_ptr<log::CaptureSink> log_;
};

}  // namespace engine::testing
