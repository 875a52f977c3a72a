// Who hears a contact, when, and in which order.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

using Events = std::vector<std::string>;
// Shared by the listeners of all objects, so it holds the order of delivery across them. The
// fixtures clear it in SetUp, which keeps one test's leftovers out of the next.
Events g_events;

// Records "<listener> <- <other collider's object> (trigger|collision)".
class Listener : public Behaviour {
public:
    // Tells two listeners on one object apart; when empty, the object's name is used.
    std::string label;
    // Runs after the event is recorded, so a callback that destroys or disables something still
    // leaves the event that set it off in the log.
    std::function<void(Collider&)> onContact;
    // A copy, so a test can look at it after the step. Trigger contacts leave it untouched.
    Collision lastCollision;

    void OnTriggerEnter(Collider& other) override {
        g_events.push_back(Label() + " <- " + other.name() + " trigger");
        if (onContact) onContact(other);
    }
    void OnCollisionEnter(Collision& c) override {
        g_events.push_back(Label() + " <- " + c.gameObject->name() + " collision");
        lastCollision = c;
        if (onContact) onContact(*c.collider);
    }

private:
    std::string Label() const { return label.empty() ? name() : label; }
};

// Plain pointers that own nothing: once a destroyed object is gone at the end of its frame, they
// must not be followed.
struct Obj {
    GameObject* go;
    SphereCollider* collider;
    Listener* listener;
};

// The position is in world space even under a parent, because it is set with SetPosition after the
// object has been attached. Without a body of its own, the sphere depends on a Rigidbody further
// up, or on the other side having one, to make contacts.
Obj MakeSphere(const char* name, glm::vec3 position, float radius, bool body, bool trigger,
               Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent);
    go.transform().SetPosition(position);
    if (body) go.AddComponent<Rigidbody>();
    auto& c = go.AddComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    auto& l = go.AddComponent<Listener>();
    return {&go, &c, &l};
}

// The swap leaves g_events empty, so each call returns just what was heard since the one before.
Events Take() {
    Events e;
    e.swap(g_events);
    return e;
}

class PhysicsContacts : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    engine::testing::Harness h;
};

// ---------------------------------------------------------------- kinds of contact

