#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle. It sits beside the
// object's Transform: anchors, pivot, size delta and anchored position decide where the rectangle
// lies in its parent (in canvas units), and the layout writes the resulting local position into
// the Transform. Rotation and scale are the Transform's own, so a tween that scales or turns a
// transform animates the widget too.
//
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent rectangle
//                        (equal anchors pin the widget to a point, different ones stretch it)
//   pivot                the point of this rectangle (fractions of its size) that the anchored
//                        position places, and about which the Transform turns and scales
//   sizeDelta            size minus the anchor box's size (the plain size for pinned anchors)
//   anchoredPosition     pivot position relative to the pivot-weighted point of the anchor box
//
// Under a screen-space Canvas (see Canvas.h) world coordinates are screen pixels with the origin
// at the bottom-left corner, so ScreenRect() is where the widget is drawn and where it is hit.
//
// Placement is read lazily: every query lays out the chain of parents up to the canvas first, so
// it reflects the current screen size, safe area and layout groups without waiting for a frame.
// Laying out a rectangle whose inputs did not change since its last layout costs a few
// comparisons: it is computed again only after one of its setters, a move, turn or reparent of
// its Transform, a change of its parent's size or pivot, of its drivers (canvas, safe area,
// layout group), or, for a root canvas and a safe-area panel, of the screen, safe area or scale
// factor. A layout group is asked again on every layout, as it reads its children.
// Once laid out, moving the Transform directly (SetPosition, a tween of its position) moves the
// widget: the layout adopts the new position as the anchored position. Before the first layout
// the RectTransform's own values win, so build UI objects through these setters.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class SafeArea;
class LayoutGroup;

class RectTransform : public Component {
public:
    RectTransform();
    /// A new active UI object named `name` with a RectTransform, under `parent` when given.
    static RectTransform& Create(std::string name, Transform* parent = nullptr);
    static RectTransform& Create(std::string name, RectTransform& parent);

    ~RectTransform() override;

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const { return pivot_; }
    void SetPivot(glm::vec2 v);
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 v);
    /// Current anchored position (adopting any direct move of the Transform first).
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 v);

    /// Fills the parent: anchors 0..1, size delta 0, anchored position 0.
    void StretchToParent();
    /// Pins to one anchor point with a fixed size: anchors = pivot = `anchor`, the given size
    /// and anchored position.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 anchoredPos = {0.f, 0.f});

    enum class Axis { Horizontal, Vertical };
    /// Changes sizeDelta so that the rectangle's size along `axis` becomes `size`.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in this object's local space, in canvas units, relative to the pivot.
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }

    /// World corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    /// The axis-aligned bounds of the world corners: for a widget under a screen-space canvas,
    /// its rectangle in screen pixels (origin bottom-left). Drawing and hit-testing both use it.
    Rect ScreenRect() const;
    /// Whether a screen point lies inside the rectangle as drawn (exact for turned widgets; the
    /// same as ScreenRect().Contains for unturned ones). False for a collapsed (zero-scale) one.
    bool ContainsScreenPoint(glm::vec2 pixel) const;
    /// A screen point in this rectangle's local space (relative to the pivot); false when the
    /// transform is collapsed.
    bool ScreenPointToLocal(glm::vec2 pixel, glm::vec2& local) const;

    /// World position of the pivot (screen pixels under a screen-space canvas).
    glm::vec3 position() const;
    /// Moves the pivot to a world position, keeping anchors and size.
    void SetPosition(const glm::vec3& world);

    /// The RectTransform of the parent object, when it has one.
    RectTransform* parentRect() const;
    /// The outermost Canvas above (or on) this object, or nullptr.
    Canvas* rootCanvas() const;

    /// Lays out the chain from the root canvas down to this object now. Queries do it
    /// themselves; renderers may call it once per widget before reading the Transform.
    void UpdateLayout() const;
    /// Lays out this rectangle and every active one below it, top-down, skipping those whose
    /// inputs did not change. The parent's rectangle must be laid out already (the canvas
    /// starts it at root canvases once a frame).
    void UpdateLayoutOfSubtree() const;

    /// A value that changes whenever a RectTransform is created or destroyed, so that pointers
    /// to the RectTransforms of objects may be kept while it holds.
    static uint64_t generation();

    /// While a LayoutPass lives, each rectangle is laid out at most once, so drawing or
    /// hit-testing every widget costs one layout of the tree instead of one chain per widget.
    /// Nothing may move or resize widgets while it lives (the renderer and the event system's
    /// hit tests open one around their read-only walks). Nested passes join the outer one.
    class LayoutPass {
    public:
        LayoutPass();
        ~LayoutPass();
        LayoutPass(const LayoutPass&) = delete;
        LayoutPass& operator=(const LayoutPass&) = delete;

    private:
        bool owner_;
    };

