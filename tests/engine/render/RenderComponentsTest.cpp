/*
 * Drives headless scenes through a Harness and checks what render components leave behind: the
 * points a trail lays, the registry's lists of renderers, and the rectangles an immediate-mode
 * pass draws. Most tests build objects inside BuildScene, keep raw pointers to the components,
 * then step time or flip active and enabled flags. The registry and the gui are reached through
 * Current() once the test has made its Harness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/headless/Harness.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

TEST(TrailRendererTest, LaysPointsAsTheObjectMovesAndDropsThemWhenTheyExpire) {
    engine::testing::Harness h;
    GameObject* bullet = nullptr;
    TrailRenderer* trail = nullptr;
    h.BuildScene([&] {
        bullet = &GameObject::Create("Bullet", nullptr);
        trail = &bullet->AddComponent<TrailRenderer>();
        trail->time = 0.1f;
        trail->minVertexDistance = 0.5f;
    });
    h.Step(1);
    ASSERT_EQ(trail->points().size(), 1u);
    // Too little movement for another point.
    bullet->transform().SetPosition({0.2f, 0.f, 0.f});
    h.Step(1);
    EXPECT_EQ(trail->points().size(), 1u);
    bullet->transform().SetPosition({1.f, 0.f, 0.f});
    // From x = 0, where the first point lies, to x = 1 is a distance of 1, over the 0.5 minimum.
    // Both points must be alive together, so the steps have to stay short against the 0.1 s
    // lifetime.
    h.Step(1);
    EXPECT_EQ(trail->points().size(), 2u);
    // Standing still for longer than the trail's time empties all but the newest point...
    h.RunFor(0.5);
    // While the trail still emits, one point may remain at the object, so both 0 and 1 are
    // accepted.
    EXPECT_LE(trail->points().size(), 1u);
    // ... and a stopped emitter lets even that fade out.
    trail->emitting = false;
    h.RunFor(0.5);
    EXPECT_TRUE(trail->points().empty());
}

TEST(TrailRendererTest, WidthAndColourRunFromTheHeadToTheTail) {
    TrailRenderer t;
    t.startWidth = 0.4f;
    t.endWidth = 0.f;
    t.startColor = Color(1, 1, 1, 1);
    t.endColor = Color(1, 0, 0, 0);
    EXPECT_FLOAT_EQ(t.WidthAt(0.f), 0.4f);
    EXPECT_FLOAT_EQ(t.WidthAt(0.5f), 0.2f);
    // Past the tail the end width holds; carrying the line on to 2 would give 0.4 - 0.8 = -0.4, a
    // negative width.
    EXPECT_FLOAT_EQ(t.WidthAt(2.f), 0.f);
    EXPECT_EQ(t.ColorAt(1.f), Color(1, 0, 0, 0));
}

TEST(RenderRegistryTest, ListsOnlyEnabledRenderersOnActiveObjects) {
    engine::testing::Harness h;
    GameObject* a = nullptr;
    MeshRenderer* ra = nullptr;
    MeshRenderer* rb = nullptr;
    h.BuildScene([&] {
        a = &GameObject::Create("A", nullptr);
        ra = &a->AddComponent<MeshRenderer>();
        rb = &GameObject::Create("B", nullptr).AddComponent<MeshRenderer>();
    });
    auto listed = [&](MeshRenderer* r) {
        const auto& l = RenderRegistry::Current().meshRenderers();
        return std::find(l.begin(), l.end(), r) != l.end();
    };
    EXPECT_TRUE(listed(ra));
    EXPECT_TRUE(listed(rb));
    a->SetActive(false);
    rb->SetEnabled(false);
    EXPECT_FALSE(listed(ra));
    EXPECT_FALSE(listed(rb));
    a->SetActive(true);
    EXPECT_TRUE(listed(ra));
}

TEST(ImmediateGuiTest, PassesDrawWithTheTintSetBeforeEachRectangle) {
    engine::testing::Harness h;
    auto& gui = ImmediateGui::Current();
    const int id = gui.AddPass([&] {
        gui.color = Color(0.f, 1.f, 0.f, 0.1f);
        gui.DrawTexture(Rect(10, 0, 100, 500));
        gui.color = Color::white;
        gui.DrawTexture(Rect(0, 0, 5, 5));
    });
    const auto& first = gui.Run();
    ASSERT_EQ(first.size(), 2u);
    // A rectangle keeps the tint that was set when it was drawn; the later switch to white must
    // not reach back to it.
    EXPECT_EQ(first[0].color, Color(0.f, 1.f, 0.f, 0.1f));
    EXPECT_EQ(first[0].rect, Rect(10, 0, 100, 500));
    EXPECT_EQ(first[1].color, Color::white);
    // Each run starts afresh, from opaque white.
    gui.color = Color::red;
    EXPECT_EQ(gui.Run().size(), 2u);
    gui.RemovePass(id);
    EXPECT_TRUE(gui.Run().empty());
    EXPECT_EQ(gui.color, Color::white);
}

}  // namespace

// Removal moves the last renderer into the freed place: whatever order renderers leave in, the
// list holds each remaining one exactly once, and one that comes back is listed again.
TEST(RenderRegistryTest, RemovingInAnyOrderKeepsEveryOtherRendererListedOnce) {
    engine::testing::Harness h;
    std::vector<MeshRenderer*> renderers;
    std::vector<TrailRenderer*> trails;
    h.BuildScene([&] {
        for (int i = 0; i < 6; ++i) {
            GameObject& go = GameObject::Create("R" + std::to_string(i), nullptr);
            renderers.push_back(&go.AddComponent<MeshRenderer>());
            trails.push_back(&go.AddComponent<TrailRenderer>());
        }
    });
    // Counts instead of searching, so a renderer listed twice shows up as 2.
    auto count = [](const auto& list, const auto* r) {
        return std::count(list.begin(), list.end(), r);
    };
    const auto& meshes = RenderRegistry::Current().meshRenderers();
    const auto& listedTrails = RenderRegistry::Current().trailRenderers();
    // The middle, the last, the first, then a second time (no effect).
    for (int i : {2, 5, 0, 2}) {
        // By the rule above, 0 1 2 3 4 5 loses 2 and becomes 0 1 5 3 4, loses 5 and becomes 0 1 4
        // 3, then loses 0 and becomes 3 1 4. When 5 leaves it has already moved, so a place
        // remembered from the start would be wrong. Meshes leave by their own flag, trails through
        // their object.
        renderers[static_cast<size_t>(i)]->SetEnabled(false);
        trails[static_cast<size_t>(i)]->gameObject().SetActive(false);
    }
    ASSERT_EQ(meshes.size(), 3u);
    ASSERT_EQ(listedTrails.size(), 3u);
    for (int i : {1, 3, 4}) {
        EXPECT_EQ(count(meshes, renderers[static_cast<size_t>(i)]), 1) << i;
        EXPECT_EQ(count(listedTrails, trails[static_cast<size_t>(i)]), 1) << i;
    }
    // Object 2 is still inactive here, so the mesh comes back with SetActive, and the trail with
    // it. The last call repeats a state already set and must not add a second entry.
    renderers[2]->SetEnabled(true);
    renderers[2]->gameObject().SetActive(true);
    renderers[2]->SetEnabled(true);
    EXPECT_EQ(count(meshes, renderers[2]), 1);
    EXPECT_EQ(count(listedTrails, trails[2]), 1);
    ASSERT_EQ(meshes.size(), 4u);
    for (MeshRenderer* r : renderers) r->SetEnabled(false);
    EXPECT_TRUE(meshes.empty());
}
