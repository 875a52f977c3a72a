/*
 * Checks the Camera's projection between world and pixels, its matrices and the lookup behind
 * Camera::main. The fixture fixes the screen at 1080 x 1920 and the field of view at 90 degrees,
 * so expected pixels can be worked out by hand. Tests pose the camera and query it directly,
 * without stepping a frame, so the results must follow the current transform and fields. The
 * screen size is static state shared between tests, which is why it is set before and after each
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/App.h"
#include "engine/fx/Camera.h"
#include "engine/headless/Harness.h"
#include "engine/input/Screen.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1080, 1920);
        h.BuildScene([this] {
            auto& go = GameObject::Create("Main Camera");
            go.SetTag("MainCamera");
            cam = &go.AddComponent<Camera>();
            cam->fieldOfView = 90.f;  // focal length 1: easy numbers
        });
    }
    void TearDown() override { Screen::Set(1080, 1920); }

    engine::testing::Harness h;
    Camera* cam = nullptr;
};

// Rejects NaN and both infinities, which a division by zero depth or an overflow would produce.
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct ProjectCase {
    const char* name;
    glm::vec3 cameraPosition;
    glm::vec3 cameraEuler;
    glm::vec3 world;
    glm::vec3 expected;  // NaN components: only checked to be finite
};

class WorldToScreenTest : public CameraTest, public ::testing::WithParamInterface<ProjectCase> {};

TEST_P(WorldToScreenTest, ProjectsToPixels) {
    const ProjectCase& c = GetParam();
    cam->transform().SetPosition(c.cameraPosition);
    cam->transform().SetEulerAngles(c.cameraEuler);
    const glm::vec3 p = cam->WorldToScreenPoint(c.world);
    // Asserted first, because a point that is not finite makes the pixel comparisons below
    // meaningless, and components expected as NaN get no other check.
    ASSERT_TRUE(Finite(p)) << p.x << " " << p.y << " " << p.z;
    for (int i = 0; i < 3; ++i)
        if (!std::isnan(c.expected[i])) {
            EXPECT_NEAR(p[i], c.expected[i], 1e-2f) << "axis " << i;
        }
}

// Screen 1080 x 1920, aspect 0.5625, 90 degree vertical field of view: a point at depth z and
// height y lands at 960 + 960 y / z; at x it lands at 540 + 960 x / z.
const float kNaN = std::nanf("");
// CameraMoved: the point is 20 ahead and 4 below, so y = 960 - 960 * 4 / 20 = 768. CameraTurned:
// world -z is now to the right, so x = 540 + 960 * 1 / 10 = 636. BehindMirrors: -1 / -10 is
// positive, hence 636 again. HugeOffset is close to the largest float, so scaling it to pixels
// would overflow unless the result is kept in range.
INSTANTIATE_TEST_SUITE_P(
    Points, WorldToScreenTest,
    ::testing::Values(
        ProjectCase{"Centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {540, 960, 10}},
        ProjectCase{"RightAndUp", {0, 0, 0}, {0, 0, 0}, {1, 2, 10}, {636, 1152, 10}},
        ProjectCase{"CameraMoved", {5, 0, -10}, {0, 0, 0}, {5, -4, 10}, {540, 768, 20}},
        // Turned 90 degrees to the right, the camera looks along world +x.
        ProjectCase{"CameraTurned", {0, 0, 0}, {0, 90, 0}, {10, 0, -1}, {636, 960, 10}},
        // Behind the camera, to the left: mirrored to the right of the centre, negative depth.
        ProjectCase{"BehindMirrors", {0, 0, 0}, {0, 0, 0}, {-1, 0, -10}, {636, 960, -10}},
        ProjectCase{"BehindBelow", {0, 0, 0}, {0, 0, 0}, {0, -2, -10}, {540, 1152, -10}},
        // Exactly beside the camera: finite, depth 0.
        ProjectCase{"DepthZeroOnAxis", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {540, 960, 0}},
        ProjectCase{"DepthZeroOffAxis", {0, 0, 0}, {0, 0, 0}, {3, -1, 0}, {kNaN, kNaN, 0}},
        ProjectCase{"DepthTinyNegative", {0, 0, 0}, {0, 0, 0}, {1, 1, -1e-9f}, {kNaN, kNaN, kNaN}},
        ProjectCase{"HugeOffset", {0, 0, 0}, {0, 0, 0}, {3e38f, 0, 0}, {kNaN, 960, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, DepthZeroGoesToTheSideOfTheOffset) {
    // The divisor keeps a positive sign at 0, so a point right of the camera is far right.
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 1e6f);
    // Together with the line above this pins the sign: swapping the divisor's sign at zero depth
    // would send both points to the wrong side of the screen.
    EXPECT_LT(cam->WorldToScreenPoint({-1, 0, 0}).x, -1e6f);
}

// The z of a screen point is its depth in world units, and ScreenToWorldPoint needs it to find the
// point along the pixel's ray. Position, all three angles and a different field of view are set so
// that an error in one of them cannot cancel out.
TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    cam->transform().SetPosition({3, 4, -20});
    cam->transform().SetEulerAngles({10, 30, 5});
    cam->fieldOfView = 60.f;
    for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(10, -3, 40), glm::vec3(-7, 8, 2)}) {
        const glm::vec3 screen = cam->WorldToScreenPoint(world);
        // The round trip is tested for points in front of the camera; at zero depth the division
        // loses the original offset.
        ASSERT_GT(screen.z, 0.f);
        const glm::vec3 back = cam->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, world), 0.f, 1e-3f);
    }
}

TEST_F(CameraTest, MatricesAgreeWithWorldToScreenPoint) {
    cam->transform().SetPosition({1, 2, -5});
    cam->transform().SetEulerAngles({-15, 20, 0});
    cam->fieldOfView = 60.f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 500.f;
    const glm::mat4 vp = cam->ProjectionMatrix(Camera::aspect()) * cam->ViewMatrix();
    for (const glm::vec3 world : {glm::vec3(0, 0, 10), glm::vec3(4, -2, 30), glm::vec3(-3, 5, 8)}) {
        const glm::vec4 clip = vp * glm::vec4(world, 1.f);
        ASSERT_GT(clip.w, 0.f);
        // The perspective divide gives coordinates from -1 to 1, which the checks below map to
        // pixels: 0 becomes (0 + 1) * 0.5 * 1080 = 540, the middle of the width.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec3 expected = cam->WorldToScreenPoint(world);
        EXPECT_NEAR((ndc.x + 1.f) * 0.5f * Screen::width, expected.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1.f) * 0.5f * Screen::height, expected.y, 0.05f);
        EXPECT_NEAR(clip.w, expected.z, 1e-3f) << "eye depth equals the screen point's depth";
    }
}

// The untagged camera is created first, so the tag and not the creation order must decide. The
// last check expects null, so the camera from SetUp's scene must no longer count once a new scene
// is built.
TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    h.BuildScene([&] {
        first = &GameObject::Create("Overlay Camera").AddComponent<Camera>();
        auto& go = GameObject::Create("Main Camera");
        go.SetTag("MainCamera");
        tagged = &go.AddComponent<Camera>();
    });
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // Here the whole object is deactivated, while the tagged camera had just its component
    // disabled. Both must take a camera out of the lookup at once, with no frame in between.
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
