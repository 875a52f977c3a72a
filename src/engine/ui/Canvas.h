#pragma once
// The root of a tree of widgets drawn over the screen. A Canvas on an object whose parent has no
// RectTransform is a root canvas: its rectangle covers the screen, one canvas unit is
// scaleFactor() pixels, and world positions below it are screen pixels (origin bottom-left).
// A Canvas below another canvas only groups its subtree: disabling it hides the subtree.
//
// Draw order: root canvases by sortingOrder (ties by creation order), and within a canvas the
// hierarchy depth-first, parents before children, siblings in sibling order; so later siblings
// are drawn on top and are hit first. Moving a screen to the last sibling brings it to the front.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class CanvasScaler;
class Graphic;
class RectTransform;

class Canvas : public Behaviour {
public:
    ~Canvas() override;

    /// Orders root canvases: higher is drawn later (on top) and hit first.
    int sortingOrder = 0;

    /// Pixels per canvas unit: the CanvasScaler's factor when an enabled one sits on this object,
    /// otherwise the factor set here (1 by default, so canvas units are pixels). Always > 0.
    float scaleFactor() const;
    void SetScaleFactor(float factor);

    /// True for a canvas whose parent has no RectTransform.
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    /// Every graphic below this canvas that is drawn, in draw order: active objects, enabled
    /// graphics, skipping subtrees of disabled nested canvases.
    void CollectGraphics(std::vector<Graphic*>& out) const;

    /// Lays out every active rectangle below this canvas once (top-down, in one layout pass).
    void UpdateLayout() const;
    /// The same for every enabled root canvas. The event system runs it once a frame after
    /// LateUpdate, so the Transforms of widgets (read directly, as by a tween or a renderer) are
    /// current from then on; code that reads a widget's place in the middle of a frame should ask
    /// its RectTransform, which always lays out first.
    static void UpdateAllLayouts();

    /// The enabled root canvases on active objects, in draw order. The list is a buffer of the
    /// app's, reused so that asking every frame allocates nothing: it holds until the next call.
    static const std::vector<Canvas*>& RootCanvasesInDrawOrder();
    /// The graphics of every enabled root canvas, in draw order (last = topmost). Also a reused
    /// buffer: it holds until the next call, so do not ask again while walking it. The list is
    /// kept between calls and checked against the hierarchy (activity, sibling order, parents,
    /// destroys, sorting orders) and against graphics and canvases being enabled or disabled;
    /// it is collected again only when one of those changed.
    static const std::vector<Graphic*>& GraphicsInDrawOrder();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Graphic;
    /// Called when a graphic or canvas is enabled or disabled: the kept draw order is stale.
    static void DrawOrderChanged();

    float scaleFactor_ = 1.f;
    // Kept lookups of the components on this object, valid while the generation of their
    // type reads the value noted beside them.
    mutable RectTransform* rect_ = nullptr;
    mutable uint64_t rectGeneration_ = 0;
    mutable CanvasScaler* scaler_ = nullptr;
    mutable uint64_t scalerGeneration_ = 0;
};

}  // namespace engine
