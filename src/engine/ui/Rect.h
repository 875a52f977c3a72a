#pragma once
// An axis-aligned rectangle: position of its lower-left corner and its size. Widget rectangles on
// screen are in pixels with the origin at the bottom-left corner of the screen.

#include <algorithm>
#include <ostream>

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    constexpr Rect() = default;
    constexpr Rect(float x0, float y0, float w, float h) : x(x0), y(y0), width(w), height(h) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return std::min(x, x + width); }
    constexpr float xMax() const { return std::max(x, x + width); }
    constexpr float yMin() const { return std::min(y, y + height); }
    constexpr float yMax() const { return std::max(y, y + height); }
    constexpr glm::vec2 min() const { return {xMin(), yMin()}; }
    constexpr glm::vec2 max() const { return {xMax(), yMax()}; }
    constexpr glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr glm::vec2 size() const { return {width, height}; }

    /// Half-open: the lower and left edges belong to the rectangle, the upper and right ones do
    /// not, so a point on the edge between two touching rectangles lies in exactly one.
    constexpr bool Contains(glm::vec2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    /// The common part of two rectangles; zero-sized when they do not overlap.
    constexpr Rect Intersect(const Rect& o) const {
        float x0 = std::max(xMin(), o.xMin()), y0 = std::max(yMin(), o.yMin());
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        if (x1 < x0) x1 = x0;
        if (y1 < y0) y1 = y0;
        return MinMax(x0, y0, x1, y1);
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Rect& r) {
        return os << "Rect(x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height
                  << ")";
    }
};

}  // namespace engine