private:
    friend class LayoutGroup;
    struct Drivers {
        Canvas* canvas = nullptr;
        SafeArea* safeArea = nullptr;
        LayoutGroup* layout = nullptr;
        bool operator==(const Drivers&) const = default;
    };
    Drivers drivers() const;
    /// Whether laying out this node under `parent` with drivers `d` could change anything.
    bool NeedsLayout(const RectTransform* parent, const Drivers& d) const;
    /// Lays out this node alone and notes what the result was made from; its parent must be
    /// laid out already.
    void LayoutNode(const RectTransform* parent, const Drivers& d) const;
    void ComputeLayout(const RectTransform* parent, const Drivers& d) const;
    /// Lays out this node (unless done in the active pass or unchanged) and its subtree.
    void LayOutSubtree(const RectTransform* parent) const;
    /// The RectTransform of the index-th child Transform, kept between calls.
    RectTransform* ChildRect(size_t index, const Transform& child) const;
    void MarkDirty() {
        authoritative_ = true;
        dirty_ = true;
        laidOutInPass_ = 0;
    }

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.f, 100.f};
    mutable glm::vec2 anchoredPosition_{0.f, 0.f};

    // Layout results and bookkeeping, refreshed by every query.
    mutable glm::vec2 size_{100.f, 100.f};
    mutable bool written_ = false;
    /// Set by the setters: the next layout keeps the RectTransform's values even when the
    /// Transform was also moved since the last layout.
    mutable bool authoritative_ = true;
    mutable glm::vec3 lastWritten_{0.f};
    mutable glm::vec2 lastReference_{0.f};
    mutable const Transform* lastParent_ = nullptr;

    /// The LayoutPass in which this rectangle was last laid out (0: none).
    mutable uint64_t laidOutInPass_ = 0;
    mutable Drivers drivers_;
    mutable size_t driversComponentCount_ = SIZE_MAX;

    // What the last layout was made from: while all of it holds, laying out again would
    // write exactly what is there already.
    /// A setter ran since the last layout.
    mutable bool dirty_ = true;
    mutable const RectTransform* parentSeen_ = nullptr;
    mutable uint64_t parentVersionSeen_ = 0;
    mutable Drivers driversSeen_;
    /// The Transform's change stamp right after the layout wrote it.
    mutable uint64_t stampAfter_ = 0;
    mutable int screenWidthSeen_ = 0;
    mutable int screenHeightSeen_ = 0;
    mutable std::array<float, 4> safeAreaSeen_{};
    mutable float scaleFactorSeen_ = 0.f;
    /// Changes (to a value no other rectangle had) whenever the size or pivot that children are
    /// laid out against changes.
    mutable uint64_t version_ = 0;
    mutable glm::vec2 versionSize_{0.f};
    mutable glm::vec2 versionPivot_{0.f};

    // Kept lookups, valid while generation() reads the value noted beside them.
    mutable const Transform* parentTransformSeen_ = nullptr;
    mutable RectTransform* parentRect_ = nullptr;
    mutable uint64_t parentRectGeneration_ = 0;
    mutable pool::PooledVector<std::pair<const Transform*, RectTransform*>> childRects_;
    mutable uint64_t childRectsGeneration_ = 0;
};

}  // namespace engine
