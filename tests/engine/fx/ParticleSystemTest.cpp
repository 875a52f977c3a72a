/*
 * Checks when a ParticleSystem plays, emits and dies, and how many particles it holds. Most tests
 * get a stopped effect from Make, adjust its fields, call Play and then let Run advance time in
 * frames of 0.1 s. An effect should live until its emission ends plus one particle lifetime, and
 * most of the timings follow from that sum. Tests that change the static Time::timeScale set it
 * back to 1, since it is shared with whatever runs next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Builds a new scene on each call, so a second call in one test would replace the first
    // effect. The fields are set after the scene has woken, which is why the effect has to be
    // stopped and cleared before it is returned.
    ParticleSystem& Make(bool loop, float duration, float lifetime) {
        ParticleSystem* made = nullptr;
        h.BuildScene([&] { made = &GameObject::Create("Effect").AddComponent<ParticleSystem>(); });
        made->loop = loop;
        made->duration = duration;
        made->startLifetime = lifetime;
        made->playOnAwake = false;
        // It played when the scene woke it; each case starts from a stopped effect.
        made->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
        return *made;
    }
    // Runs frames of 0.1 s.
    void Run(double seconds) { h.Step(static_cast<int>(seconds * 10.0 + 0.5), 0.1); }

    engine::testing::Harness h;
};

struct LifeCase {
    const char* name;
    bool loop;
    float duration;
    float lifetime;
    double stopAfter;  // < 0: never stopped
    double at;
    bool alive;
    bool emitting;
};

class ParticleLifeTest : public ParticleSystemTest,
                         public ::testing::WithParamInterface<LifeCase> {};

TEST_P(ParticleLifeTest, AliveUntilEmissionEndPlusLifetime) {
    const LifeCase& c = GetParam();
    ParticleSystem& ps = Make(c.loop, c.duration, c.lifetime);
    ps.Play();
    if (c.stopAfter >= 0.0) {
        Run(c.stopAfter);
        ps.Stop();
        Run(c.at - c.stopAfter);
    } else {
        Run(c.at);
    }
    EXPECT_EQ(ps.IsAlive(), c.alive);
    EXPECT_EQ(ps.isEmitting(), c.emitting);
    // After Stop the effect no longer counts as playing, even while its last particles are alive.
    // A one-shot that ended its emission by itself still counts as playing until they are gone.
    EXPECT_EQ(ps.isPlaying(), c.alive && c.stopAfter < 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Timeline, ParticleLifeTest,
    ::testing::Values(LifeCase{"OneShotEmitting", false, 1.f, 0.5f, -1, 0.5, true, true},
                      LifeCase{"OneShotParticlesLeft", false, 1.f, 0.5f, -1, 1.4, true, false},
                      LifeCase{"OneShotDead", false, 1.f, 0.5f, -1, 1.6, false, false},
                      LifeCase{"LoopingKeepsGoing", true, 1.f, 0.5f, -1, 30.0, true, true},
                      LifeCase{"LoopingStoppedParticlesLeft", true, 1.f, 0.5f, 3.0, 3.4, true,
                               false},
                      LifeCase{"LoopingStoppedDead", true, 1.f, 0.5f, 3.0, 3.6, false, false},
                      LifeCase{"OneShotStoppedEarly", false, 5.f, 1.f, 1.0, 2.2, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, StopAndClearEndsItAtOnce) {
    ParticleSystem& ps = Make(true, 1.f, 2.f);
    ps.Play();
    Run(1.0);
    // Particles live 2 s here, so a plain Stop after 1 s would leave some alive; clearing has to
    // remove them without another frame.
    ps.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, FrozenWhileTheTimeScaleIsZero) {
    ParticleSystem& ps = Make(false, 1.f, 0.5f);
    ps.Play();
    Time::timeScale = 0.f;
    // 100 frames pass, far beyond the effect's 1.5 s, but none of their time may count. The 1.6 s
    // run after the scale is restored must then play the whole effect from its start.
    Run(10.0);
    EXPECT_TRUE(ps.IsAlive());
    EXPECT_TRUE(ps.isEmitting());
    Time::timeScale = 1.f;
    Run(1.6);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, UnscaledEffectRunsWhileThePauseHolds) {
    ParticleSystem& ps = Make(false, 1.f, 0.5f);
    // Set before Play, so the effect uses the unscaled clock for its whole run and finishes
    // although scaled time stands still.
    ps.useUnscaledTime = true;
    ps.Play();
    Time::timeScale = 0.f;
    Run(1.6);
    Time::timeScale = 1.f;
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, PlaysOnEnableAndClearsOnDisable) {
    ParticleSystem* ps = nullptr;
    GameObject* trail = nullptr;
    h.BuildScene([&] {
        trail = &GameObject::Create("Trail");
        // Deactivated before the component is added, so the effect cannot start until its fields
        // are set and the object is shown.
        trail->SetActive(false);
        ps = &trail->AddComponent<ParticleSystem>();
        ps->loop = false;
        ps->duration = 1.f;
        ps->startLifetime = 1.f;
    });
    EXPECT_FALSE(ps->IsAlive()) << "an inactive effect does not play";
    trail->SetActive(true);
    // Checked without a step: activating the object must start the effect immediately. playOnAwake
    // is left at its default here.
    EXPECT_TRUE(ps->isPlaying());
    Run(2.5);
    EXPECT_FALSE(ps->IsAlive());
    trail->SetActive(false);
    trail->SetActive(true);
    EXPECT_TRUE(ps->IsAlive()) << "shown again, it plays again";
    trail->SetActive(false);
    // It was playing a moment ago, so deactivation itself must clear it; no frame has run in which
    // it could have ended.
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, PlayWhilePlayingDoesNotRestart) {
    ParticleSystem& ps = Make(false, 1.f, 0.5f);
    ps.Play();
    Run(0.8);
    // A restart here would leave the effect at 0.8 s and still emitting. Instead the two runs add
    // up to 1.6 s, and time() stops at the duration of 1.
    ps.Play();
    Run(0.8);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_NEAR(ps.time(), 1.f, 1e-5f);
}

TEST_F(ParticleSystemTest, ChildEffectsPlayAndKeepTheParentAlive) {
    ParticleSystem* parent = nullptr;
    ParticleSystem* child = nullptr;
    h.BuildScene([&] {
        auto& root = GameObject::Create("Explosion");
        parent = &root.AddComponent<ParticleSystem>();
        child = &GameObject::Create("Sparks", &root.transform()).AddComponent<ParticleSystem>();
        for (ParticleSystem* p : {parent, child}) {
            // Switched off while the scene is being built, so that the child's start can be
            // credited to parent->Play().
            p->playOnAwake = false;
            p->loop = false;
        }
        parent->duration = 0.5f;
        parent->startLifetime = 0.5f;
        child->duration = 1.f;
        child->startLifetime = 1.f;
    });
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Run(1.5);
    // The parent alone ends at 0.5 + 0.5 = 1 s and the child at 1 + 1 = 2 s. At 1.5 s the parent
    // is dead by itself, but the default IsAlive includes its children. The next 0.6 s pass the
    // child's end too.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive()) << "the sparks are still out";
    Run(0.6);
    EXPECT_FALSE(parent->IsAlive());
}

struct CountCase {
    const char* name;
    float rate;
    int burst;
    double at;
    int expected;
};

class ParticleCountTest : public ParticleSystemTest,
                          public ::testing::WithParamInterface<CountCase> {};

TEST_P(ParticleCountTest, EmitsAtItsRateAndBursts) {
    const CountCase& c = GetParam();
    ParticleSystem& ps = Make(false, 1.f, 0.5f);
    ps.rateOverTime = c.rate;
    ps.burstCount = c.burst;
    ps.Play();
    Run(c.at);
    EXPECT_EQ(ps.particleCount(), c.expected);
    std::vector<ParticleSystem::Particle> out;
    ps.GetParticles(out);
    // The list and the counter must agree, so that dead particles are neither counted nor handed
    // out.
    EXPECT_EQ(static_cast<int>(out.size()), c.expected);
    for (const auto& p : out) {
        // A particle older than its 0.5 s lifetime should already have been removed; the small
        // margin covers rounding in the summed frame times.
        EXPECT_LE(p.age, 0.5f + 1e-4f);
        EXPECT_GE(p.position.z, 0.f) << "particles fly along +z";
    }
}

// StreamTailAfterEmission: emission ends at 1 s, and what is alive at 1.2 s was born after 0.7 s,
// so 0.3 s of stream at 10 per second leaves 3. A burst comes out at the start, so its 12
// particles are all there at 0.2 s and gone at 0.6 s.
INSTANTIATE_TEST_SUITE_P(Emission, ParticleCountTest,
                         ::testing::Values(CountCase{"BurstOnly", 0.f, 12, 0.2, 12},
                                           CountCase{"BurstGoneAfterItsLife", 0.f, 12, 0.6, 0},
                                           // 10 per second, each living 0.5 s: 5 out at once.
                                           CountCase{"SteadyStream", 10.f, 0, 0.8, 5},
                                           CountCase{"StreamTailAfterEmission", 10.f, 0, 1.2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
