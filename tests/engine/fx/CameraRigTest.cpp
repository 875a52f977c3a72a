/*
 * Checks how a CameraBrain picks one enabled VirtualCamera and copies its resulting pose and lens
 * to the real Camera. The fixture builds a scene holding the Camera and the brain; tests add
 * virtual cameras through AddVirtual, change their settings, step the harness and then read the
 * Camera's transform. A change shows on the Camera once a frame has run, so an h.Step stands
 * between setting and checking. The smoothness test differs: it drives a CameraNoise by hand
 * through Advance and runs no frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/fx/Camera.h"
#include "engine/fx/CameraBrain.h"
#include "engine/fx/CameraNoise.h"
#include "engine/fx/VirtualCamera.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.BuildScene([this] {
            auto& go = GameObject::Create("Main Camera");
            go.SetTag("MainCamera");
            cam = &go.AddComponent<Camera>();
            brain = &go.AddComponent<CameraBrain>();
        });
    }

    // Priority is assigned after AddComponent, so the brain must read it when it chooses a camera,
    // not when the camera is enabled. Calls made one after another also fix the order of
    // activation, which settles ties between equal priorities.
    VirtualCamera& AddVirtual(const std::string& name, int priority, glm::vec3 at) {
        auto& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& vc = go.AddComponent<VirtualCamera>();
        vc.priority = priority;
        return vc;
    }

    engine::testing::Harness h;
    // Both pointers refer to the scene built last. A test that calls BuildScene again has to
    // assign them anew, or they would still point at the objects from SetUp.
    Camera* cam = nullptr;
    CameraBrain* brain = nullptr;
};

struct PriorityCase {
    // GoogleTest appends this to the test name, so it must be unique within its suite and hold no
    // spaces or punctuation.
    const char* name;
    std::vector<int> priorities;  // enabled in this order
    std::vector<int> disabled;    // indices disabled afterwards
    int expected;                 // index of the live camera, -1 for none
};

class BrainPriorityTest : public CameraRigTest,
                          public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(BrainPriorityTest, AppliesTheHighestPriority) {
    const PriorityCase& c = GetParam();
    std::vector<VirtualCamera*> vcs;
    // The cameras stand 10 units apart on x, index 2 at (20, 1, 0) for example, so the final
    // camera position reveals which one was applied.
    for (size_t i = 0; i < c.priorities.size(); ++i)
        vcs.push_back(&AddVirtual("VC" + std::to_string(i), c.priorities[i],
                                  glm::vec3(static_cast<float>(i) * 10.f, 1, 0)));
    for (int i : c.disabled) vcs[static_cast<size_t>(i)]->SetEnabled(false);
    // A position that no virtual camera uses: if it is still there after the frame, the brain
    // wrote nothing to the Camera.
    cam->transform().SetPosition({-99, -99, -99});
    h.Step(1);
    // With no candidate the brain must report null and leave the Camera where it was, rather than
    // move it to a default pose.
    if (c.expected < 0) {
        EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
        EXPECT_EQ(cam->transform().position(), glm::vec3(-99, -99, -99));
        return;
    }
    VirtualCamera* live = vcs[static_cast<size_t>(c.expected)];
    EXPECT_EQ(brain->ActiveVirtualCamera(), live);
    EXPECT_TRUE(live->IsLive());
    EXPECT_EQ(cam->transform().position(), live->transform().position());
}

// In the tie case {10, 10, 3}, indices 0 and 1 share the top priority and index 1 wins because it
// was enabled later. In DisabledIsSkipped the 10 drops out, so the 7 at index 2 beats the 5.
INSTANTIATE_TEST_SUITE_P(Choices, BrainPriorityTest,
                         ::testing::Values(PriorityCase{"Single", {10}, {}, 0},
                                           PriorityCase{"HighestWins", {5, 10, 7}, {}, 1},
                                           PriorityCase{"HangarView", {5, 10}, {}, 1},
                                           PriorityCase{"MenuView", {10, 5}, {}, 0},
                                           PriorityCase{
                                               "TieGoesToTheLastEnabled", {10, 10, 3}, {}, 1},
                                           PriorityCase{"DisabledIsSkipped", {5, 10, 7}, {1}, 2},
                                           PriorityCase{"NegativePriorities", {-3, -1}, {}, 1},
                                           PriorityCase{"NoneEnabled", {5}, {0}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The choice is made afresh from current priorities, without disabling or enabling either camera.
// blendTime keeps its default here, and the exact position after a single frame requires that
// default to be a cut.
TEST_F(CameraRigTest, PriorityChangesSwitchTheLiveCamera) {
    VirtualCamera& follow = AddVirtual("Follow", 10, {0, 5, -10});
    VirtualCamera& side = AddVirtual("Side", 5, {20, 2, 0});
    h.Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &follow);
    side.priority = 10;
    follow.priority = 5;
    h.Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &side);
    EXPECT_EQ(cam->transform().position(), glm::vec3(20, 2, 0));
}

TEST_F(CameraRigTest, ReEnablingMakesACameraTheLastActivated) {
    VirtualCamera& a = AddVirtual("A", 10, {1, 0, 0});
    AddVirtual("B", 10, {2, 0, 0});
    h.Step(1);
    // B was activated after A at the same priority, so B is live at first. Without this check the
    // final one could pass even if re-enabling had no effect.
    EXPECT_NE(brain->ActiveVirtualCamera(), &a);
    // Off and on again with no frame between: the new activation order must come from the enable
    // itself, not from the brain noticing a disabled camera during a frame.
    a.SetEnabled(false);
    a.SetEnabled(true);
    h.Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
}

TEST_F(CameraRigTest, AppliesLensAndDutch) {
    VirtualCamera& vc = AddVirtual("Run", 10, {0, 0, 0});
    vc.lens.fieldOfView = 70.f;
    vc.lens.dutch = 90.f;
    h.Step(1);
    EXPECT_EQ(cam->fieldOfView, 70.f);
    // Rolled 90 degrees about the view axis: the camera's up points to world -x.
    const glm::vec3 up = cam->transform().up();
    EXPECT_NEAR(up.x, -1.f, 1e-5f);
    // Dutch must be a pure roll: forward stays at +z while up swings from +y to -x.
    EXPECT_NEAR(glm::length(cam->transform().forward() - glm::vec3(0, 0, 1)), 0.f, 1e-5f);
}

// Moves its target one unit along world x in each LateUpdate, the latest ordinary moment at which
// game code could still move what a camera follows.
struct Mover : Behaviour {
    Transform* target = nullptr;
    void LateUpdate() override { target->Translate({1, 0, 0}, Space::World); }
};

TEST_F(CameraRigTest, FollowsWhatLateUpdateDidInTheSameFrame) {
    Transform* ship = nullptr;
    // Builds its own scene so that camera, ship and mover wake together, and so reassigns cam and
    // brain.
    h.BuildScene([&] {
        auto& go = GameObject::Create("Main Camera");
        cam = &go.AddComponent<Camera>();
        brain = &go.AddComponent<CameraBrain>();
        ship = &GameObject::Create("Ship").transform();
        ship->SetPosition({0, 0, 0});
        auto& vc = AddVirtual("Chase", 10, {0, 0, 0});
        vc.follow = ship;
        vc.followOffset = {0, 3, -8};
        vc.lookAt = ship;
        auto& mover = GameObject::Create("Mover").AddComponent<Mover>();
        mover.target = ship;
    });
    h.Step(3);
    EXPECT_EQ(ship->position(), glm::vec3(3, 0, 0));
    // Ship (3, 0, 0) plus offset (0, 3, -8). If the brain ran before Mover's LateUpdate, the
    // camera would trail by a frame and stand at x = 2.
    EXPECT_EQ(cam->transform().position(), glm::vec3(3, 3, -8));
    const glm::vec3 toShip = glm::normalize(ship->position() - cam->transform().position());
    EXPECT_NEAR(glm::length(cam->transform().forward() - toShip), 0.f, 1e-5f);
}

struct OffsetCase {
    const char* name;
    VirtualCamera::OffsetSpace space;
    glm::vec3 targetEuler;
    glm::vec3 expected;
};

class FollowOffsetTest : public CameraRigTest, public ::testing::WithParamInterface<OffsetCase> {};

// The target stands at (10, 0, 0) and the offset is always (0, 2, -5), so the cases differ in the
// target's rotation and the offset space alone.
TEST_P(FollowOffsetTest, PlacesTheOffsetInItsSpace) {
    const OffsetCase& c = GetParam();
    auto& target = GameObject::Create("Target").transform();
    target.SetPosition({10, 0, 0});
    target.SetEulerAngles(c.targetEuler);
    VirtualCamera& vc = AddVirtual("VC", 10, {0, 0, 0});
    vc.follow = &target;
    vc.followOffset = {0, 2, -5};
    vc.offsetSpace = c.space;
    h.Step(1);
    EXPECT_NEAR(glm::distance(cam->transform().position(), c.expected), 0.f, 1e-4f);
}

// Turned 90 degrees, the target's forward is world +x, so 5 back gives x = 10 - 5 = 5. Rolled 90
// degrees, its up is world -x, so 2 up gives x = 10 - 2 = 8 and y = 0. TargetYaw drops the roll
// and keeps the world result.
INSTANTIATE_TEST_SUITE_P(
    Spaces, FollowOffsetTest,
    ::testing::Values(
        OffsetCase{"World", VirtualCamera::OffsetSpace::World, {0, 90, 0}, {10, 2, -5}},
        OffsetCase{"TargetTurned", VirtualCamera::OffsetSpace::Target, {0, 90, 0}, {5, 2, 0}},
        OffsetCase{
            "TargetRolledKeepsRoll", VirtualCamera::OffsetSpace::Target, {0, 0, 90}, {8, 0, -5}},
        OffsetCase{
            "YawIgnoresRoll", VirtualCamera::OffsetSpace::TargetYaw, {0, 0, 90}, {10, 2, -5}},
        OffsetCase{"YawTurned", VirtualCamera::OffsetSpace::TargetYaw, {0, 90, 0}, {5, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRigTest, DampingEasesTowardsTheTargetAndZeroSnaps) {
    auto& target = GameObject::Create("Target").transform();
    VirtualCamera& vc = AddVirtual("VC", 10, {0, 0, 0});
    vc.follow = &target;
    vc.offsetSpace = VirtualCamera::OffsetSpace::World;
    vc.positionDamping = 0.5f;
    h.Step(1);
    EXPECT_EQ(cam->transform().position(), glm::vec3(0.f)) << "the first live frame snaps";
    target.SetPosition({10, 0, 0});
    h.Step(1);
    const float x = cam->transform().position().x;
    // With damping 0.5 one frame covers some of the 10 units but less than a tenth of them. The
    // test bounds the easing without fixing its formula.
    EXPECT_GT(x, 0.f);
    EXPECT_LT(x, 1.f);
    // Zero damping has to mean no lag at all, so the remaining distance is covered in one frame,
    // exactly.
    vc.positionDamping = 0.f;
    h.Step(1);
    EXPECT_EQ(cam->transform().position(), glm::vec3(10, 0, 0));
}

struct NoiseCase {
    const char* name;
    float amplitudeGain;
    bool jitters;
};

class CameraNoiseTest : public CameraRigTest, public ::testing::WithParamInterface<NoiseCase> {};

TEST_P(CameraNoiseTest, GainScalesTheJitter) {
    const NoiseCase& c = GetParam();
    VirtualCamera& vc = AddVirtual("VC", 10, {1, 2, 3});
    vc.transform().SetEulerAngles({5, 10, 0});
    auto& noise = vc.gameObject().AddComponent<CameraNoise>();
    noise.amplitudeGain = c.amplitudeGain;
    noise.positionAmplitude = {0.5f, 0.5f, 0.5f};
    noise.rotationAmplitude = {2.f, 2.f, 1.f};
    // The rest pose is read before the first frame, so later positions are compared with the pose
    // set here and not with one already shaken.
    const glm::vec3 restPos = vc.transform().position();
    const glm::quat restRot = vc.transform().rotation();
    h.Step(1);
    glm::vec3 lastPos = cam->transform().position();
    glm::quat lastRot = cam->transform().rotation();
    int changes = 0;
    for (int i = 0; i < 60; ++i) {
        h.Step(1);
        const glm::vec3 pos = cam->transform().position();
        const glm::quat rot = cam->transform().rotation();
        if (pos != lastPos || rot != lastRot) ++changes;
        lastPos = pos;
        lastRot = rot;
        // Each axis may deviate by 0.5 times the gain, so the furthest corner is 0.5 * sqrt(3) *
        // gain away: about 0.87 at gain 1 and 4.33 at gain 5.
        EXPECT_LE(glm::distance(pos, restPos), 0.5f * std::sqrt(3.f) * c.amplitudeGain + 1e-5f);
    }
    if (c.jitters) {
        // Of 60 comparisons, more than 50 must differ; the margin allows for an occasional pair of
        // equal samples.
        EXPECT_GT(changes, 50) << "the camera shakes nearly every frame";
    } else {
        EXPECT_EQ(changes, 0) << "gain 0 leaves the camera still";
        EXPECT_EQ(lastPos, restPos);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(lastRot, restRot)), 1.f, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Gains, CameraNoiseTest,
                         ::testing::Values(NoiseCase{"Zero", 0.f, false},
                                           NoiseCase{"Resting", 1.f, true},
                                           NoiseCase{"Impact", 5.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRigTest, NoiseVariesSmoothlyAndFollowsItsFrequencyGain) {
    auto& go = GameObject::Create("Noise");
    auto& noise = go.AddComponent<CameraNoise>();
    noise.positionAmplitude = {1, 1, 1};
    float biggestStep = 0.f;
    glm::vec3 last = noise.PositionOffset();
    for (int i = 0; i < 120; ++i) {
        // 120 steps of 1/60 s sample two seconds of noise. Amplitude 1 on each axis makes a jump
        // between neighbouring samples easy to tell from smooth drift.
        noise.Advance(1.f / 60.f);
        const glm::vec3 now = noise.PositionOffset();
        biggestStep = std::max(biggestStep, glm::distance(now, last));
        last = now;
    }
    EXPECT_LT(biggestStep, 0.2f) << "Perlin jitter has no jumps";
    noise.frequencyGain = 0.f;
    const double before = noise.noiseTime();
    noise.Advance(1.f);
    EXPECT_EQ(noise.noiseTime(), before) << "frequency gain 0 holds the shake still";
    noise.frequencyGain = 2.f;
    // Noise time advances by delta times frequency gain: 0.5 * 2 = 1.0.
    noise.Advance(0.5f);
    EXPECT_DOUBLE_EQ(noise.noiseTime(), before + 1.0);
}

TEST_F(CameraRigTest, BlendMovesGraduallyToTheNewCamera) {
    VirtualCamera& a = AddVirtual("A", 10, {0, 0, 0});
    VirtualCamera& b = AddVirtual("B", 5, {10, 0, 0});
    brain->blendTime = 0.5f;
    h.Step(1);
    EXPECT_EQ(cam->transform().position(), glm::vec3(0.f)) << "the first camera is a cut";
    b.priority = 20;
    // 15 frames of 1/60 s are about half of the 0.5 s blend. The wide range from 2 to 8 accepts
    // different easing curves but rejects a cut or a blend that has not begun.
    h.Step(15);
    EXPECT_TRUE(brain->IsBlending());
    const float x = cam->transform().position().x;
    EXPECT_GT(x, 2.f);
    EXPECT_LT(x, 8.f);
    // Brings the total to 31 frames, one more than the blend's 30, so rounding in the summed time
    // cannot leave it unfinished.
    h.Step(16);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(cam->transform().position(), glm::vec3(10, 0, 0));
    (void)a;
}

}  // namespace
