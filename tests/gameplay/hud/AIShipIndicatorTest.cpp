// The rival indicator: hidden while the rival is in view, on the screen border pointing towards
// it otherwise, mirrored for a rival behind the camera, and finite at a view depth of 0.

#include "gameplay/hud/AIShipIndicator.h"
#include "gameplay/ships/NonPlayableSpaceship.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/fx/Camera.h"
#include "engine/headless/Harness.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// Checks where the off-screen arrow goes, first as plain arithmetic and then in a running scene.
// The first three tests hand projected points straight to the static Place, with no scene at all.
// The fixture tests build a camera, a canvas and an optional rival, move the rival in the world
// and read the arrow's RectTransform back. A moved rival needs one more Step before the arrow is
// read, because the arrow is refreshed by a frame and not by the move.
constexpr float kW = 1080.f;
constexpr float kH = 1920.f;
// With this padding the arrow's border runs from 50 to 1030 in x and from 50 to 1870 in y, which
// is 490 and 910 away from the centre (540, 960).
constexpr float kPad = 50.f;

TEST(AIShipIndicatorPlace, Table) {
    const struct {
        const char* name;
        // x and y are screen pixels with y growing upwards, and z is the view depth, negative for
        // a point behind the camera.
        glm::vec3 p;
        bool visible;
        glm::vec2 position;
        float angle;
    } cases[] = {
        {"OnScreen", {540.f, 960.f, 30.f}, false, {0.f, 0.f}, 0.f},
        {"OffScreenRight", {1500.f, 960.f, 30.f}, true, {kW - kPad, 960.f}, 0.f},
        {"OffScreenTop", {540.f, 2500.f, 30.f}, true, {540.f, kH - kPad}, 90.f},
        // Behind the camera and projected left of the centre: pointed at from the right side.
        {"BehindAndLeft", {200.f, 960.f, -30.f}, true, {kW - kPad, 960.f}, 0.f},
        {"BehindOnScreenRight", {800.f, 960.f, -30.f}, true, {kPad, 960.f}, 180.f},
        {"OffScreenLeft", {-400.f, 960.f, 30.f}, true, {kPad, 960.f}, 180.f},
    };
    for (const auto& c : cases) {
        const auto placement = AIShipIndicator::Place(c.p, kW, kH, kPad);
        EXPECT_EQ(placement.visible, c.visible) << c.name;
        // Position and angle mean something only for a shown arrow, so the zeros of the hidden row
        // are never compared.
        if (!c.visible) continue;
        EXPECT_NEAR(placement.position.x, c.position.x, 1e-3f) << c.name;
        EXPECT_NEAR(placement.position.y, c.position.y, 1e-3f) << c.name;
        // The depth of the projected point, 30 or -30 in the table, must not leak into the UI
        // position.
        EXPECT_FLOAT_EQ(placement.position.z, 0.f) << c.name;
        // Compared as a direction: -180 and 180 degrees are the same turn.
        const float rad = placement.angle * 3.14159265f / 180.f;
        const float want = c.angle * 3.14159265f / 180.f;
        // Cosine and sine are both needed: the cosine alone cannot tell 90 from -90 degrees, nor
        // the sine alone 0 from 180.
        EXPECT_NEAR(std::cos(rad), std::cos(want), 1e-4f) << c.name;
        EXPECT_NEAR(std::sin(rad), std::sin(want), 1e-4f) << c.name;
    }
}

TEST(AIShipIndicatorPlace, StaysOnThePaddedBorder) {
    // Every off-screen direction lands on the border of the rectangle shrunk by the padding.
    for (int deg = 0; deg < 360; deg += 15) {
        const float a = static_cast<float>(deg) * 3.14159265f / 180.f;
        // 5000 pixels is well past the half diagonal of the screen (about 1101), so all 24 points
        // are off screen, and the positive depth keeps the mirroring out of play.
        const glm::vec3 p{540.f + 5000.f * std::cos(a), 960.f + 5000.f * std::sin(a), 10.f};
        const auto placement = AIShipIndicator::Place(p, kW, kH, kPad);
        ASSERT_TRUE(placement.visible);
        const float dx = std::fabs(placement.position.x - kW / 2.f);
        const float dy = std::fabs(placement.position.y - kH / 2.f);
        EXPECT_LE(dx, kW / 2.f - kPad + 1e-2f) << deg;
        EXPECT_LE(dy, kH / 2.f - kPad + 1e-2f) << deg;
        // The two limits above would also accept a point inside the rectangle, so at least one
        // axis has to sit exactly on its edge. At 45 degrees, for example, the ray from the centre
        // meets the right edge at dx 490 and dy 490.
        EXPECT_TRUE(std::fabs(dx - (kW / 2.f - kPad)) < 1e-2f ||
                    std::fabs(dy - (kH / 2.f - kPad)) < 1e-2f)
            << deg;
    }
}

