/*
 * Pins down the order in which the engine calls a behaviour's hooks, and how destroys, activation,
 * clocks, prefabs and searches act around a frame. Recorder adds each hook to the shared list
 * g_calls; a test builds a scene, steps frames and compares what Take() returns. Take() also
 * empties the list, so each comparison covers only the calls since the one before. Starts and
 * destroys are carried out by stepped frames, whereas waking and activation show up without a
 * step.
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

// One list for all Recorders, so the order between different objects can be checked too. SetUp
// clears whatever an earlier test left.
std::vector<std::string> g_calls;

// Records every lifecycle call as "<object name>.<hook>".
class Recorder : public Behaviour {
public:
    // Optional actions that run inside a hook, after it has been recorded, so whatever they cause
    // is listed behind the hook itself. An empty std::function throws when called, which is why
    // each is tested first.
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate;
    void Awake() override {
        g_calls.push_back(name() + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        g_calls.push_back(name() + ".OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override {
        g_calls.push_back(name() + ".Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override { g_calls.push_back(name() + ".FixedUpdate"); }
    void Update() override {
        g_calls.push_back(name() + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_calls.push_back(name() + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(name() + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    std::vector<std::string> Take() {
        auto c = g_calls;
        g_calls.clear();
        return c;
    }
    // As a member, the Harness is built before SetUp runs, so the list is cleared once the app is
    // already up.
    engine::testing::Harness h;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, SceneWakesInCreationOrderThenStartsBeforeFirstUpdate) {
    bool loadedSeen = false;
    // Registered before the scene is built, because the event fires while BuildScene is still
    // running.
    SceneManager::AddSceneLoaded([&](Scene&, LoadSceneMode) {
        loadedSeen = true;
        g_calls.push_back("sceneLoaded");
    });
    h.BuildScene([] {
        GameObject::Create("A").AddComponent<Recorder>();
        GameObject::Create("B").AddComponent<Recorder>();
    });
    EXPECT_TRUE(loadedSeen);
    // Each object gets Awake and OnEnable before the next one wakes, and sceneLoaded follows the
    // last. No Start appears yet, as that needs a frame.
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "sceneLoaded"}));
    h.StepFixed(1);  // one frame with exactly one fixed step
    EXPECT_EQ(Take(), (Calls{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update",
                             "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    h.StepFixed(1);
    auto second = Take();
    EXPECT_EQ(std::count(second.begin(), second.end(), "A.Start"), 0) << "Start ran twice";
}

TEST_F(LifecycleTest, StartsQueuedDuringStartRunFirstInFirstOutInTheSamePass) {
    h.BuildScene([] {
        auto& a = GameObject::Create("A").AddComponent<Recorder>();
        // C wakes at once, inside A's Start, but its own Start queues behind B's. It still runs
        // before the first Update.
        a.onStart = [](Recorder&) {
            auto& c = GameObject::Create("C").AddComponent<Recorder>();
            (void)c;
        };
        GameObject::Create("B").AddComponent<Recorder>();
    });
    Take();
    h.Step(1, 0.001);  // no fixed step in this frame
    EXPECT_EQ(Take(), (Calls{"A.Start", "C.Awake", "C.OnEnable", "B.Start", "C.Start", "A.Update",
                             "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate",
                             "C.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameWithFieldsSetBeforeStart) {
    int seenValue = -1;
    struct Configurable : Behaviour {
        int value = 0;
        int* seen = nullptr;
        // Start reads through a pointer that is filled in only after AddComponent returns, so it
        // would hit null if it ran any earlier.
        void Start() override { *seen = value; }
    };
    h.BuildScene([&] {
        auto& a = GameObject::Create("A").AddComponent<Recorder>();
        a.onUpdate = [&](Recorder& self) {
            // The hook runs every frame; this guard adds the component in the first one only.
            if (Time::frameCount != 1) return;
            auto& c = self.gameObject().AddComponent<Configurable>();
            c.seen = &seenValue;
            c.value = 42;
        };
    });
    h.Step(1);
    EXPECT_EQ(seenValue, -1) << "Start ran in the frame the component was added";
    h.Step(1);
    EXPECT_EQ(seenValue, 42);
}

TEST_F(LifecycleTest, DestroyBeforeStartSuppressesStartAndRunsDisableThenDestroy) {
    Recorder* r = nullptr;
    h.BuildScene([&] { r = &GameObject::Create("A").AddComponent<Recorder>(); });
    Take();
    // This destroys the component alone, not its object.
    Destroy(*r);
    EXPECT_TRUE(r->IsAlive()) << "Destroy must wait for the end of the frame";
    Ref<Recorder> ref(r);
    h.Step(1);
    // A whole frame passed without Start or Update, because the destroy was requested before the
    // behaviour had started. OnDisable is still due, since it was enabled when the scene woke.
    EXPECT_EQ(Take(), (Calls{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.IsDestroyed());
}

TEST_F(LifecycleTest, RefsReadEmptyAfterObjectDestroyAtEndOfFrame) {
    GameObject* go = nullptr;
    h.BuildScene([&] {
        go = &GameObject::Create("Root");
        GameObject::Create("Child", &go->transform()).AddComponent<Recorder>();
    });
    Ref<GameObject> rootRef(go);
    Ref<Recorder> childRef(go->transform().GetChild(0)->gameObject().GetComponent<Recorder>());
    // Gets Start out of the way, so that the list checked below holds only the frame of the
    // destroy.
    h.Step(1);
    Take();
    // Only the root is named; the child's Ref shows that the destroy reaches down the hierarchy.
    Destroy(*go);
    EXPECT_TRUE(rootRef);
    h.Step(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef) << "children die with their parent";
    EXPECT_EQ(Take(), (Calls{"Child.FixedUpdate", "Child.Update", "Child.LateUpdate",
                             "Child.OnDisable", "Child.OnDestroy"}))
        << "a destroyed object still gets this frame's calls, then OnDisable and OnDestroy";
}

TEST_F(LifecycleTest, DelayedDestroyFollowsScaledTime) {
    GameObject* go = nullptr;
    h.BuildScene([&] { go = &GameObject::Create("A"); });
    Ref<GameObject> ref(go);
    Destroy(*go, 0.5f);
    Time::timeScale = 0.f;
    // Four times the delay passes on the clock while scaled time stands still.
    h.RunFor(2.0);
    EXPECT_TRUE(ref) << "a delayed destroy must not run while time is stopped";
    Time::timeScale = 1.f;
    // Scaled time reaches 0.45 here and 0.55 after the next run, so the 0.5 second mark falls
    // clearly between the two checks.
    h.RunFor(0.45);
    EXPECT_TRUE(ref);
    h.RunFor(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ActivationTogglesEnableDisableAndAwakesOnce) {
    GameObject* child = nullptr;
    GameObject* root = nullptr;
    h.BuildScene([&] {
        root = &GameObject::Create("Root");
        child = &GameObject::Create("Child", &root->transform());
        // Switched off before the component is added, so the Recorder finds its object inactive
        // and its Awake is put off.
        child->SetActive(false);
        child->AddComponent<Recorder>();
    });
    EXPECT_EQ(Take(), Calls{}) << "an inactive object must not wake";
    child->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"Child.Awake", "Child.OnEnable"}));
    // The child's own flag stays true and only the parent blocks it, so switching the root back on
    // is enough to enable the child again.
    root->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (Calls{"Child.OnDisable"}));
    root->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"Child.OnEnable"})) << "Awake runs only once";
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButNeitherEnablesNorStarts) {
    Recorder* r = nullptr;
    h.BuildScene([&] {
        r = &GameObject::Create("A").AddComponent<Recorder>();
        // The scene wakes after this builder returns, so the behaviour is already disabled by
        // then. It gets Awake but no OnEnable.
        r->SetEnabled(false);
    });
    h.Step(3);
    EXPECT_EQ(Take(), (Calls{"A.Awake"}));
    r->SetEnabled(true);
    // Enabling after three frames still leads to Start, right before the first Update. The 1 ms
    // frame keeps FixedUpdate out of the list.
    h.Step(1, 0.001);
    EXPECT_EQ(Take(), (Calls{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationChangeFromInsideOwnActivationIsRefusedAndLogged) {
    GameObject* go = nullptr;
    h.BuildScene([&] {
        go = &GameObject::Create("A");
        // The object must be inactive while the action is attached; otherwise OnEnable could have
        // passed already.
        go->SetActive(false);
        auto& r = go->AddComponent<Recorder>();
        r.onEnable = [](Recorder& self) { self.gameObject().SetActive(false); };
    });
    go->SetActive(true);
    // The call from inside OnEnable changed nothing: the object stays active and an error is
    // logged.
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(h.log().Contains("refused", log::Level::Error));
}

TEST_F(LifecycleTest, InstantiateWakesBeforeReturningAndKeepsTemplateName) {
    h.BuildScene([] {});
    Prefab prefab{"Asteroid", [](GameObject& root) {
                      root.AddComponent<Recorder>();
                      GameObject::Create("NearMiss", &root.transform()).AddComponent<Recorder>();
                  }};
    // No frame is stepped here, so all four calls were made before Instantiate returned, the
    // root's ahead of its child's.
    GameObject& copy = Instantiate(prefab);
    EXPECT_EQ(copy.name(), "Asteroid");
    EXPECT_EQ(Take(), (Calls{"Asteroid.Awake", "Asteroid.OnEnable", "NearMiss.Awake",
                             "NearMiss.OnEnable"}));
    // The final false makes the copy inactive, so nothing in it wakes.
    Prefab inactive{"Pooled", [](GameObject& root) { root.AddComponent<Recorder>(); }, false};
    GameObject& pooled = Instantiate(inactive);
    EXPECT_FALSE(pooled.activeSelf());
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsButNotUpdates) {
    int fixedCount = 0, updateCount = 0;
    struct Counter : Behaviour {
        // Both pointers start without a value and are set in the builder, before any frame can run
        // the hooks.
        int* f;
        int* u;
        void FixedUpdate() override { ++*f; }
        void Update() override { ++*u; }
    };
    h.BuildScene([&] {
        auto& c = GameObject::Create("C").AddComponent<Counter>();
        c.f = &fixedCount;
        c.u = &updateCount;
    });
    Time::timeScale = 0.f;
    h.Step(30);
    EXPECT_EQ(fixedCount, 0);
    EXPECT_EQ(updateCount, 30);
    Time::timeScale = 1.f;
    // Fifty frames of 0.02 seconds give exactly one fixed step each.
    h.Step(50, 0.02);
    EXPECT_EQ(fixedCount, 50);
}

TEST_F(LifecycleTest, ClocksAdvanceAndFrameDeltaIsCapped) {
    h.BuildScene([] {});
    h.Step(1, 0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.1f);
    Time::timeScale = 0.5f;
    h.Step(1, 0.1);
    // The 0.1 second frame is halved by the time scale, while the unscaled delta keeps the full
    // 0.1.
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
    h.Step(1, 5.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, Time::maximumDeltaTime);
    // 0.1 + 0.1 + 5.0 = 5.2: neither the time scale nor the cap touches this clock.
    EXPECT_NEAR(Time::realtimeSinceStartup, 5.2, 1e-9) << "the real clock is not capped";
    EXPECT_EQ(Time::frameCount, 3);
}

TEST_F(LifecycleTest, QueriesFindByTypeTagAndHierarchy) {
    struct Marker : Behaviour {};
    // Derives from Marker so that searches for the base type must find it as well.
    struct Special : Marker {};
    GameObject* root = nullptr;
    h.BuildScene([&] {
        root = &GameObject::Create("Root");
        auto& hidden = GameObject::Create("Hidden", &root->transform());
        hidden.AddComponent<Marker>();
        hidden.SetActive(false);
        auto& ship = GameObject::Create("Ship", &root->transform());
        ship.SetTag("Player");
        ship.AddComponent<Special>();
    });
    // Hidden comes first among the children but is inactive, so it is passed over unless the
    // argument is true.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->name(), "Ship");
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->name(), "Hidden");
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Marker>()->name(), "Ship");
    ASSERT_NE(FindWithTag("Player"), nullptr);
    EXPECT_EQ(FindWithTag("player"), nullptr) << "tags compare as exact text";
    EXPECT_EQ(FindObjectOfType<Special>()->TypeName(), "Special");
    auto* ship = FindWithTag("Player");
    // Asking a childless transform for a child gives null instead of failing.
    EXPECT_EQ(ship->transform().GetChild(0), nullptr);
    // The search upwards begins with the object itself.
    EXPECT_EQ(ship->GetComponentInParent<Special>(), ship->GetComponent<Special>());
}

}  // namespace

namespace {

// Finding by tag and by name answers from the scenes as they are at the moment of the search:
// the persistent scene first, then creation order; objects being destroyed, destroyed, inactive
// or under an inactive parent are passed over; objects made after a search are found by the next.
TEST_F(LifecycleTest, FindByTagAndNameFollowTheScenesAcrossMakesAndDestroys) {
    GameObject* kept = nullptr;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    GameObject* hiddenChild = nullptr;
    h.BuildScene([&] {
        first = &GameObject::Create("Rock");
        first->SetTag("Enemy");
        second = &GameObject::Create("Rock");
        second->SetTag("Enemy");
        auto& off = GameObject::Create("Off");
        hiddenChild = &GameObject::Create("Hidden", &off.transform());
        hiddenChild->SetTag("Pickup");
        off.SetActive(false);
        kept = &GameObject::Create("Keeper");
        kept->SetTag("Enemy");
        // Created last, yet moved to the persistent scene, which puts it ahead of both rocks in a
        // search by tag.
        DontDestroyOnLoad(*kept);
    });
    EXPECT_EQ(FindWithTag("Enemy"), kept) << "the persistent scene comes first";
    EXPECT_EQ(Find("Rock"), first);
    EXPECT_EQ(FindWithTag("Pickup"), nullptr) << "under an inactive parent";

    // Neither object is gone yet; the searches below must skip them on the request alone.
    Destroy(*kept);
    Destroy(*first);
    EXPECT_EQ(FindWithTag("Enemy"), second) << "a requested destroy is passed over at once";
    EXPECT_EQ(Find("Rock"), second);
    h.Step(1);
    EXPECT_EQ(FindWithTag("Enemy"), second) << "and so are the destroyed objects";

    GameObject& later = GameObject::Create("Late");
    later.SetTag("Pickup");
    EXPECT_EQ(FindWithTag("Pickup"), &later) << "made after the last search";
    // The child's own flag was never cleared, so activating its parent is enough to make it
    // findable.
    hiddenChild->transform().parent()->gameObject().SetActive(true);
    EXPECT_EQ(FindWithTag("Pickup"), hiddenChild) << "earlier in creation order once active";
    // Removes the last object tagged Enemy, which was also the last one named Rock, so both
    // searches must come back empty.
    Destroy(*second);
    h.Step(1);
    EXPECT_EQ(FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(Find("Rock"), nullptr);
    EXPECT_EQ(Find("Late"), &later);
}

}  // namespace
