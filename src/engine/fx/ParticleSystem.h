#pragma once
// A particle effect. The simulation is a timer on the system's clock (scaled time unless
// useUnscaledTime): after Play it emits for `duration` seconds (for ever while `loop`), and it
// stays alive until its last particle, emitted at the end of emission, has lived
// `startLifetime` seconds. Nothing is stepped per frame: every reading is worked out from the
// clock, so a time scale of 0 freezes the effect and no update order matters.
//
// The particles themselves follow from the emission settings and are worked out on demand for
// a renderer (GetParticles): emitted at `rateOverTime` per second plus `burstCount` at the start
// of each cycle, flying from the system's origin along its +z within a cone of `coneAngle`
// degrees at `startSpeed`, in the system's local space.
//
// Play and Stop act on the child systems too (withChildren), and so does IsAlive: an effect
// built as a parent with sub-emitters is alive while any of its parts is.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    enum class StopBehavior {
        /// Emission ends; the particles already out live to the end of their lifetime.
        StopEmitting,
        /// Emission ends and every particle vanishes at once.
        StopEmittingAndClear,
    };

    struct Particle {
        /// Local to the system's transform.
        glm::vec3 position;
        /// Seconds since the particle was emitted.
        float age;
        /// age / startLifetime.
        float normalizedAge;
        float size;
        glm::vec4 color;
    };

    // ---- Main settings.
    /// Seconds of one emission cycle.
    float duration = 5.f;
    /// Emit cycle after cycle until Stop.
    bool loop = true;
    /// Seconds each particle lives; also how long the effect stays alive after emission ends.
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    glm::vec4 startColor{1.f, 1.f, 1.f, 1.f};
    /// Play every time the system becomes enabled on an active object (at creation included).
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    /// GetParticles keeps the newest this many.
    int maxParticles = 1000;

    // ---- Emission and shape.
    float rateOverTime = 10.f;
    /// Particles emitted at once at the start of each cycle.
    int burstCount = 0;
    /// Full opening angle in degrees of the cone the particles fly out in.
    float coneAngle = 25.f;

    /// Starts the effect from the beginning (resumes it when paused; does nothing while it is
    /// already playing). Ignored while the object is inactive or the component disabled.
    void Play(bool withChildren = true);
    /// Holds the effect and its particles where they are.
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    /// Removes every particle; a playing effect keeps emitting new ones.
    void Clear(bool withChildren = true);

    /// Emitting or with particles alive, and not paused or stopped.
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    /// Not playing, not paused, and no particle alive.
    bool isStopped() const;
    bool isEmitting() const;
    /// Emitting or with particles alive (paused included).
    bool IsAlive(bool withChildren = true) const;
    /// Seconds since Play within the current cycle.
    float time() const;
    /// Particles alive now (before the maxParticles cap).
    int particleCount() const;
    /// The particles alive now, oldest first, at most maxParticles of them.
    void GetParticles(std::vector<Particle>& out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    double Clock() const;
    /// Seconds of the effect's own time since Play.
    double Elapsed() const;
    /// Effect time at which emission ends (infinite while looping and not stopped).
    double EmissionEnd() const;
    bool AliveSelf() const;
    template <class Fn>
    void ForEachEmission(Fn&& fn) const;
    /// This effect, then (withChildren) the enabled effects below it on active objects, into
    /// `out`; the list is borrowed from a scratch list that keeps its storage.
    void CollectTargets(bool withChildren, std::vector<ParticleSystem*>& out);

    State state_ = State::Stopped;
    bool played_ = false;
    bool stopped_ = false;  // emission stopped by Stop, particles may remain
    double playClock_ = 0.0;
    double pausedElapsed_ = 0.0;
    double stopElapsed_ = 0.0;
    double clearedAt_ = -1.0;  // particles emitted at or before this effect time are gone
};

}  // namespace engine
