#include <gtest/gtest.h>

#include <algorithm>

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
    h.Step(1);
    EXPECT_EQ(trail->points().size(), 2u);
    // Standing still for longer than the trail's time empties all but the newest point...
    h.RunFor(0.5);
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