// 3.4e38 is just under the largest float, so squaring or doubling such a coordinate gives
// infinity, and dividing two infinities gives NaN.
TEST(AIShipIndicatorPlace, HugeProjectionsStayFinite) {
    // A rival level with the camera projects to saturated coordinates.
    const glm::vec3 cases[] = {
        {3.4e38f, 960.f, 0.f}, {-3.4e38f, -3.4e38f, 0.f}, {3.4e38f, 3.4e38f, -1e-6f}};
    for (const auto& p : cases) {
        const auto placement = AIShipIndicator::Place(p, kW, kH, kPad);
        ASSERT_TRUE(placement.visible);
        EXPECT_TRUE(std::isfinite(placement.position.x));
        EXPECT_TRUE(std::isfinite(placement.position.y));
        EXPECT_TRUE(std::isfinite(placement.angle));
    }
    // The direction survives the saturation: far to the left stays on the left edge.
    const auto left = AIShipIndicator::Place({-3.4e38f, 960.f, 1.f}, kW, kH, kPad);
    EXPECT_NEAR(left.position.x, kPad, 1e-3f);
}

class AIShipIndicatorTest : public ::testing::Test {
protected:
    // Call it once at the start of a test. The pointers below are null until then, and rival stays
    // null when withRival is false.
    void Build(bool withRival) {
        engine::Screen::Set(1080, 1920);
        h.BuildScene([&] {
            engine::GameObject& cam = engine::GameObject::Create("MainCamera");
            cam.SetTag("MainCamera");
            cam.AddComponent<engine::Camera>();
            if (withRival) {
                rival = &engine::GameObject::Create("Rival");
                rival->SetTag("AI");
                rival->AddComponent<NonPlayableSpaceship>();
                rival->transform().SetPosition({0.f, 0.f, 100.f});
            }
            engine::RectTransform& canvas = engine::RectTransform::Create("Overlay");
            canvas.gameObject().AddComponent<engine::Canvas>();
            engine::RectTransform& root = engine::RectTransform::Create("Indicator", canvas);
            indicator = &root.gameObject().AddComponent<AIShipIndicator>();
            arrow = &engine::RectTransform::Create("Arrow", root);
            // Starts switched off, so an active arrow later on can only have been turned on during
            // the frames.
            arrow->gameObject().SetActive(false);
            indicator->arrowRect = *arrow;
        });
        h.Step(2);
    }

    engine::testing::Harness h;
    engine::GameObject* rival = nullptr;
    AIShipIndicator* indicator = nullptr;
    engine::RectTransform* arrow = nullptr;
};

TEST_F(AIShipIndicatorTest, ArrowShowsOnlyWhileTheRivalIsOutOfView) {
    Build(true);
    EXPECT_FALSE(arrow->gameObject().activeSelf());

    // Five times as far to the side as ahead, about 79 degrees off the view axis and so beyond the
    // right edge.
    rival->transform().SetPosition({500.f, 0.f, 100.f});
    h.Step(1);
    ASSERT_TRUE(arrow->gameObject().activeSelf());
    EXPECT_NEAR(arrow->position().x, 1080.f - 50.f, 1e-2f);
    EXPECT_NEAR(arrow->transform().localEulerAngles().z, 0.f, 1e-2f);

    // Back at the starting point the arrow has to go away again, so being shown must not latch.
    rival->transform().SetPosition({0.f, 0.f, 100.f});
    h.Step(1);
    EXPECT_FALSE(arrow->gameObject().activeSelf());
}

TEST_F(AIShipIndicatorTest, ViewDepthZeroGivesAFinitePosition) {
    Build(true);
    // Beside the camera at depth 0, where a perspective projection would divide by zero.
    rival->transform().SetPosition({20.f, 0.f, 0.f});
    h.Step(1);
    ASSERT_TRUE(arrow->gameObject().activeSelf());
    const glm::vec3 p = arrow->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.x, 1080.f - 50.f, 1e-2f);
}

TEST_F(AIShipIndicatorTest, NoRivalMeansNoArrow) {
    Build(false);
    h.Step(3);
    EXPECT_FALSE(arrow->gameObject().activeSelf());
    EXPECT_FALSE(indicator->aiShip);
}

}  // namespace
}  // namespace game
