#pragma once
// A fading ribbon behind a moving object (a bullet's trail). After every LateUpdate the object's
// world position is sampled; a new point is kept once the object has moved minVertexDistance
// from the last one, and points older than `time` seconds (scaled game time, Time::time) drop
// off the tail. The renderer draws the points, plus the object's current position as the head,
// as a camera-facing strip whose width and colour run from the start values at the head to the
// end values at the tail.
//
// A pooled bullet that is moved to a new muzzle must call Clear(), or its trail would streak
// across the screen from where it was.

#include <cstddef>
#include <deque>

#include <glm/vec3.hpp>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {

class TrailRenderer : public Behaviour {
public:
    struct Point {
        glm::vec3 position;
        /// Time::time when the point was laid.
        double time;
    };

    /// Seconds a point stays on the trail.
    float time = 0.25f;
    float startWidth = 0.12f;
    float endWidth = 0.f;
    Color startColor{1.f, 0.9f, 0.4f, 1.f};
    Color endColor{1.f, 0.4f, 0.1f, 0.f};
    /// World distance the object must move before another point is laid.
    float minVertexDistance = 0.05f;
    /// False: no new points (the trail left behind still fades out).
    bool emitting = true;

    /// Oldest first.
    const std::deque<Point, pool::Allocator<Point>>& points() const { return points_; }
    void Clear() { points_.clear(); }

    /// Lays a point at `position` at time `now` when far enough from the last one, and drops
    /// expired points. LateUpdate calls it with the object's position and Time::time.
    void Sample(const glm::vec3& position, double now);
    /// Drops points older than `time` at `now`.
    void Expire(double now);

    /// Width and colour at `t` along the trail, 0 at the head, 1 at the tail.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    static constexpr size_t kNotRegistered = static_cast<size_t>(-1);

    /// Pooled: the queue takes and gives back a chunk whenever the ribbon passes a chunk edge.
    std::deque<Point, pool::Allocator<Point>> points_;
    /// Place in RenderRegistry's list while enabled, for removal in constant time.
    size_t registryIndex_ = kNotRegistered;
};

}  // namespace engine
