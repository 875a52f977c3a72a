// The run camera's effects sampled over time: the shake's gain, the widening of the field of
// view and the Dutch roll.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/fx/CameraNoise.h"
#include "engine/fx/VirtualCamera.h"
#include "engine/headless/Harness.h"
#include "gameplay/SpaceshipCameraEffects.h"

namespace game {
namespace {

// The step divides the durations used below evenly: 0.05 s is 2 frames, 0.2 s is 8 and 0.5 s is
// 20, so the expected values can be listed frame by frame.
constexpr double kDelta = 0.025;

class CameraEffectsTest : public ::testing::Test {
protected:
    // Only the camera is handed to the effects component; the noise it drives sits on the same
    // object as that camera. The single step at the end lets the component start, which puts the
    // gain at its resting value of 1 before a test begins.
    void SetUp() override {
        h.BuildScene([&] {
            engine::GameObject& cam = engine::GameObject::Create("RunCamera");
            camera = &cam.AddComponent<engine::VirtualCamera>();
            camera->lens.fieldOfView = 60.f;
            noise = &cam.AddComponent<engine::CameraNoise>();
            fx = &engine::GameObject::Create("Effects").AddComponent<SpaceshipCameraEffects>();
            fx->virtualCamera.reset(camera);
            // Rolls need this flag; with it off, StartCameraRollEffect leaves the camera level.
            fx->isCameraShaking = true;
        });
        h.Step(1, kDelta);
    }
    engine::testing::Harness h;
    engine::VirtualCamera* camera = nullptr;
    engine::CameraNoise* noise = nullptr;
    SpaceshipCameraEffects* fx = nullptr;
};

TEST_F(CameraEffectsTest, RestingGainIsSetAtStart) {
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 1.f);
}

TEST_F(CameraEffectsTest, ShakeDecaysLinearlyToTheRestingGain) {
    fx->ShakeCamera(5.f, 0.2f);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 5.f);
    // From 5 down to 1 in 8 frames is 0.5 a frame. The ninth value checks that the gain stops at 1
    // and does not fall further.
    const float expected[] = {4.5f, 4.f, 3.5f, 3.f, 2.5f, 2.f, 1.5f, 1.f, 1.f};
    for (float gain : expected) {
        h.Step(1, kDelta);
        EXPECT_NEAR(noise->amplitudeGain, gain, 1e-4f);
    }
}

// A zero or negative duration still shows the full intensity until the next frame, and the three
// extra steps check that the gain then stays at rest.
TEST_F(CameraEffectsTest, ShakeOfZeroLengthIsUndoneOnTheNextFrame) {
    for (float time : {0.f, -1.f}) {
        fx->ShakeCamera(5.f, time);
        EXPECT_FLOAT_EQ(noise->amplitudeGain, 5.f);
        h.Step(1, kDelta);
        EXPECT_FLOAT_EQ(noise->amplitudeGain, 1.f) << "time " << time;
        h.Step(3, kDelta);
        EXPECT_FLOAT_EQ(noise->amplitudeGain, 1.f);
    }
}

TEST_F(CameraEffectsTest, SecondShakeRestartsFromItsIntensity) {
    fx->ShakeCamera(5.f, 0.2f);
    h.Step(4, kDelta);
    // The first shake has also come down to 3 by now, 5 - 4 * 0.5. The new one loses 2 over 8
    // frames, 0.25 each, so four frames later it stands at 2; the old slope would already have
    // reached 1.
    fx->ShakeCamera(3.f, 0.2f);
    h.Step(4, kDelta);
    EXPECT_NEAR(noise->amplitudeGain, 2.f, 1e-4f);
}

TEST_F(CameraEffectsTest, WideningReachesItsTargetAndEasesBackShortOfTheStart) {
    fx->IncreaseFOV(70.f, 0.5f);
    // The routine takes its first step at once, so 0.5 s out ends in the 19th frame.
    h.Step(19, kDelta);
    EXPECT_NEAR(camera->lens.fieldOfView, 70.f, 1e-3f);
    h.Step(21, kDelta);  // 0.5 s back
    // A few spare frames make sure the return has ended, so the bounds below judge the final
    // value: above the starting 60, but by less than 2 degrees.
    h.Step(5, kDelta);
    EXPECT_GT(camera->lens.fieldOfView, 60.f);
    EXPECT_LT(camera->lens.fieldOfView, 62.f);
}

// Negative input tilts to the positive side first. The roll takes four phases, 0 to 2, 2 to 0, 0
// to -2 and -2 to 0, at 1 degree a frame; the call makes the first of the eight steps, and the
// last two expected zeros check that the camera stays level.
TEST_F(CameraEffectsTest, DutchRollTiltsPlusTwoThenMinusTwoThenLevels) {
    fx->StartCameraRollEffect(-1.f);
    // The routine takes its first step at once; each phase of 0.05 s is two frames of 0.025 s.
    EXPECT_NEAR(camera->lens.dutch, 1.f, 1e-4f);
    const float expected[] = {2.f, 1.f, 0.f, -1.f, -2.f, -1.f, 0.f, 0.f, 0.f};
    for (float dutch : expected) {
        h.Step(1, kDelta);
        EXPECT_NEAR(camera->lens.dutch, dutch, 1e-4f);
    }
}

TEST_F(CameraEffectsTest, SmallInputOrShakingOffStartsNoRoll) {
    fx->StartCameraRollEffect(0.29f);
    h.Step(2, kDelta);
    EXPECT_FLOAT_EQ(camera->lens.dutch, 0.f);
    // Full input follows with the flag off, so here only the flag can hold the roll back.
    fx->isCameraShaking = false;
    fx->StartCameraRollEffect(1.f);
    h.Step(2, kDelta);
    EXPECT_FLOAT_EQ(camera->lens.dutch, 0.f);
}

}  // namespace
}  // namespace game
