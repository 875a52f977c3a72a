/*
 * Derives an effect's state and its particles from a few recorded clock readings. Play, Pause,
 * Stop and Clear gather their targets and store only flags and times; Elapsed and EmissionEnd turn
 * those into the effect's own time and the moment emission ends. The state queries compare the
 * two, and ForEachEmission replays the emissions still alive for particleCount and GetParticles.
 * Readings use the current settings, so changing one mid-play can also alter particles already
 * out.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/ScratchLists.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// The effects that Play, Pause, Stop and Clear reach, without a list made per call.
ScratchLists<ParticleSystem*> g_targets;
/// Room for an effect with all its children, so that playing one never grows its list.
constexpr size_t kTargetRoom = 32;

// A fixed, even spread of directions over the cone (a golden-angle spiral), so that drawing the
// same effect twice gives the same picture without drawing on the shared random generator.
glm::vec3 Direction(uint64_t serial, float coneAngle) {
    constexpr double kGoldenAngle = 2.39996322972865332;
    constexpr double kGoldenFraction = 0.61803398874989485;
    const double turn = static_cast<double>(serial) * kGoldenAngle;
    // The square root spreads directions evenly over the cone's area instead of crowding its axis:
    // a fraction of 0.25 gives half the maximum tilt.
    const double spread = std::sqrt(std::fmod(static_cast<double>(serial) * kGoldenFraction, 1.0));
    // coneAngle is the full opening, so the default 25 tilts a particle at most 12.5 degrees from
    // +z.
    const double half = glm::radians(static_cast<double>(std::clamp(coneAngle, 0.f, 180.f))) * 0.5;
    const double tilt = spread * half;
    return glm::vec3(static_cast<float>(std::sin(tilt) * std::cos(turn)),
                     static_cast<float>(std::sin(tilt) * std::sin(turn)),
                     static_cast<float>(std::cos(tilt)));
}

}  // namespace

double ParticleSystem::Clock() const {
    return useUnscaledTime ? Time::unscaledTime : Time::time;
}

double ParticleSystem::Elapsed() const {
    switch (state_) {
        case State::Playing:
            return std::max(0.0, Clock() - playClock_);
        case State::Paused:
            return pausedElapsed_;
        case State::Stopped:
            break;
    }
    return 0.0;
}

double ParticleSystem::EmissionEnd() const {
    const double natural = loop ? kInfinity : std::max(0.0, static_cast<double>(duration));
    // The min keeps a late Stop from extending emission: with a duration of 5, stopping at 2 ends
    // it at 2, stopping at 7 leaves it at 5.
    return stopped_ ? std::min(stopElapsed_, natural) : natural;
}

void ParticleSystem::CollectTargets(bool withChildren, std::vector<ParticleSystem*>& out) {
    if (!withChildren) {
        out.push_back(this);
        return;
    }
    gameObject().GetComponentsInChildren<ParticleSystem>(out, false);
    // The effect the call was made on is always a target, and goes first when the search did not
    // return it.
    if (std::find(out.begin(), out.end(), this) == out.end()) out.insert(out.begin(), this);
}

void ParticleSystem::Play(bool withChildren) {
    auto targets = g_targets.Borrow();
    targets->reserve(kTargetRoom);
    CollectTargets(withChildren, *targets);
    for (ParticleSystem* ps : *targets) {
        if (!ps->gameObject().activeInHierarchy() || !ps->enabled()) continue;
        if (ps->state_ == State::Paused) {
            // Moves the start forward by the time spent paused: paused at 3 s and resumed at clock
            // 20, playClock_ becomes 17 and Elapsed continues from 3.
            ps->playClock_ = ps->Clock() - ps->pausedElapsed_;
            ps->state_ = State::Playing;
            continue;
        }
        // Only an effect that is still going is left alone. One that has run out, or was stopped
        // with particles still out, restarts from zero and loses those particles.
        if (ps->state_ == State::Playing && !ps->stopped_ && ps->AliveSelf()) continue;
        ps->state_ = State::Playing;
        ps->played_ = true;
        ps->stopped_ = false;
        ps->playClock_ = ps->Clock();
        // Must lie below 0: emissions at or before clearedAt_ are dropped, so a value of 0 would
        // lose the burst at time 0.
        ps->clearedAt_ = -1.0;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    auto targets = g_targets.Borrow();
    targets->reserve(kTargetRoom);
    CollectTargets(withChildren, *targets);
    for (ParticleSystem* ps : *targets) {
        if (ps->state_ != State::Playing) continue;
        // Read before the state changes, because a paused Elapsed returns pausedElapsed_ itself.
        ps->pausedElapsed_ = ps->Elapsed();
        ps->state_ = State::Paused;
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    auto targets = g_targets.Borrow();
    targets->reserve(kTargetRoom);
    CollectTargets(withChildren, *targets);
    for (ParticleSystem* ps : *targets) {
        if (behavior == StopBehavior::StopEmittingAndClear) {
            ps->state_ = State::Stopped;
            ps->stopped_ = false;
            ps->played_ = false;
            continue;
        }
        // A repeated Stop keeps the first stop time; taking a new one would move the end of
        // emission later.
        if (ps->state_ == State::Stopped || ps->stopped_) continue;
        ps->stopElapsed_ = ps->Elapsed();
        ps->stopped_ = true;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    auto targets = g_targets.Borrow();
    targets->reserve(kTargetRoom);
    CollectTargets(withChildren, *targets);
    // Clearing at 3 s hides everything emitted up to 3 s, while a particle due at 3.1 s still
    // appears.
    for (ParticleSystem* ps : *targets)
        if (ps->state_ != State::Stopped) ps->clearedAt_ = ps->Elapsed();
}

// Works from times alone, without counting particles. With a duration of 5 and a lifetime of 2, a
// one-shot effect is alive at 6.5 (5 > 4.5) and dead at 7 (5 > 5 fails); a Clear at 6 ends it
// there.
bool ParticleSystem::AliveSelf() const {
    if (!played_ || state_ == State::Stopped) return false;
    const double now = Elapsed();
    const double end = EmissionEnd();
    if (now < end) return true;
    // Emission is over: alive while the particle emitted last has life left and was not cleared.
    return end > std::max(clearedAt_, now - static_cast<double>(startLifetime));
}

bool ParticleSystem::isEmitting() const {
    return state_ == State::Playing && !stopped_ && Elapsed() < EmissionEnd();
}

// After a plain Stop with particles still out, both this and isStopped are false; IsAlive tells
// that phase apart.
bool ParticleSystem::isPlaying() const {
    return state_ == State::Playing && !stopped_ && AliveSelf();
}

bool ParticleSystem::isStopped() const {
    return state_ != State::Paused && !AliveSelf();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (AliveSelf()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(false))
        if (ps != this && ps->AliveSelf()) return true;
    return false;
}

float ParticleSystem::time() const {
    if (!played_ || state_ == State::Stopped) return 0.f;
    const double now = std::min(Elapsed(), EmissionEnd());
    // The floor keeps fmod from a zero divisor. While looping with a duration of 5, 12 s of effect
    // time reads as 2.
    const double cycle = std::max(1e-6, static_cast<double>(duration));
    if (loop) return static_cast<float>(std::fmod(now, cycle));
    return static_cast<float>(std::min(now, cycle));
}

// Calls fn(emission time, serial) for bursts first and then the stream, so the calls are not in
// time order overall. Burst serials are odd and stream serials even, which keeps the two from
// sharing directions: with burstCount 3, cycle 2 gives 13, 15 and 17, and stream particle 6 gives
// 12.
template <class Fn>
void ParticleSystem::ForEachEmission(Fn&& fn) const {
    if (!played_ || state_ == State::Stopped) return;
    const double now = Elapsed();
    // Particles emitted in (from, to] are alive.
    const double to = std::min(now, EmissionEnd());
    const double from = std::max(clearedAt_, now - std::max(0.0, double(startLifetime)));
    if (!(to > from)) return;
    const size_t cap = static_cast<size_t>(std::max(0, maxParticles));
    size_t emitted = 0;
    // Bursts at the start of each cycle.
    if (burstCount > 0) {
        const double cycle = std::max(1e-6, static_cast<double>(duration));
        // Starts at the cycle containing `from`, skipping those long dead. With a cycle of 5 and a
        // window of (7, 12], cycle 1 at 5 s is passed over, cycle 2 at 10 s fires and cycle 3 at
        // 15 s ends the loop.
        const double first = std::max(0.0, std::floor(from / cycle));
        for (double c = first; emitted < cap; c += 1.0) {
            const double at = c * cycle;
            if (at > to || (!loop && c > 0.0)) break;
            if (at <= from) continue;
            const uint64_t base = static_cast<uint64_t>(c) * static_cast<uint64_t>(burstCount);
            for (int i = 0; i < burstCount && emitted < cap; ++i, ++emitted)
                fn(at, (base + static_cast<uint64_t>(i)) * 2 + 1);
        }
    }
    // The steady stream: one particle every 1 / rateOverTime seconds from Play on.
    if (rateOverTime > 0.f) {
        const double rate = rateOverTime;
        // Particle k leaves at k / rate, so the first comes one interval after Play. At rate 10
        // over (2, 5], k runs from 21 to 50; a cap of 10 raises the start to 41.
        double k = std::floor(std::max(0.0, from) * rate) + 1.0;
        const double last = std::floor(to * rate);
        // Only the newest `cap` particles are wanted.
        k = std::max(k, last - static_cast<double>(cap) + 1.0);
        for (; k <= last; k += 1.0) {
            const double at = k / rate;
            if (at <= from) continue;
            fn(at, static_cast<uint64_t>(k) * 2);
        }
    }
}

int ParticleSystem::particleCount() const {
    int n = 0;
    ForEachEmission([&](double, uint64_t) { ++n; });
    return n;
}

void ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.clear();
    const double now = Elapsed();
    // Keeps age / life finite when startLifetime is 0.
    const float life = std::max(1e-6f, startLifetime);
    ForEachEmission([&](double at, uint64_t serial) {
        const float age = static_cast<float>(now - at);
        out.push_back({Direction(serial, coneAngle) * (startSpeed * age), age, age / life,
                       startSize, startColor});
    });
    // Merges the burst and stream runs by age, which the trim below relies on to drop the oldest
    // from the front.
    std::sort(out.begin(), out.end(),
              [](const Particle& a, const Particle& b) { return a.age > b.age; });
    const size_t cap = static_cast<size_t>(std::max(0, maxParticles));
    if (out.size() > cap) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(cap));
}

void ParticleSystem::OnEnable() {
    // Only this effect: a child effect has its own OnEnable and its own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Clearing resets the state, so enabling the component again starts from the beginning.
    Stop(false, StopBehavior::StopEmittingAndClear);
}

}  // namespace engine