struct KindCase {
    // Becomes the last part of the test's name through the generator passed to the suite below.
    const char* name;
    bool shipTrigger;
    bool rockTrigger;
    // The word that ends both expected events, and the switch for the extra checks on Collision.
    const char* kind;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsContactKinds : public ::testing::TestWithParam<KindCase> {
protected:
    void SetUp() override { g_events.clear(); }
    engine::testing::Harness h;
};

TEST_P(PhysicsContactKinds, TriggerWhenEitherSideIsOneCollisionWhenBothAreSolid) {
    const KindCase& c = GetParam();
    Obj ship{}, rock{};
    h.BuildScene([&] {
        ship = MakeSphere("Ship", {0, 0, 0}, 1.f, true, c.shipTrigger);
        // The centres are 1.5 apart and the radii add up to 2, so the two overlap from the start.
        rock = MakeSphere("Rock", {0, 0, 1.5f}, 1.f, false, c.rockTrigger);
    });
    // Gives relativeVelocity a value and a direction to check; with both sides at rest the signs
    // below could not be told apart.
    ship.go->GetComponent<Rigidbody>()->velocity = {0, 0, 5};
    h.StepFixed(1);
    const std::string kind = c.kind;
    EXPECT_EQ(Take(), (Events{"Ship <- Rock " + kind, "Rock <- Ship " + kind}));
    // The trigger cases never fill lastCollision, so there is nothing to compare in them.
    if (kind == "collision") {
        EXPECT_EQ(rock.listener->lastCollision.collider, ship.collider);
        EXPECT_EQ(rock.listener->lastCollision.rigidbody, ship.go->GetComponent<Rigidbody>());
        EXPECT_EQ(rock.listener->lastCollision.transform, &ship.go->transform());
        // Relative velocity is the other side's minus the listener's own: the rock hears 5 - 0 =
        // 5, the ship 0 - 5 = -5. A side without a body counts as at rest.
        EXPECT_EQ(rock.listener->lastCollision.relativeVelocity, glm::vec3(0, 0, 5));
        EXPECT_EQ(ship.listener->lastCollision.collider, rock.collider);
        EXPECT_EQ(ship.listener->lastCollision.rigidbody, nullptr);
        EXPECT_EQ(ship.listener->lastCollision.relativeVelocity, glm::vec3(0, 0, -5));
    }
}

const KindCase kKindCases[] = {
    {"BothTriggers", true, true, "trigger"},
    {"BodySideTrigger", true, false, "trigger"},
    {"OtherSideTrigger", false, true, "trigger"},
    {"BothSolid", false, false, "collision"},
};
// The generated names must be unique and free of spaces and punctuation, or GoogleTest rejects
// them; new table entries have to follow that.
INSTANTIATE_TEST_SUITE_P(PhysicsKinds, PhysicsContactKinds, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- bodies

TEST_F(PhysicsContacts, NoEventWithoutABodyUntilOneIsAdded) {
    Obj a{}, b{};
    h.BuildScene([&] {
        // One apart with radii adding up to 2: they overlap throughout, so the missing body is
        // what keeps them silent.
        a = MakeSphere("A", {0, 0, 0}, 1.f, false, true);
        b = MakeSphere("B", {1, 0, 0}, 1.f, false, true);
    });
    h.StepFixed(3);
    EXPECT_TRUE(Take().empty());
    a.go->AddComponent<Rigidbody>();
    h.StepFixed(1);
    // Nothing moved. The enter comes because the pair starts to count with the new body, not
    // because the spheres start to touch.
    EXPECT_EQ(Take(), (Events{"A <- B trigger", "B <- A trigger"}));
}

TEST_F(PhysicsContacts, BodyOnAnAncestorCarriesTheColliderAndItsOwnerHears) {
    // The ship's body sits on its root and its trigger on a child; the obstacle has no body and
    // its near-miss zone is a child: the obstacle's root must not hear the zone's contacts.
    Obj hull{}, zone{};
    GameObject* ship = nullptr;
    GameObject* rock = nullptr;
    h.BuildScene([&] {
        ship = &GameObject::Create("Ship");
        ship->AddComponent<Rigidbody>();
        ship->AddComponent<Listener>();
        hull = MakeSphere("Hull", {0, 0, 0}, 1.f, false, true, &ship->transform());
        rock = &GameObject::Create("Rock");
        rock->transform().SetPosition({0, 0, 10});
        rock->AddComponent<Listener>();
        // In world space this is 1.5 from the hull, within the radii's sum of 2, although the
        // parent itself stands at z = 10.
        zone = MakeSphere("NearMiss", {1.5f, 0, 0}, 1.f, false, true, &rock->transform());
    });
    EXPECT_EQ(hull.collider->attachedRigidbody(), ship->GetComponent<Rigidbody>());
    EXPECT_EQ(zone.collider->attachedRigidbody(), nullptr);
    h.StepFixed(1);
    // The collider's own object hears before the body's owner. Both are told about NearMiss, the
    // object of the other collider, and not about its root.
    EXPECT_EQ(Take(), (Events{"Hull <- NearMiss trigger", "Ship <- NearMiss trigger",
                              "NearMiss <- Hull trigger"}));
}

TEST_F(PhysicsContacts, EachBehaviourHearsOnceWhenBodyAndColliderShareTheObject) {
    Obj ship{};
    h.BuildScene([&] {
        ship = MakeSphere("Ship", {0, 0, 0}, 1.f, true, true);
        ship.listener->label = "first";
        // A second listener on the same object: the collider's object and the body's owner
        // coincide here, and delivering to both in turn would call each listener twice. The two
        // hear in the order they were added.
        ship.go->AddComponent<Listener>().label = "second";
        MakeSphere("Rock", {0, 0, 1}, 1.f, false, false);
    });
    h.StepFixed(1);
    EXPECT_EQ(Take(),
              (Events{"first <- Rock trigger", "second <- Rock trigger", "Rock <- Ship trigger"}));
}

TEST_F(PhysicsContacts, CollidersOfTheSameBodyNeverMeet) {
    h.BuildScene([&] {
        auto& ship = GameObject::Create("Ship");
        ship.AddComponent<Rigidbody>();
        // Left and Right are 1 apart and overlap, but both attach to the ship's body, which rules
        // the pair out.
        MakeSphere("Left", {-0.5f, 0, 0}, 1.f, false, true, &ship.transform());
        MakeSphere("Right", {0.5f, 0, 0}, 1.f, false, true, &ship.transform());
    });
    h.StepFixed(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsContacts, TwoBodiesMeet) {
    h.BuildScene([&] {
        MakeSphere("Ship", {0, 0, 0}, 1.f, true, true);
        // The distance 1.1 is just under the radii's sum of 1.2.
        MakeSphere("Bullet", {0, 0, 1.1f}, 0.2f, true, true);
    });
    h.StepFixed(1);
    EXPECT_EQ(Take(), (Events{"Ship <- Bullet trigger", "Bullet <- Ship trigger"}));
}

TEST_F(PhysicsContacts, DisabledBehaviourHearsNothingWhileTheOtherSideDoes) {
    Obj rock{};
    h.BuildScene([&] {
        MakeSphere("Ship", {0, 0, 0}, 1.f, true, true);
        rock = MakeSphere("Rock", {0, 0, 1}, 1.f, false, false);
    });
    // Switches off the listener alone. The rock's collider stays on, so the pair still forms and
    // the ship is told.
    rock.listener->SetEnabled(false);
    h.StepFixed(1);
    EXPECT_EQ(Take(), (Events{"Ship <- Rock trigger"}));
}

// ---------------------------------------------------------------- order

TEST_F(PhysicsContacts, PairsAreDeliveredInCreationOrderNotInSpace) {
    // Created A, Ship, B; B lies lowest on every axis, A highest.
    h.BuildScene([&] {
        MakeSphere("A", {0.5f, 0.5f, 0.5f}, 1.f, false, true);
        MakeSphere("Ship", {0, 0, 0}, 1.f, true, true);
        MakeSphere("B", {-0.5f, -0.5f, -0.5f}, 1.f, false, true);
    });
    h.StepFixed(1);
    // The pair A and Ship comes before Ship and B, and within a pair the object created first
    // hears first. A and B overlap as well, about 1.73 apart, but neither has a body, so they make
    // no pair.
    EXPECT_EQ(Take(), (Events{"A <- Ship trigger", "Ship <- A trigger", "Ship <- B trigger",
                              "B <- Ship trigger"}));
}

// ---------------------------------------------------------------- pair state

// Moves its object along z by `speed` each fixed step.
class Mover : public Behaviour {
public:
    float speed = -1.f;
    void FixedUpdate() override { transform().Translate({0, 0, speed}, Space::World); }
};

TEST_F(PhysicsContacts, EntersOnlyOnTheStepTheOverlapStartsAndAgainAfterSeparating) {
    Obj rock{};
    h.BuildScene([&] {
        MakeSphere("Ship", {0, 0, 0}, 1.f, true, true);
        rock = MakeSphere("Rock", {0, 0, 5.5f}, 1.f, false, false);
        rock.go->AddComponent<Mover>();
    });
    // The rock moves in FixedUpdate and the contact is found in the same step: it reaches
    // z = 1.5 (1.5 < 2 apart) on step 4 and leaves past z = -2 on step 8.
    std::vector<int> enterSteps;
    for (int step = 1; step <= 12; ++step) {
        h.StepFixed(1);
        // Take() empties the log after every step, so steps 5 to 7, where the overlap merely goes
        // on, add nothing.
        if (!Take().empty()) enterSteps.push_back(step);
        // After step 9 the rock is at z = -3.5 and turns round: step 10 brings it to -2.5, still
        // apart, and step 11 to -1.5, which is the second enter.
        if (step == 9) rock.go->GetComponent<Mover>()->speed = 1.f;
    }
    EXPECT_EQ(enterSteps, (std::vector<int>{4, 11}));
}

// Ways to end a pair while both spheres stay where they are. The parent case reaches the rock's
// collider through an ancestor, and the last one acts on the side that has the body.
enum class Leave { DisableCollider, DeactivateObject, DeactivateParent, DisableBodySide };

struct ReentryCase {
    const char* name;
    Leave leave;
    /// Come back in the same frame, before the next step ran.
    bool backBeforeNextStep;
};

void PrintTo(const ReentryCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsReentry : public ::testing::TestWithParam<ReentryCase> {
protected:
    void SetUp() override { g_events.clear(); }
    engine::testing::Harness h;
};

TEST_P(PhysicsReentry, LeavesSilentlyAndEntersAgainWhenBackWhileOverlapping) {
    const ReentryCase& c = GetParam();
    Obj ship{}, rock{};
    GameObject* parent = nullptr;
    h.BuildScene([&] {
        ship = MakeSphere("Ship", {0, 0, 0}, 1.f, true, true);
        parent = &GameObject::Create("Parent");
        rock = MakeSphere("Rock", {0, 0, 1}, 1.f, false, false, &parent->transform());
    });
    h.StepFixed(1);
    // Makes sure the pair existed first; otherwise the enter further down could be a first one and
    // prove nothing about coming back.
    ASSERT_EQ(Take().size(), 2u);
    // Applies the case's switch in either direction, so leaving and coming back go through the
    // same object.
    auto set = [&](bool on) {
        switch (c.leave) {
            case Leave::DisableCollider:
                rock.collider->SetEnabled(on);
                break;
            case Leave::DeactivateObject:
                rock.go->SetActive(on);
                break;
            case Leave::DeactivateParent:
                parent->SetActive(on);
                break;
            case Leave::DisableBodySide:
                ship.collider->SetEnabled(on);
                break;
        }
    };
    set(false);
    // When this is skipped, the switch goes off and on with no step in between. The enter is still
    // expected, so a pair cannot be kept just because both sides look unchanged at the next step.
    if (!c.backBeforeNextStep) {
        h.StepFixed(2);
        EXPECT_TRUE(Take().empty());
    }
    set(true);
    h.StepFixed(1);
    EXPECT_EQ(Take(), (Events{"Ship <- Rock trigger", "Rock <- Ship trigger"}));
    // The renewed pair must count as kept again and not enter on each step.
    h.StepFixed(2);
    EXPECT_TRUE(Take().empty());
}

const ReentryCase kReentryCases[] = {
    {"DisabledCollider", Leave::DisableCollider, false},
    {"DeactivatedObject", Leave::DeactivateObject, false},
    {"DeactivatedParent", Leave::DeactivateParent, false},
    {"DisabledBodySideCollider", Leave::DisableBodySide, false},
    {"DisabledColliderBackBeforeNextStep", Leave::DisableCollider, true},
    {"DeactivatedObjectBackBeforeNextStep", Leave::DeactivateObject, true},
};
INSTANTIATE_TEST_SUITE_P(PhysicsWays, PhysicsReentry, ::testing::ValuesIn(kReentryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- changes during the pass

enum class Act {
    DestroyP2,
    DeactivateP2,
    DisableP2Collider,
    DestroyP2Parent,
    DestroyP1,
    DisableSecondShipListener
};

struct PassCase {
    const char* name;
    Act act;
    // The whole log of the single step, including what was heard before the act.
    Events expected;
};

void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsPass : public ::testing::TestWithParam<PassCase> {
protected:
    void SetUp() override { g_events.clear(); }
    engine::testing::Harness h;
};

// Creation order sets the plan: the pair with P1 is delivered before the pair with P2, and the
// ship's first listener hears before its second. An act on the very first event can therefore
// affect everything after it.
TEST_P(PhysicsPass, ParticipantsChangedEarlierInThePassHearNothingMore) {
    const PassCase& c = GetParam();
    Obj ship{}, p1{}, p2{};
    GameObject* p2Parent = nullptr;
    Listener* second = nullptr;
    h.BuildScene([&] {
        ship = MakeSphere("Ship", {0, 0, 0}, 1.f, true, true);
        second = &ship.go->AddComponent<Listener>();
        second->label = "Ship2";
        p1 = MakeSphere("P1", {0, 0, 1}, 0.5f, false, true);
        p2Parent = &GameObject::Create("P2Parent");
        // P1 and P2 are each 1 from the ship, within 1.5, and have no bodies, so they make no pair
        // with each other.
        p2 = MakeSphere("P2", {0, 0, -1}, 0.5f, false, true, &p2Parent->transform());
    });
    ship.listener->onContact = [&](Collider& other) {
        // Limits the act to the contact with P1; the ship may hear P2 later in the same step, as
        // it does in the last two cases.
        if (&other != p1.collider) return;
        switch (c.act) {
            case Act::DestroyP2:
                Destroy(*p2.go);
                break;
            case Act::DeactivateP2:
                p2.go->SetActive(false);
                break;
            case Act::DisableP2Collider:
                p2.collider->SetEnabled(false);
                break;
            case Act::DestroyP2Parent:
                Destroy(*p2Parent);
                break;
            case Act::DestroyP1:
                Destroy(*p1.go);
                break;
            case Act::DisableSecondShipListener:
                second->SetEnabled(false);
                break;
        }
    };
    h.StepFixed(1);
    EXPECT_EQ(Take(), c.expected);
}

// In the first four cases the pair with P2 vanishes for both sides: the ship, itself unchanged, no
// longer hears of it. Delivery must therefore check both participants again before each pair, not
// just the one being called.
const PassCase kPassCases[] = {
    {"DestroyedObject",
     Act::DestroyP2,
     {"Ship <- P1 trigger", "Ship2 <- P1 trigger", "P1 <- Ship trigger"}},
    {"DeactivatedObject",
     Act::DeactivateP2,
     {"Ship <- P1 trigger", "Ship2 <- P1 trigger", "P1 <- Ship trigger"}},
    {"DisabledCollider",
     Act::DisableP2Collider,
     {"Ship <- P1 trigger", "Ship2 <- P1 trigger", "P1 <- Ship trigger"}},
    {"DestroyedAncestor",
     Act::DestroyP2Parent,
     {"Ship <- P1 trigger", "Ship2 <- P1 trigger", "P1 <- Ship trigger"}},
    // The other side of the very pair, and the ship's second listener, hear nothing either.
    {"DestroyedOtherSideOfTheSamePair",
     Act::DestroyP1,
     {"Ship <- P1 trigger", "Ship <- P2 trigger", "Ship2 <- P2 trigger", "P2 <- Ship trigger"}},
    {"DisabledListener",
     Act::DisableSecondShipListener,
     {"Ship <- P1 trigger", "P1 <- Ship trigger", "Ship <- P2 trigger", "P2 <- Ship trigger"}},
};
INSTANTIATE_TEST_SUITE_P(PhysicsActs, PhysicsPass, ::testing::ValuesIn(kPassCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DestroyCase {
    const char* name;
    /// Destroy the rock's parent instead of the rock.
    bool parent;
};

void PrintTo(const DestroyCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsDestroyed : public ::testing::TestWithParam<DestroyCase> {
protected:
    void SetUp() override { g_events.clear(); }
    engine::testing::Harness h;
};

// The destroy takes effect at the end of the frame, after its step: that step already leaves the
// rock out, though it moved into the ship.
TEST_P(PhysicsDestroyed, TakesNoPartFromTheStepOfTheFrameItWasAskedIn) {
    Obj rock{};
    GameObject* parent = nullptr;
    h.BuildScene([&] {
        MakeSphere("Ship", {0, 0, 0}, 1.f, true, true);
        parent = &GameObject::Create("Parent");
        rock = MakeSphere("Rock", {0, 0, 5}, 1.f, false, true, &parent->transform());
    });
    // At 5 apart there is no contact yet, so any later event could come only from the move below.
    h.StepFixed(1);
    Destroy(GetParam().parent ? *parent : *rock.go);
    // The object still exists until the frame ends, so it can be moved. At z = 1 it would overlap
    // the ship if it still took part.
    rock.go->transform().SetPosition({0, 0, 1});
    h.StepFixed(1);
    EXPECT_EQ(PhysicsWorld::Current().overlappingPairCount(), 0u);
    // Further steps show that no event arrives late; rock.go must not be used from here on.
    h.StepFixed(2);
    EXPECT_TRUE(Take().empty());
    // Only the ship's collider is left, in the parent case too, where the rock goes along with its
    // parent.
    EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Destroys, PhysicsDestroyed,
                         ::testing::Values(DestroyCase{"TheObject", false},
                                           DestroyCase{"ItsParent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, ObjectsCreatedByAContactTakePartFromTheNextStep) {
    Obj ship{};
    h.BuildScene([&] {
        ship = MakeSphere("Ship", {0, 0, 0}, 1.f, true, true);
        MakeSphere("Rock", {0, 0, 1}, 1.f, false, true);
    });
    // The debris touches the ship as well, so without this flag its own contact would spawn
    // another piece in the following step.
    bool spawned = false;
    ship.listener->onContact = [&](Collider&) {
        if (spawned) return;
        spawned = true;
        // Created in the middle of delivery and already overlapping the ship, 1 apart, yet absent
        // from the events of the current step.
        MakeSphere("Debris", {0, 0, -1}, 1.f, false, true);
    };
    h.StepFixed(1);
    EXPECT_EQ(Take(), (Events{"Ship <- Rock trigger", "Rock <- Ship trigger"}));
    h.StepFixed(1);
    // The rock's pair has lasted since the step before and stays silent; the debris's pair is the
    // new one.
    EXPECT_EQ(Take(), (Events{"Ship <- Debris trigger", "Debris <- Ship trigger"}));
}

}  // namespace
