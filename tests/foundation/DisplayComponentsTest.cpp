// The self-contained scene components: a spinner, a timed self-destruct and a free-look camera.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/headless/Harness.h"
#include "engine/input/InputState.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/AutoDestroy.h"
#include "foundation/LookCamera.h"
#include "foundation/Rotate.h"

namespace game {
namespace {

TEST(RotateTest, SpinsAHundredDegreesPerSecondOfScaledTimeWithoutWrapping) {
    engine::testing::Harness h;
    Rotate* rotate = nullptr;
    h.BuildScene([&] {
        auto& go = engine::GameObject::Create("Planet");
        go.transform().SetEulerAngles({10.f, 20.f, 0.f});
        rotate = &go.AddComponent<Rotate>();
    });
    h.Step(1, 0.02);  // Start stores the angles, then the first Update turns
    // One step of 0.02 s at 100 degrees per second adds 2 degrees to the starting 20. The x angle
    // must stay as the scene set it.
    EXPECT_NEAR(rotate->angle.x, 10.f, 1e-3f);
    EXPECT_NEAR(rotate->angle.y, 22.f, 1e-3f);
    h.Step(199, 0.02);
    EXPECT_NEAR(rotate->angle.y, 420.f, 1e-2f);  // 20 + 100 * 4 s, not wrapped to 60
    // The transform reports the same turn within one circle, 420 - 360 = 60, while the component's
    // own angle keeps growing.
    EXPECT_NEAR(rotate->transform().eulerAngles().y, 60.f, 1e-2f);

    // With scaled time stopped, ten more steps must add nothing.
    engine::Time::timeScale = 0.f;
    h.Step(10, 0.02);
    EXPECT_NEAR(rotate->angle.y, 420.f, 1e-2f);
}

TEST(AutoDestroyTest, RemovesItsObjectAfterTheSetTime) {
    engine::testing::Harness h;
    h.BuildScene([] {
        // The time is set right after the component is added and before any step, so it is in
        // place when the countdown begins.
        engine::GameObject::Create("Explosion").AddComponent<AutoDestroy>().destroyTime = 1.f;
    });
    // The two runs bracket the 1 s limit: the object still exists at 0.9 s and is gone at 1.1 s.
    h.RunFor(0.9);
    EXPECT_NE(engine::Find("Explosion"), nullptr);
    h.RunFor(0.2);
    EXPECT_EQ(engine::Find("Explosion"), nullptr);
}

TEST(LookCameraTest, RightButtonTurnsAndPitchStopsAtTheLimit) {
    engine::testing::Harness h;
    LookCamera* camera = nullptr;
    h.BuildScene(
        [&] { camera = &engine::GameObject::Create("Camera").AddComponent<LookCamera>(); });
    h.Step();
    auto& input = engine::InputState::Current();
    // Places the pointer before the button goes down, so the later movement is measured from (500,
    // 500) and this first jump does not turn the camera.
    input.MouseMove({500.f, 500.f});
    h.Step();
    input.MouseButtonDown(1);
    // A step with the button held and the pointer still, so that the next one sees nothing but the
    // intended 20 by 2000 pixels.
    h.Step();
    // Far upward: 2000 px = 200 axis units = 1000 degrees asked for.
    input.MouseMove({520.f, 2500.f});
    h.Step();
    // The 1000 degrees asked for are cut to the limit, and the stored value itself is clamped, not
    // just the transform. Otherwise the user would have to drag all the excess back before the
    // view moved again.
    EXPECT_EQ(camera->rotY, LookCamera::kMaxPitch);
    const glm::vec3 euler = camera->transform().localEulerAngles();
    EXPECT_NEAR(euler.x, 360.f - 89.5f, 1e-2f);  // looking down at -89.5 about x
    EXPECT_NEAR(euler.y, 10.f, 1e-2f);           // 20 px = 2 units = 10 degrees of yaw

    // Without the button the pointer moves nothing.
    input.MouseButtonUp(1);
    // The release gets its own step before the pointer moves, so the movement falls in a frame
    // without the button.
    h.Step();
    input.MouseMove({900.f, 100.f});
    h.Step();
    EXPECT_EQ(camera->rotY, LookCamera::kMaxPitch);
    EXPECT_NEAR(camera->transform().localEulerAngles().y, 10.f, 1e-2f);
}

TEST(LookCameraTest, HoldingUJumpsToTheOverview) {
    engine::testing::Harness h;
    LookCamera* camera = nullptr;
    h.BuildScene([&] {
        auto& go = engine::GameObject::Create("Camera");
        // A start away from zero on all axes shows that the jump sets the whole position and not
        // only the height.
        go.transform().SetLocalPosition({5.f, 5.f, 5.f});
        camera = &go.AddComponent<LookCamera>();
    });
    h.Step();
    engine::InputState::Current().KeyDown(engine::KeyCode::U);
    h.Step();
    EXPECT_EQ(camera->transform().localPosition(), glm::vec3(0.f, 3500.f, 0.f));
}

TEST(LookCameraTest, StartStopsTheBodyFromSpinning) {
    engine::testing::Harness h;
    engine::Rigidbody* body = nullptr;
    h.BuildScene([&] {
        auto& go = engine::GameObject::Create("Camera");
        body = &go.AddComponent<engine::Rigidbody>();
        // The spin is set while the scene is built, so it is already there when Start runs in the
        // first step and has to clear it.
        body->angularVelocity = {0.f, 30.f, 0.f};
        go.AddComponent<LookCamera>();
    });
    h.Step();
    EXPECT_EQ(body->angularVelocity, glm::vec3(0.f));
}

}  // namespace
}  // namespace game
