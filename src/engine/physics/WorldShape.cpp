#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The tests run in double: world coordinates reach the thousands while shapes may be a few
// units across, and touching shapes must not flicker between steps.
using dvec3 = glm::dvec3;

double Clamp01(double v) {
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

double SegSegDistSq(const dvec3& p0, const dvec3& q0, const dvec3& p1, const dvec3& q1) {
    constexpr double kTiny = 1e-18;
    const dvec3 d1 = q0 - p0;
    const dvec3 d2 = q1 - p1;
    const dvec3 r = p0 - p1;
    const double a = glm::dot(d1, d1);
    const double e = glm::dot(d2, d2);
    const double f = glm::dot(d2, r);
    double s = 0.0;
    double t = 0.0;
    if (a <= kTiny && e <= kTiny) return glm::dot(r, r);
    if (a <= kTiny) {
        t = Clamp01(f / e);
    } else {
        const double c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = Clamp01(-c / a);
        } else {
            const double b = glm::dot(d1, d2);
            const double denom = a * e - b * b;
            s = denom > kTiny * a * e ? Clamp01((b * f - c * e) / denom) : 0.0;
            t = (b * s + f) / e;
            if (t < 0.0) {
                t = 0.0;
                s = Clamp01(-c / a);
            } else if (t > 1.0) {
                t = 1.0;
                s = Clamp01((b - c) / a);
            }
        }
    }
    const dvec3 diff = (p0 + d1 * s) - (p1 + d2 * t);
    return glm::dot(diff, diff);
}

double PointAabbDistSq(const dvec3& p, const dvec3& h) {
    double sq = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double excess = std::abs(p[i]) - h[i];
        if (excess > 0.0) sq += excess * excess;
    }
    return sq;
}

// Whether the segment a-b meets the box [-h, h] (slab test on the closed box).
bool SegmentHitsAabb(const dvec3& a, const dvec3& b, const dvec3& h) {
    const dvec3 d = b - a;
    double tmin = 0.0;
    double tmax = 1.0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-15) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        double t1 = (-h[i] - a[i]) / d[i];
        double t2 = (h[i] - a[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

dvec3 ToBoxLocal(const glm::vec3& p, const WorldShape& box) {
    const dvec3 rel = dvec3(p) - dvec3(box.center);
    return {glm::dot(rel, dvec3(box.axis[0])), glm::dot(rel, dvec3(box.axis[1])),
            glm::dot(rel, dvec3(box.axis[2]))};
}

double SegBoxDistSq(const glm::vec3& wa, const glm::vec3& wb, const WorldShape& box) {
    const dvec3 a = ToBoxLocal(wa, box);
    const dvec3 b = ToBoxLocal(wb, box);
    const dvec3 h = glm::max(dvec3(box.halfExtents), dvec3(0.0));
    if (SegmentHitsAabb(a, b, h)) return 0.0;
    // Apart, the closest pair has an end of the segment or a point on an edge of the box: a
    // segment closest to a face's inside runs parallel to that face and reaches an edge or an
    // end at the same distance.
    double best = std::min(PointAabbDistSq(a, h), PointAabbDistSq(b, h));
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        for (int sj = -1; sj <= 1; sj += 2) {
            for (int sk = -1; sk <= 1; sk += 2) {
                dvec3 e0(0.0);
                e0[j] = sj * h[j];
                e0[k] = sk * h[k];
                dvec3 e1 = e0;
                e0[i] = -h[i];
                e1[i] = h[i];
                best = std::min(best, SegSegDistSq(a, b, e0, e1));
            }
        }
    }
    return best;
}

bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    const dvec3 t = dvec3(b.center) - dvec3(a.center);
    dvec3 au[3];
    dvec3 bu[3];
    for (int i = 0; i < 3; ++i) {
        au[i] = dvec3(a.axis[i]);
        bu[i] = dvec3(b.axis[i]);
    }
    const dvec3 ah(a.halfExtents);
    const dvec3 bh(b.halfExtents);
    // Separating-axis test over the 15 candidate axes: each box's face normals and the cross
    // products of their edges. Cross products of (nearly) parallel edges carry no new axis.
    auto separated = [&](const dvec3& axis) {
        const double len2 = glm::dot(axis, axis);
        if (len2 < 1e-12) return false;
        double ra = 0.0;
        double rb = 0.0;
        for (int i = 0; i < 3; ++i) {
            ra += std::abs(glm::dot(au[i], axis)) * ah[i];
            rb += std::abs(glm::dot(bu[i], axis)) * bh[i];
        }
        const double tolerance = 1e-9 * std::sqrt(len2) * (1.0 + ra + rb);
        return std::abs(glm::dot(t, axis)) > ra + rb + tolerance;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(au[i]) || separated(bu[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(au[i], bu[j]))) return false;
    return true;
}

}  // namespace

WorldShape WorldShape::Sphere(const glm::vec3& c, float r) {
    return Capsule(c, c, r);
}

WorldShape WorldShape::Capsule(const glm::vec3& a, const glm::vec3& b, float r) {
    WorldShape s;
    s.kind = Kind::Round;
    s.p0 = a;
    s.p1 = b;
    s.radius = std::max(0.f, r);
    s.center = (a + b) * 0.5f;
    return s;
}

WorldShape WorldShape::Box(const glm::vec3& c, const glm::vec3 (&axes)[3], const glm::vec3& half) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = c;
    for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
    s.halfExtents = glm::max(half, glm::vec3(0.f));
    return s;
}

Bounds WorldShape::bounds() const {
    if (kind == Kind::Round) {
        const glm::vec3 r(radius);
        return Bounds::FromMinMax(glm::min(p0, p1) - r, glm::max(p0, p1) + r);
    }
    glm::vec3 e(0.f);
    for (int i = 0; i < 3; ++i) e += glm::abs(axis[i]) * halfExtents[i];
    return {center, e};
}

float SegmentSegmentDistanceSq(const glm::vec3& p0, const glm::vec3& q0, const glm::vec3& p1,
                               const glm::vec3& q1) {
    return static_cast<float>(SegSegDistSq(dvec3(p0), dvec3(q0), dvec3(p1), dvec3(q1)));
}

float SegmentBoxDistanceSq(const glm::vec3& a, const glm::vec3& b, const WorldShape& box) {
    return static_cast<float>(SegBoxDistSq(a, b, box));
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind == WorldShape::Kind::Box && b.kind == WorldShape::Kind::Box)
        return BoxesOverlap(a, b);
    if (a.kind == WorldShape::Kind::Box) return ShapesOverlap(b, a);
    if (b.kind == WorldShape::Kind::Box) {
        const double r = a.radius;
        const double rr = r * r;
        if (a.p0 == a.p1) {
            // A sphere: the distance to the box is its centre's distance to the box's faces.
            // The edge distances of the segment case are never smaller than that, so only a
            // result within rounding of the radius is left to the general case.
            const double d = PointAabbDistSq(ToBoxLocal(a.p0, b),
                                             glm::max(dvec3(b.halfExtents), dvec3(0.0)));
            if (d <= rr) return true;
            if (d > rr * (1.0 + 1e-9)) return false;
        }
        return SegBoxDistSq(a.p0, a.p1, b) <= rr;
    }
    const double r = static_cast<double>(a.radius) + b.radius;
    return SegSegDistSq(dvec3(a.p0), dvec3(a.p1), dvec3(b.p0), dvec3(b.p1)) <= r * r;
}

}  // namespace engine
