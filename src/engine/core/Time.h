#pragma once
// The engine's clocks. Values are written by the frame loop; game code reads them (and writes
// timeScale, targetFrameRate, vSyncCount). During a fixed step deltaTime equals fixedDeltaTime.

namespace engine {

struct Time {
    /// Scaled seconds of this frame (fixedDeltaTime inside FixedUpdate and the physics pass).
    static inline float deltaTime = 0.f;
    /// Real seconds of this frame, capped by maximumDeltaTime.
    static inline float unscaledDeltaTime = 0.f;
    static inline float fixedDeltaTime = 0.02f;
    /// Longest frame the clocks count; a longer stall (a breakpoint, a slow load) is cut to this.
    static inline float maximumDeltaTime = 1.f / 3.f;
    /// 0 stops scaled time and fixed steps; negative values count as 0.
    static inline float timeScale = 1.f;
    /// Scaled seconds since start.
    static inline double time = 0.0;
    static inline double fixedTime = 0.0;
    static inline double unscaledTime = 0.0;
    /// Seconds of the frame clock since the app started (virtual in headless runs).
    static inline double realtimeSinceStartup = 0.0;
    static inline int frameCount = 0;
    /// Frame-rate cap for the desktop loop; -1 means none. Headless runs ignore it.
    static inline int targetFrameRate = -1;
    static inline int vSyncCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset();
};

}  // namespace engine
