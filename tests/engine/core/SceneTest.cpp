/*
 * Checks when scene loads take effect and in what order objects die and wake. Each test starts
 * from the same three-scene build list, asks SceneManager for a load, and steps the harness, since
 * a requested load is carried out only as frames run. Tracker components append their lifecycle
 * calls to one shared event list, so the order across objects and scenes can be compared as a
 * whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

// Global because the scene builders capture nothing and the trackers they create have no other way
// to reach a test. SetUp clears it, so events do not carry over.
std::vector<std::string> g_events;

struct Tracker : Behaviour {
    void Awake() override { g_events.push_back(name() + ".Awake"); }
    void Start() override { g_events.push_back(name() + ".Start"); }
    void OnDestroy() override { g_events.push_back(name() + ".OnDestroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        // Each entry is a build index, a name and a builder that creates the scene's objects.
        // LoadScene accepts either the index or the name.
        h.SetScenes({
            {0, "Splash", [] { GameObject::Create("Splash").AddComponent<Tracker>(); }},
            {1, "Loading",
             [] {
                 auto& keeper = GameObject::Create("Keeper");
                 keeper.AddComponent<Tracker>();
                 // Takes Keeper out of the scene being built, so the later load of Menu removes
                 // Loading but leaves Keeper.
                 DontDestroyOnLoad(keeper);
                 GameObject::Create("Loading").AddComponent<Tracker>();
             }},
            {2, "Menu", [] { GameObject::Create("Menu").AddComponent<Tracker>(); }},
        });
    }
    engine::testing::Harness h;
};

TEST_F(SceneTest, LoadHappensAtEndOfFrameOldSceneDiesBeforeNewOneWakes) {
    h.LoadScene(0);
    h.Step(1);
    // Drops the events from Splash coming up, so the list below starts with the load under test.
    g_events.clear();
    SceneManager::AddSceneLoaded(
        [](Scene& s, LoadSceneMode) { g_events.push_back("loaded " + s.name()); });
    SceneManager::LoadScene("Loading");
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0) << "a load waits for the end of the frame";
    h.Step(1);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    // No Start entry is expected yet: the new objects wake at the end of this frame, and the
    // loaded callback comes after their Awake calls.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Splash.OnDestroy", "Keeper.Awake",
                                                  "Loading.Awake", "loaded Loading"}));
    h.Step(1);
    SceneManager::LoadScene(2);
    h.Step(1);
    EXPECT_NE(Find("Keeper"), nullptr) << "DontDestroyOnLoad survives scene loads";
    EXPECT_EQ(Find("Loading"), nullptr);
    EXPECT_NE(Find("Menu"), nullptr);
}

TEST_F(SceneTest, AsyncLoadClimbsToPointNineAndHoldsUntilAllowed) {
    h.LoadScene(0);
    auto op = SceneManager::LoadSceneAsync(2);
    // Has to be set before the first step, while the operation cannot yet have activated the
    // scene.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 10; ++i) {
        h.Step(1);
        progress.push_back(op->progress());
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0) << "activated while held, frame " << i;
    }
    EXPECT_GT(progress.front(), 0.f);
    EXPECT_LT(progress.front(), 0.9f) << "progress must climb over several frames";
    // Held loads stop at 0.9; the remaining tenth comes with activation, so progress reads 1 only
    // once the operation is done.
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    bool completed = false;
    // Attached while the load is still held, because activation and the callback both happen in
    // the next step.
    op->completed = [&](AsyncOperation&) { completed = true; };
    op->allowSceneActivation = true;
    h.Step(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    h.LoadScene(0);
    // Covers both lookups, by index and by name. Neither may disturb the active scene.
    SceneManager::LoadScene(7);
    SceneManager::LoadScene("Nowhere");
    h.Step(1);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
    EXPECT_TRUE(h.log().Contains("not in the build list", log::Level::Error));
}

}  // namespace
